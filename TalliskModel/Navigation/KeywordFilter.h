#pragma once

#include "ReadModels/RankScale.h"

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

    bool operator==(const KeywordFilter&) const = default;
};

} // namespace tallisk
