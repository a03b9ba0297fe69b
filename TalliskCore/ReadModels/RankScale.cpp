/*
 * Turns an overview's rows into the data of a logarithmic rank axis. RankScaleModel::of first
 * settles the country, then splits the rows into needles and unranked entries, and derives the
 * band counts and the reasons from those two lists. total, topTen and summary read the finished
 * model, so they follow its country filter. The depth of the store's search, the cap, decides
 * which bands are shown, how their titles end and where the axis stops.
 */
#include "ReadModels/RankScale.h"

#include "ReadModels/Grid.h"
#include "ReadModels/Overview.h"
#include "Strings/OverviewScale.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tallisk {

namespace {

// rawValue indexes this table by the enumerator's number, so the entries must stay in the order in
// which RankSegment declares them. A changed string would make rankSegmentFromRaw return none for
// values stored under the old one.
constexpr std::array<std::pair<RankSegment, std::string_view>, 5> kSegmentNames{{
    {RankSegment::topThree, "topThree"},
    {RankSegment::fourToTen, "fourToTen"},
    {RankSegment::toFifty, "toFifty"},
    {RankSegment::beyond, "beyond"},
    {RankSegment::notRanked, "notRanked"},
}};

constexpr std::array<std::int64_t, 10> kMajorTicks{1, 2, 3, 5, 10, 20, 30, 50, 100, 250};
constexpr std::array<std::int64_t, 12> kDeepMinorTicks{4, 6, 7, 8, 9, 40, 60, 70, 80, 90, 150, 200};
constexpr std::array<std::int64_t, 7> kShallowMinorTicks{4, 6, 7, 8, 9, 15, 25};

// Used for rows without a rank. No status at all means measuring; a failed or skipped one gives
// notMeasured.
RankScaleModel::Reason reasonOf(const std::optional<ObservationStatus>& status)
{
    using Reason = RankScaleModel::Reason;
    if (!status) return Reason::measuring;
    switch (status->statusCase()) {
    case ObservationStatus::Case::notRanked:
        return Reason::notInFirst;
    case ObservationStatus::Case::corrected:
        return Reason::corrected;
    case ObservationStatus::Case::suspect:
        return Reason::suspect;
    case ObservationStatus::Case::measured: // a measured row always has its rank
    case ObservationStatus::Case::failed:
    case ObservationStatus::Case::skipped:
        break;
    }
    return Reason::notMeasured;
}

std::int64_t countOf(const std::map<RankSegment, std::int64_t>& counts, RankSegment segment)
{
    // A band without an entry counts as 0, as in a default-built model, whose map is empty.
    const auto found = counts.find(segment);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

std::string_view rawValue(RankSegment segment)
{
    return kSegmentNames[static_cast<std::size_t>(segment)].second;
}

std::optional<RankSegment> rankSegmentFromRaw(std::string_view raw)
{
    for (const auto& [segment, name] : kSegmentNames)
        if (name == raw) return segment;
    return std::nullopt;
}

namespace RankSegments {

RankSegment of(std::optional<std::int64_t> rank)
{
    // The tests depend on their order: 3 gives topThree, 4 and 10 fourToTen, 51 beyond, and 11 to
    // 50 fall through to toFifty. A rank of zero or less would also give topThree.
    if (!rank) return RankSegment::notRanked;
    if (*rank < 4) return RankSegment::topThree;
    if (*rank < 11) return RankSegment::fourToTen;
    if (*rank >= 51) return RankSegment::beyond;
    return RankSegment::toFifty;
}

bool holds(RankSegment segment, std::optional<std::int64_t> rank)
{
    return of(rank) == segment;
}

std::vector<RankSegment> shown(std::int64_t cap)
{
    std::vector<RankSegment> segments;
    // The bands keep the order of kAllRankSegments. A cap of 50 drops beyond, a cap of 51 keeps
    // it.
    for (const RankSegment segment : kAllRankSegments)
        if (segment != RankSegment::beyond || cap > 50) segments.push_back(segment);
    return segments;
}

std::string title(RankSegment segment, std::int64_t cap)
{
    namespace Texts = Strings::OverviewScale;
    switch (segment) {
    case RankSegment::topThree:
        return std::string(Texts::topThree());
    case RankSegment::fourToTen:
        return Texts::range(4, 10);
    case RankSegment::toFifty:
        return Texts::range(11, std::min<std::int64_t>(cap, 50));
    case RankSegment::beyond:
        return Texts::range(51, cap);
    case RankSegment::notRanked:
        break;
    }
    return std::string(Texts::notRanked());
}

} // namespace RankSegments

std::string words(RankScaleModel::Reason reason, std::int64_t cap)
{
    namespace Texts = Strings::OverviewScale;
    switch (reason) {
    case RankScaleModel::Reason::notInFirst:
        return Texts::notInFirst(cap);
    case RankScaleModel::Reason::corrected:
        return std::string(Texts::corrected());
    case RankScaleModel::Reason::suspect:
        return std::string(Texts::suspect());
    case RankScaleModel::Reason::notMeasured:
        return std::string(Texts::notMeasured());
    case RankScaleModel::Reason::measuring:
        break;
    }
    return std::string(Texts::measuring());
}

bool RankScaleModel::Needle::movedFar() const
{
    // A loss counts like a gain: 3 and -3 are both far, 2 is not, and neither is a needle without
    // a move.
    return move && std::llabs(*move) >= bigMove;
}

RankScaleModel RankScaleModel::of(const OverviewModel& overview,
                                  const std::optional<std::string>& country)
{
    RankScaleModel model;
    model.appID = overview.app.id;
    model.cap = searchCap(overview.app.store);
    // Filled from all rows before the filter below, so the country list stays complete while one
    // country is chosen.
    std::set<std::string> codes;
    for (const auto& row : overview.rows)
        codes.insert(row.country);
    model.countries = ReadModels::sortedCountries(codes);
    // Has to be settled before the next loop, which filters by it; left empty, it lets every row
    // through.
    if (country && codes.contains(*country)) model.country = country;

    for (const auto& row : overview.rows) {
        if (model.country && row.country != *model.country) continue;
        // The rank alone picks the list; a row's status is read just when it has no rank.
        if (row.rank)
            model.needles.push_back(
                Needle{row.phraseID, row.keyword, row.country, *row.rank, row.change});
        else
            model.unranked.push_back(
                Unranked{row.phraseID, row.keyword, row.country, reasonOf(row.status)});
    }
    std::stable_sort(model.needles.begin(), model.needles.end(),
                     [](const Needle& a, const Needle& b) {
                         // Keyword and phrase id break ties. One phrase at the same rank in
                         // several countries stays in row order, because the sort is stable.
                         if (a.rank != b.rank) return a.rank < b.rank;
                         if (a.keyword != b.keyword) return a.keyword < b.keyword;
                         return a.phraseID < b.phraseID;
                     });

    // The zeros go in first so that a shown band without keywords still has an entry.
    for (const RankSegment segment : RankSegments::shown(model.cap))
        model.counts[segment] = 0;
    for (const auto& needle : model.needles)
        ++model.counts[needle.segment()];
    // A needle always holds a rank, so the loop above adds nothing to notRanked; its count comes
    // from the other list.
    model.counts[RankSegment::notRanked] = static_cast<std::int64_t>(model.unranked.size());

    // Gains a key only for a reason that occurs, so the reasons list has no zero counts.
    std::map<Reason, std::int64_t> perReason;
    for (const auto& keyword : model.unranked)
        ++perReason[keyword.reason];
    // The map walks the reasons in their declared order, which breaks the ties of the stable sort.
    for (const auto& [reason, count] : perReason)
        model.reasons.push_back(ReasonCount{reason, count});
    std::stable_sort(model.reasons.begin(), model.reasons.end(),
                     [](const ReasonCount& a, const ReasonCount& b) { return a.count > b.count; });
    return model;
}

std::int64_t RankScaleModel::total() const
{
    return static_cast<std::int64_t>(needles.size() + unranked.size());
}

std::int64_t RankScaleModel::topTen() const
{
    return countOf(counts, RankSegment::topThree) + countOf(counts, RankSegment::fourToTen);
}

std::string RankScaleModel::summary() const
{
    return Strings::OverviewScale::summary(total(), topTen(),
                                           countOf(counts, RankSegment::topThree), ranked(),
                                           static_cast<std::int64_t>(unranked.size()));
}

double RankScaleModel::position(double rank, std::int64_t cap)
{
    // Returns before the clamp, whose bounds would cross at a cap of 0, and before the division,
    // which at a cap of 1 would be by log(1), that is 0.
    if (cap < 2) return 0;
    const double held = std::clamp(rank, 1.0, static_cast<double>(cap));
    // With a cap of 250, rank 10 gives 2.303 / 5.521, about 0.42, so the first ten ranks take some
    // two fifths of the axis. Rank 300 is held at 250 and gives 1.
    return std::log(held) / std::log(static_cast<double>(cap));
}

std::vector<std::int64_t> RankScaleModel::majorTicks(std::int64_t cap)
{
    std::vector<std::int64_t> ticks;
    // The strict comparison keeps the cap from appearing twice: a cap of 50 takes 1 to 30 from the
    // table, then adds 50 itself.
    for (const auto tick : kMajorTicks)
        if (tick < cap) ticks.push_back(tick);
    ticks.push_back(cap);
    return ticks;
}

std::vector<std::int64_t> RankScaleModel::minorTicks(std::int64_t cap)
{
    const auto majors = majorTicks(cap);
    std::vector<std::int64_t> ticks;
    const auto keep = [&](std::int64_t tick) {
        // Keeps a minor tick off the major ones: with a cap of 200, 200 is already the last major
        // tick and is left out here.
        if (tick < cap && std::find(majors.begin(), majors.end(), tick) == majors.end())
            ticks.push_back(tick);
    };
    // A cap of 50 gets 15 and 25 among its minor ticks; a deeper search gets 40 and steps past 50
    // instead.
    if (cap > 50)
        std::for_each(kDeepMinorTicks.begin(), kDeepMinorTicks.end(), keep);
    else
        std::for_each(kShallowMinorTicks.begin(), kShallowMinorTicks.end(), keep);
    return ticks;
}

} // namespace tallisk
