#pragma once

#include "Records/Day.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// How often a phrase is searched, estimated from store autocomplete: the fewer letters it takes
// before the store suggests the phrase, and the higher it stands in that list, the more it is
// searched.
struct PopularityEstimate {
    static constexpr std::int64_t lowest = 5;          // a phrase never suggested
    static constexpr std::int64_t highest = 95;        // first suggestion after one letter
    static constexpr std::int64_t perLetter = 12;      // taken off for each letter more
    static constexpr std::int64_t perPlace = 2;        // taken off for each place lower
    static constexpr std::int64_t suggestedFloor = 10; // least value of a suggested phrase
    static constexpr std::int64_t lifetime = 7;        // days an estimate stays fresh

    std::int64_t value = lowest; // 5 to 95
    // When the store first suggested the phrase: letters typed (1 = after the first), its place in
    // the list (1 = first) and the prefix typed. All absent when it never did.
    std::optional<std::int64_t> letters;
    std::optional<std::int64_t> place;
    std::optional<std::string> typed;
    Day day; // the day the estimate was worked out

    // An estimate of a finding, its value worked out from letters and place.
    static PopularityEstimate of(std::optional<std::int64_t> letters,
                                 std::optional<std::int64_t> place,
                                 std::optional<std::string> typed, Day day);
    // 5 when either is absent; else 95 less 12 per letter and 2 per place beyond the first
    // (values below 1 count as 1), kept within 10 to 95.
    static std::int64_t valueOf(std::optional<std::int64_t> letters,
                                std::optional<std::int64_t> place);

    bool suggested() const { return letters.has_value(); }
    // Fresh from its day through the sixth day after; one dated later than `today` is fresh too.
    bool isFresh(Day today) const;

    bool operator==(const PopularityEstimate&) const = default;
};

// JSON: {"value","letters","place","typed","day"}, the three optionals only when present; "value"
// and "day" required. Decoding keeps the stored value as it is.
void to_json(nlohmann::json& json, const PopularityEstimate& estimate);
void from_json(const nlohmann::json& json, PopularityEstimate& estimate);

} // namespace tallisk

template <> struct std::hash<tallisk::PopularityEstimate> {
    std::size_t operator()(const tallisk::PopularityEstimate& estimate) const noexcept;
};
