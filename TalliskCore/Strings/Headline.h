#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Headline {

// The one sentence above the day's moves: "Two keywords rise, one falls."

// Plain texts.
inline constexpr Text noMeasureYet{"No measurement yet today.",
                                   "Pas encore de mesure aujourd'hui."};
inline constexpr Text firstDay{"First day of measuring: moves will show from tomorrow.",
                               "Premier jour de mesure : les mouvements apparaîtront dès demain."};
inline constexpr Text nothingMoved{"Nothing moved in 7 days.", "Rien n'a bougé en 7 jours."};

// "one" to "ten" in words; any other count in digits.
std::string number(std::int64_t n);
std::string_view noun(std::int64_t n);
std::string rising(std::int64_t n);
// After a rise the noun is not repeated: "two keywords rise, one falls".
std::string falling(std::int64_t n, bool afterRise);
// `still`: the store already corrected the keyword before today.
std::string corrects(std::string_view store, std::string_view typed, std::string_view to,
                     bool still);

// The store's replacement of a typed keyword, as the headline names it.
struct Correction {
    Store store = Store::appStore;
    std::string typed;
    std::string to;
    bool still = false;

    bool operator==(const Correction&) const = default;
};

// The headline of a day: nothing but `noMeasureYet` before the day's first run; else the rises
// (moves whose rank number went down) and falls, or `firstDay` / `nothingMoved`, then the first
// correction of the store, if any.
std::string sentence(bool measuredToday, std::int64_t rises, std::int64_t falls, bool firstDay,
                     const std::optional<Correction>& correction);

} // namespace tallisk::Strings::Headline
