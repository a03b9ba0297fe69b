#pragma once

#include "Records/NicheFinder.h"
#include "StoreAccess/AppStore/AppStoreCharts.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The phrases a niche reading tries, drawn from the names of a category's chart apps and from the
// store's suggestions, in the order they are searched. Pure: no storage, network or clock.
namespace tallisk::NicheFinder {

// One token of an app name that can be a keyword word.
struct Word {
    std::string text;   // as written, punctuation and symbols trimmed from both ends
    std::string shown;  // `text` lower-cased: the form a candidate shows
    std::string key;    // the term key of `shown`: two words with one key are one word
    bool first = false; // the first token of the name

    bool operator==(const Word&) const = default;
};

// The entries with every app id kept once, at its first occurrence.
std::vector<AppStoreCharts::Entry> unique(const std::vector<AppStoreCharts::Entry>& entries);

// For each part of the name (cut at punctuation and symbols), its tokens in order; none for a
// token that is too short, holds no letter or is a little word.
std::vector<std::vector<std::optional<Word>>> words(std::string_view name);

// A brand-like word: the first of a name, a lower-case letter followed by an upper-case one, a
// letter and a number together, or at least 4 letters all upper-case.
bool looksLikeABrand(std::string_view text, bool first);

struct Terms {
    std::vector<Candidate> kept;  // the name candidates, most shared first
    std::set<std::string> brands; // keys of brand-like single words that one developer uses
};

// The words and two-word runs of the chart apps' names. A brand-like one that only one developer
// uses is dropped. Order: more apps first, then a run before a word, then the better chart
// position, then the shown text.
Terms terms(const std::vector<AppStoreCharts::Entry>& entries);

// How many chart apps (each id once) hold the phrase's words as consecutive whole words of one
// part of their name.
int sharedBy(std::string_view phrase, const std::vector<AppStoreCharts::Entry>& apps);

// The run's phrases, at most `limit`: names shared by 2 or more apps alternating with the
// suggestions (each list's first phrase before any list's second), then the other names.
// Suggestions that look like a title, hold a brand or repeat a taken phrase are skipped.
std::vector<Candidate> candidates(const std::vector<Candidate>& names,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<AppStoreCharts::Entry>& apps, int limit);

} // namespace tallisk::NicheFinder
