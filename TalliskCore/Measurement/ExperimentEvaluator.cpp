#include "Measurement/ExperimentEvaluator.h"

#include <algorithm>
#include <numeric>

namespace tallisk {

ExperimentWindow::Ranges ExperimentWindow::ranges(Day openedOn, Day today)
{
    const Day afterStart = openedOn.adding(settleDays);
    return Ranges{DayRange{openedOn.adding(-beforeDays), openedOn.adding(-1)},
                  DayRange{afterStart, std::max(today, afterStart)}};
}

namespace {

double average(const std::vector<std::int64_t>& ranks)
{
    const auto sum = std::accumulate(ranks.begin(), ranks.end(), 0.0,
                                     [](double total, std::int64_t rank) {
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
    if (today < verdictDay) return Verdict{Verdict::Pending{verdictDay}};
    if (before.empty() || after.empty()) return Verdict{Verdict::NotEnoughData{}};

    const double beforeAverage = average(before);
    const double afterAverage = average(after);
    const auto [beforeLow, beforeHigh] = std::ranges::minmax(before);
    const auto [afterLow, afterHigh] = std::ranges::minmax(after);
    // Sides whose ranks touch or overlap tell nothing, however far apart their averages.
    const bool separated = beforeHigh < afterLow || afterHigh < beforeLow;
    if (separated && beforeAverage - afterAverage >= 1.0)
        return Verdict{Verdict::Better{beforeAverage, afterAverage}};
    if (separated && afterAverage - beforeAverage >= 1.0)
        return Verdict{Verdict::Worse{beforeAverage, afterAverage}};
    return Verdict{Verdict::Same{beforeAverage, afterAverage}};
}

} // namespace tallisk
