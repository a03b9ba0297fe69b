#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

struct OverviewModel;

// The rank bands of the overview's scale and of the keywords list's tabs. Stored by its case
// name.
enum class RankSegment { topThree, fourToTen, toFifty, beyond, notRanked };

inline constexpr std::array kAllRankSegments{RankSegment::topThree, RankSegment::fourToTen,
                                             RankSegment::toFifty, RankSegment::beyond,
                                             RankSegment::notRanked};

std::string_view rawValue(RankSegment segment);
std::optional<RankSegment> rankSegmentFromRaw(std::string_view raw);

namespace RankSegments {

// Below 4 the top three, below 11 four to ten, from 51 beyond, else to fifty; no rank: not ranked.
RankSegment of(std::optional<std::int64_t> rank);
bool holds(RankSegment segment, std::optional<std::int64_t> rank);
// The bands a search `cap` results deep can have: none beyond 50 when it stops at 50 or before.
std::vector<RankSegment> shown(std::int64_t cap);
// "Top 3", "4 to 10", "11 to 50" (to the cap when shallower), "51 to 250", "Not ranked".
std::string title(RankSegment segment, std::int64_t cap);

} // namespace RankSegments

// The overview's logarithmic rank scale of one app, for one country or all: a needle per ranked
// keyword, and the keywords without a rank with the reason.
struct RankScaleModel {
    enum class Reason { notInFirst, corrected, suspect, notMeasured, measuring };

    struct Needle {
        std::int64_t phraseID = 0;
        std::string keyword;
        std::string country;
        std::int64_t rank = 0;
        std::optional<std::int64_t> move; // places gained over the week

        RankSegment segment() const { return RankSegments::of(rank); }
        bool movedFar() const;

        bool operator==(const Needle&) const = default;
    };

    struct Unranked {
        std::int64_t phraseID = 0;
        std::string keyword;
        std::string country;
        Reason reason = Reason::measuring;

        bool operator==(const Unranked&) const = default;
    };

    struct ReasonCount {
        Reason reason = Reason::measuring;
        std::int64_t count = 0;

        bool operator==(const ReasonCount&) const = default;
    };

    // A move of this many places or more is a big one.
    static constexpr std::int64_t bigMove = 3;

    std::optional<std::int64_t> appID;
    std::int64_t cap = 0;                       // how deep the app's store search is read
    std::optional<std::string> country;         // none: all countries
    std::vector<std::string> countries;         // of the overview's rows, in display order
    std::vector<Needle> needles;                // by rank, keyword, phrase id
    std::vector<Unranked> unranked;             // in the overview's row order
    std::map<RankSegment, std::int64_t> counts; // every shown segment, not ranked included
    std::vector<ReasonCount> reasons;           // most frequent first

    // `country` is dropped, showing all countries, when no row has it.
    static RankScaleModel of(const OverviewModel& overview,
                             const std::optional<std::string>& country);

    std::int64_t total() const;
    std::int64_t ranked() const { return static_cast<std::int64_t>(needles.size()); }
    std::int64_t topTen() const;
    std::string summary() const;

    // From 0 (rank 1) to 1 (the cap) on a logarithmic scale; ranks are held within 1 and cap, and
    // every rank sits at 0 when cap is below 2.
    static double position(double rank, std::int64_t cap);
    static std::vector<std::int64_t> majorTicks(std::int64_t cap);
    static std::vector<std::int64_t> minorTicks(std::int64_t cap);

    bool operator==(const RankScaleModel&) const = default;
};

// The reason in words, in the interface language.
std::string words(RankScaleModel::Reason reason, std::int64_t cap);

} // namespace tallisk
