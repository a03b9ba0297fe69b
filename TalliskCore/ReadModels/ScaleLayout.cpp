/*
 * Turns a rank scale model into plain data for drawing: needles with position, level, colour and
 * texts, then ticks, the lines on unranked keywords and the segment cells. The constructor places
 * the needles in one pass, where `last` carries the position of the latest needle on each level
 * from one step to the next, so the model's needles must come in ascending rank. Only when all are
 * placed does crowdSpots() tell needles on one spot about each other.
 */
#include "ReadModels/ScaleLayout.h"

#include "Strings/OverviewScale.h"
#include "Strings/TextHelpers.h"

#include <map>
#include <utility>

namespace tallisk {

namespace {

namespace Texts = Strings::OverviewScale;

// A group of five or more names two neighbours and counts the rest.
constexpr std::size_t kListedWhenCrowded = 2;
constexpr std::size_t kMostListed = 4;
constexpr std::size_t kShortReasons = 3;

std::string needleDetail(const RankScaleModel::Needle& needle)
{
    std::string detail =
        Strings::countryName(needle.country) + ", " + Strings::ordinal(needle.rank);
    if (needle.move) detail += ", " + Texts::move(*needle.move);
    return detail;
}

std::optional<ScaleLayout::Needle::Mark> markOf(const RankScaleModel::Needle& needle)
{
    // The move is read only after movedFar() has said yes, so that call must be true only for a
    // needle that has a move.
    if (!needle.movedFar()) return std::nullopt;
    return *needle.move > 0 ? ScaleLayout::Needle::Mark::gain : ScaleLayout::Needle::Mark::loss;
}

// Successive needles rotate over levels 0, 1 and 2 (starting at i mod 3); level 3 takes a needle
// only when the levels before it are crowded. With none free, the level left longest ago.
int levelFor(std::size_t index, double x, std::array<double, ScaleLayout::kLevels>& last)
{
    const int start = static_cast<int>(index % 3);
    for (int k = 0; k < ScaleLayout::kLevels; ++k) {
        // The wrap runs over all four levels although the start is one of three. Index 4 starts at
        // 1 and tries 1, 2, 3, 0, so level 3 can be taken before level 0 is tried.
        const int level = (start + k) % ScaleLayout::kLevels;
        if (x - last[level] >= ScaleLayout::kCrowded) return level;
    }
    int oldest = 0;
    // The strict comparison gives ties to the lowest level. With seven needles of one rank and
    // nothing else, the first four take levels 0, 1, 2 and 3, and the other three all land on
    // level 0, which then holds four.
    for (int level = 1; level < ScaleLayout::kLevels; ++level)
        if (last[level] < last[oldest]) oldest = level;
    return oldest;
}

Hue segmentHue(RankSegment segment)
{
    switch (segment) {
    case RankSegment::topThree:
    case RankSegment::fourToTen:
        return Hue::signal;
    case RankSegment::toFifty:
    case RankSegment::beyond:
        return Hue::ink;
    case RankSegment::notRanked:
        break;
    }
    return Hue::graphite;
}

void crowdSpots(std::vector<ScaleLayout::Needle>& needles)
{
    // Spots are equal only when position and level are exactly equal: nearness never groups.
    std::map<std::pair<double, int>, std::vector<std::size_t>> spots;
    for (std::size_t i = 0; i < needles.size(); ++i)
        spots[{needles[i].x, needles[i].level}].push_back(i);
    for (const auto& [spot, members] : spots) {
        if (members.size() < 2) continue;
        for (const std::size_t self : members) {
            auto& needle = needles[self];
            // Up to four needles on a spot list all their companions. With six, each lists two:
            // the first in order that are not the needle itself.
            const std::size_t room =
                members.size() > kMostListed ? kListedWhenCrowded : members.size() - 1;
            for (const std::size_t other : members) {
                if (other == self) continue;
                if (needle.alongside.size() == room) break;
                needle.alongside.push_back({needles[other].keyword, needles[other].detail});
            }
            // The 3 is the needle itself and the two it lists, so six members leave three to
            // count. It must change together with kListedWhenCrowded.
            if (members.size() > kMostListed)
                needle.more = Texts::andMore(static_cast<std::int64_t>(members.size()) - 3);
        }
    }
}

} // namespace

ScaleLayout::ScaleLayout(const RankScaleModel& model)
{
    const std::int64_t cap = model.cap;
    // Positions start at 0, so -1 leaves a gap of at least 1 and every level counts as free for
    // its first needle, even at rank 1.
    std::array<double, kLevels> last{-1.0, -1.0, -1.0, -1.0};
    needles.reserve(model.needles.size());
    for (std::size_t i = 0; i < model.needles.size(); ++i) {
        const auto& source = model.needles[i];
        Needle needle;
        needle.id = source.phraseID;
        needle.keyword = source.keyword;
        needle.detail = needleDetail(source);
        needle.x = RankScaleModel::position(static_cast<double>(source.rank), cap);
        needle.level = levelFor(i, needle.x, last);
        last[needle.level] = needle.x;
        needle.hue = source.rank < 11 ? Hue::signal : Hue::ink;
        needle.mark = markOf(source);
        needles.push_back(std::move(needle));
    }
    crowdSpots(needles);

    for (const auto rank : RankScaleModel::majorTicks(cap))
        ticks.push_back(
            {RankScaleModel::position(static_cast<double>(rank), cap), std::to_string(rank)});
    for (const auto rank : RankScaleModel::minorTicks(cap))
        ticks.push_back({RankScaleModel::position(static_cast<double>(rank), cap), std::nullopt});
    // 10.5 falls between ranks 10 and 11, so the edge of the zone touches neither and agrees with
    // the `rank < 11` colour test above.
    band = RankScaleModel::position(10.5, cap);

    unrankedCount = static_cast<std::int64_t>(model.unranked.size());
    unrankedTitle = std::string(Texts::notRanked());
    for (const auto& reason : model.reasons)
        unrankedAll.push_back(Texts::reasonCount(reason.count, words(reason.reason, cap)));
    // A lone reason is written without its count. With five reasons the first three of unrankedAll
    // are copied, so this must follow the loop that fills it.
    if (model.reasons.empty())
        unrankedLines.push_back(std::string(Texts::nothingUnranked()));
    else if (model.reasons.size() == 1)
        unrankedLines.push_back(words(model.reasons.front().reason, cap));
    else
        unrankedLines.assign(unrankedAll.begin(),
                             unrankedAll.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                       kShortReasons, unrankedAll.size())));

    for (const auto segment : RankSegments::shown(cap)) {
        Segment cell;
        cell.segment = segment;
        cell.title = RankSegments::title(segment, cap);
        const auto counted = model.counts.find(segment);
        cell.count = counted == model.counts.end() ? 0 : counted->second;
        cell.hue = segmentHue(segment);
        cell.help = Texts::openSegment(cell.title, cell.count);
        segments.push_back(std::move(cell));
    }
    summary = model.summary();
}

// The result refers into `needles` or to the argument itself, so it is valid only while that
// object lives and `needles` is not changed.
const ScaleLayout::Needle& ScaleLayout::highest(const Needle& needle) const
{
    const Needle* best = nullptr;
    for (const auto& candidate : needles) {
        if (candidate.x != needle.x) continue;
        if (!best || candidate.level > best->level) best = &candidate;
    }
    return best ? *best : needle;
}

std::array<std::pair<double, double>, 3> ScaleLayout::triangle(Needle::Mark mark)
{
    if (mark == Needle::Mark::gain) return {{{0, 5}, {5, -4}, {-5, -4}}};
    return {{{0, -5}, {5, 4}, {-5, 4}}};
}

std::string_view rawValue(ScaleLayout::Needle::Mark mark)
{
    return mark == ScaleLayout::Needle::Mark::gain ? "gain" : "loss";
}

} // namespace tallisk
