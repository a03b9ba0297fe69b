/*
 * Judges a listing change by comparing search ranks from before and after it. One function gives
 * the days each side covers, another weighs the ranks found on those days, and the last turns the
 * outcome into text. They share no state: the caller gathers the ranks between the first two
 * steps.
 */
#include "Measurement/ExperimentEvaluator.h"

#include "Strings/Keyword.h"
#include "Strings/TextHelpers.h"
#include "Strings/Verdict.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tallisk {

ExperimentWindow::Ranges ExperimentWindow::ranges(Day openedOn, Day today)
{
    // The days between the change and this one belong to neither side. If `beforeDays` is 7, a
    // change on 10 March has 3 to 9 March as its before side.
    const Day afterStart = openedOn.adding(settleDays);
    return Ranges{DayRange{openedOn.adding(-beforeDays), openedOn.adding(-1)},
                  DayRange{afterStart, std::max(today, afterStart)}};
}

namespace {

// Needs at least one rank, as it divides by the count; `verdict` checks this first.
double average(const std::vector<std::int64_t>& ranks)
{
    const auto sum =
        std::accumulate(ranks.begin(), ranks.end(), 0.0, [](double total, std::int64_t rank) {
            return total + static_cast<double>(rank);
        });
    return sum / static_cast<double>(ranks.size());
}

} // namespace

Verdict ExperimentEvaluator::verdict(Day openedOn, Day today,
                                     const std::vector<std::int64_t>& before,
                                     const std::vector<std::int64_t>& after)
{
    const Day verdictDay = openedOn.adding(ExperimentWindow::verdictDay);
    // Comes before the check for data, so an experiment with no ranks yet is pending, not short of
    // data.
    if (today < verdictDay) return Verdict{Verdict::Pending{verdictDay}};
    // Also guards the averages and `minmax` below, which need a value on each side.
    if (before.empty() || after.empty()) return Verdict{Verdict::NotEnoughData{}};

    const double beforeAverage = average(before);
    const double afterAverage = average(after);
    const auto [beforeLow, beforeHigh] = std::ranges::minmax(before);
    const auto [afterLow, afterHigh] = std::ranges::minmax(after);
    // Sides whose ranks touch or overlap tell nothing, however far apart their averages.
    const bool separated = beforeHigh < afterLow || afterHigh < beforeLow;
    // Ranks 12 and 14 before, 8 and 9 after: 9 is below 12 and the averages fall from 13 to 8.5,
    // so better. With 10 and 12 before, 4 and 11 after, the sides overlap and the result is the
    // same.
    if (separated && beforeAverage - afterAverage >= 1.0)
        return Verdict{Verdict::Better{beforeAverage, afterAverage}};
    if (separated && afterAverage - beforeAverage >= 1.0)
        return Verdict{Verdict::Worse{beforeAverage, afterAverage}};
    return Verdict{Verdict::Same{beforeAverage, afterAverage}};
}

namespace {

std::string averageRank(double rank)
{
    // 8.0 is written without decimals, 8.5 with one.
    return Strings::decimal(rank, std::trunc(rank) == rank ? 0 : 1);
}

} // namespace

std::string label(const Verdict& verdict)
{
    // `std::visit` needs an overload for every kind of verdict, all with one return type, so a new
    // kind will not compile until it has a label here.
    struct Labeller {
        std::string operator()(const Verdict::Pending& pending) const
        {
            return Strings::Keyword::verdictOn(Strings::format(pending.until, "d MMMM"));
        }
        std::string operator()(const Verdict::Better& better) const
        {
            return Strings::Verdict::helped(averageRank(better.before), averageRank(better.after));
        }
        std::string operator()(const Verdict::Worse& worse) const
        {
            return Strings::Verdict::hurt(averageRank(worse.before), averageRank(worse.after));
        }
        std::string operator()(const Verdict::Same&) const
        {
            return std::string(Strings::Verdict::noEffect());
        }
        std::string operator()(const Verdict::NotEnoughData&) const
        {
            return std::string(Strings::Verdict::notEnough());
        }
    };
    return std::visit(Labeller{}, verdict.value);
}

} // namespace tallisk
