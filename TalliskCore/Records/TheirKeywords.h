#pragma once

#include "Records/Competition.h"
#include "Records/Store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The values of the search for the words a competitor shows on.
namespace tallisk::TheirKeywords {

// Where a searched term came from. Stored by its raw value, the case name.
enum class Source {
    measured,  // a phrase measured daily in the market whose stored results showed the competitor
    name,      // a word or word pair of the competitor's name
    subtitle,  // a word or word pair of its subtitle (on Google Play, its short description)
    suggested, // store autocomplete for a word of the competitor's name or subtitle
    yours,     // store autocomplete for one of the user's own tracked phrases
};

inline constexpr std::array kAllSources{Source::measured, Source::name, Source::subtitle,
                                        Source::suggested, Source::yours};

std::string_view rawValue(Source source);
std::optional<Source> sourceFromRaw(std::string_view raw);

// One term searched for a competitor, as stored and read back.
struct Searched {
    std::string term;
    Source source = Source::suggested;
    std::optional<std::int64_t> theirRank; // the competitor's place from 1; none when not listed
    std::optional<std::int64_t> yourRank;  // the user's app's place from 1; none when not listed
    // How crowded the first ten results are; none when too few review counts were known or the
    // store answered for a corrected term.
    std::optional<Competition> competition;

    bool operator==(const Searched&) const = default;
};

// The competitor whose phrases are read. `country` is where the sheet opens; the run searches the
// market it is given.
struct Target {
    Store store = Store::appStore;
    std::string storeID;
    std::string name;                    // as met in search results
    std::optional<std::string> subtitle; // likewise
    std::optional<std::string> country;
    std::string id() const;
    bool operator==(const Target&) const = default;
};

} // namespace tallisk::TheirKeywords
