/*
 * Works out three small answers about an app: what its store figures can show, which setup steps
 * are done, and which day to display. storeFigures() reduces the stored state to one value, and
 * steps() takes that value with plain counts and days, so the list is built without reading the
 * database. Only ShownDay::read() does that, and it leaves the decision to ShownDay::of().
 */
#include "ReadModels/SetupChecklist.h"

#include "ReadModels/Overview.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk {

namespace {

// The first full week of readings ends this many days after the first measured day.
constexpr std::int64_t kFirstWeekDays = 7;

} // namespace

StoreFigures storeFigures(const std::optional<StoreDownloads>& downloads, bool accountSaved,
                          const std::optional<HistoryStatus>& status)
{
    if (downloads) return StoreFigures::known;
    if (!accountSaved) return StoreFigures::notConnected;
    if (!status) return StoreFigures::waiting;
    switch (status->statusCase) {
    case HistoryStatus::Case::failed:
        return StoreFigures::failed;
    case HistoryStatus::Case::notConnected:
        return StoreFigures::notConnected;
    case HistoryStatus::Case::roleMissing:
        return StoreFigures::roleMissing;
    case HistoryStatus::Case::permissionMissing:
        return StoreFigures::permissionMissing;
    // An import that is ready but has brought no download figures also counts as waiting, since
    // known figures have returned at the top.
    case HistoryStatus::Case::ready:
    case HistoryStatus::Case::preparing:
    case HistoryStatus::Case::reading:
    case HistoryStatus::Case::noCaptures:
        break;
    }
    return StoreFigures::waiting;
}

bool connected(StoreFigures figures)
{
    return figures == StoreFigures::known || figures == StoreFigures::waiting ||
           figures == StoreFigures::failed;
}

namespace SetupChecklist {

std::vector<Step> steps(Store store, std::int64_t keywords, std::int64_t competitors,
                        StoreFigures figures, bool popularityKnown, std::optional<Day> firstDay,
                        Day today)
{
    std::vector<Step> list;
    list.push_back(Step{Kind::keywords, keywords >= enoughKeywords, std::nullopt, std::nullopt});
    list.push_back(Step{Kind::competitors, competitors > 0, std::nullopt, std::nullopt});
    // A failed reading still has a connection behind it: the step asks for a connection, and the
    // failure is told beside the figures, which try again after the next measurement.
    list.push_back(Step{Kind::storeConnection, connected(figures), std::nullopt, figures});
    if (hasAppleAdsPopularity(store))
        list.push_back(Step{Kind::appleAds, popularityKnown, std::nullopt, std::nullopt});
    Step firstWeek{Kind::firstWeek, false, std::nullopt, std::nullopt};
    // Without a first day the step stays open and has no date. With a first day on the 1st, it
    // carries the 8th and is done from the 8th on.
    if (firstDay) {
        firstWeek.from = firstDay->adding(kFirstWeekDays);
        firstWeek.done = !(today < *firstWeek.from);
    }
    list.push_back(firstWeek);
    return list;
}

bool isComplete(const std::vector<Step>& steps)
{
    // An empty list counts as complete.
    return std::all_of(steps.begin(), steps.end(), [](const Step& step) { return step.done; });
}

} // namespace SetupChecklist

ShownDay ShownDay::of(std::optional<Day> lastMeasured, Day today)
{
    // Yesterday is still let through, as today may not be measured yet. On the 10th, a last day of
    // the 8th shows the 8th, while the 9th, or no day at all, shows the 10th.
    if (lastMeasured && *lastMeasured < today.adding(-1)) return ShownDay{*lastMeasured, today};
    return ShownDay{today, today};
}

ShownDay ShownDay::read(const TalliskDatabase& database, Day today)
{
    return of(database.lastMeasuredDay(), today);
}

} // namespace tallisk
