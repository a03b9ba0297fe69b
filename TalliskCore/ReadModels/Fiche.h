#pragma once

#include "Records/Day.h"
#include "Records/ListingSnapshot.h"
#include "Records/Store.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// One line of a listing that keywords are matched against, with the store's character limit.
struct FicheLine {
    std::string label; // the field's name as shown
    std::string text;
    std::int64_t limit = 0;

    // In user-perceived characters, not bytes: an emoji with a skin-tone modifier is one.
    std::int64_t count() const;
    bool isOver() const { return count() > limit; }

    bool operator==(const FicheLine&) const = default;
};

// The lines of an app's listing as read on one day, with the tracked phrases none of whose
// words stand in them.
struct ListingFiche {
    Day day;
    std::vector<FicheLine> lines;
    std::vector<std::string> absent;

    bool operator==(const ListingFiche&) const = default;
};

// Where a keyword's words stand in the fiche.
struct FichePlace {
    enum class Kind {
        name,   // every word in the first line
        second, // every word in the second line, not all in the first
        both,   // every word present, spread over the two lines
        partly, // some words present; `missing` lists the others in keyword order
        absent, // no word present
    };

    Kind kind = Kind::absent;
    std::vector<std::string> missing;

    static FichePlace partly(std::vector<std::string> missing)
    {
        return {Kind::partly, std::move(missing)};
    }

    bool operator==(const FichePlace&) const = default;
};

namespace Fiche {

// The lower-cased words of a text, split at every character that is neither a letter nor a
// number: "Photo & Video: 4K!" gives photo, video, 4k. The one word splitter of every feature
// that matches keywords against listings.
std::vector<std::string> words(std::string_view text);
// Whether the text holds the word: anywhere in the lower-cased text for a word with Korean,
// Japanese or Chinese script (those languages write no spaces between words), else as one of its
// whole words. The word is taken as given, so callers pass words made by `words`.
bool contains(std::string_view text, std::string_view word);
// Whether the text holds a character of Korean, Japanese or Chinese script.
bool hasUnspacedScript(std::string_view text);
// The name, then the App Store's subtitle or Google Play's short description, each when the
// listing has it, labelled in the interface language.
std::vector<FicheLine> lines(const ListingSnapshot& listing, Store store);
// Only the first two lines count.
FichePlace place(std::string_view keyword, const std::vector<FicheLine>& lines);

} // namespace Fiche

} // namespace tallisk
