#pragma once

#include "Records/TheirKeywords.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The text functions that turn what is known of a competitor into an ordered, bounded list of
// phrases to search. Pure: no storage, network or clock. Phrases are the same when their term keys
// are.
namespace tallisk::TheirKeywords {

// One phrase to search: white space runs reduced to one space, letter case as received.
struct Candidate {
    std::string term;
    Source source = Source::suggested;
    bool operator==(const Candidate&) const = default;
};

struct Words {
    std::vector<std::string> pairs; // adjacent words, lower-cased, joined by one space
    std::vector<std::string> words; // single words, lower-cased
    bool operator==(const Words&) const = default;
};

// Words never proposed alone and that break a pair, in English, French, German and Spanish,
// Italian and Portuguese, matched by term key (so "Für" matches "fur").
const std::set<std::string>& littleWords();

// The segments of a text cut at punctuation and symbols; an apostrophe or hyphen between two
// letters stays ("to-do", "l’agenda"). Spaces do not cut. Segments are trimmed, empty ones dropped.
std::vector<std::string> parts(std::string_view text);

// The token with punctuation and symbols stripped from both ends; empty when nothing else is left.
std::string_view trimmedMarks(std::string_view token);
// The text's white-space runs reduced to one space, without leading or trailing white space.
std::string singleSpaced(std::string_view text);

// At least 3 letters and digits; 2 when the word holds an ideograph, kana or a Hangul syllable.
bool isLongEnough(std::string_view word);

// The words and word pairs of a listing text; pairs never span two segments, a short word or a
// little word. Duplicates stay.
Words words(const std::optional<std::string>& text);

// Measured phrases, then the name's pairs, the subtitle's pairs, the name's words, the subtitle's
// words, then the suggestion lists interleaved by position (suggested lists before yours; titles
// skipped). A phrase whose key is among `tracked` or already taken is skipped, as is one not long
// enough; at most `limit` candidates.
std::vector<Candidate> candidates(std::string_view name, const std::optional<std::string>& subtitle,
                                  const std::vector<std::string>& measured,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<std::vector<std::string>>& yours,
                                  const std::vector<std::string>& tracked, std::int64_t limit);

} // namespace tallisk::TheirKeywords
