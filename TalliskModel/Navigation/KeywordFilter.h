#pragma once

#include "ReadModels/RankScale.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

namespace tallisk {

// Which keywords the keywords page lists: one rank band, or one of the four wider choices.
struct KeywordFilter {
    enum class Wide { all, topTen, ranked, notRanked };

    std::variant<Wide, RankSegment> choice = Wide::all;

    static KeywordFilter all() { return {Wide::all}; }
    static KeywordFilter topTen() { return {Wide::topTen}; }
    static KeywordFilter ranked() { return {Wide::ranked}; }
    static KeywordFilter notRanked() { return {Wide::notRanked}; }
    static KeywordFilter segment(RankSegment band) { return {band}; }

    // Whether a keyword row with today's `rank` (none when the app is not ranked) is listed. The
    // not-ranked band and `notRanked` list the same rows but are two filters.
    bool selects(std::optional<std::int64_t> rank) const;

    bool operator==(const KeywordFilter&) const = default;
};

} // namespace tallisk

// Counts per filter are kept by filter.
template <> struct std::hash<tallisk::KeywordFilter> {
    std::size_t operator()(const tallisk::KeywordFilter& filter) const noexcept
    {
        return std::hash<std::size_t>()(
            filter.choice.index() * 16 +
            std::visit([](auto c) { return std::size_t(c); }, filter.choice));
    }
};
