/*
 * Checks which setup steps a store has and when they are done, which StoreFigures value follows
 * from downloads, credentials and import state, and which day is shown once measuring has stopped.
 * The rules take plain numbers, states and days, so most tests need no database; the last one also
 * compares ShownDay::read on seeded data with ShownDay::of. The parts meet in StoreFigures:
 * storeFigures produces it, connected judges it, and the storeConnection step has to agree with
 * that judgement.
 */
#include "ReadModels/SetupChecklist.h"

#include "ReadModelSeeds.h"
#include "ReadModels/Overview.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace tallisk {
namespace {

using ChecklistKind = SetupChecklist::Kind;

// Seven days after 1 March 2024, the first day used below, so firstWeek is just reached.
const Day kChecklistToday{2024, 3, 8};

// Keeps the order of the steps, so comparing the result checks their sequence as well as their
// presence.
std::vector<ChecklistKind> checklistKinds(const std::vector<SetupChecklist::Step>& steps)
{
    std::vector<ChecklistKind> kinds;
    for (const auto& step : steps)
        kinds.push_back(step.kind);
    return kinds;
}

// Returns a reference into the list, so with a temporary list the value must be read in the same
// statement, as the .done checks below do. A missing kind throws and fails the test instead of
// returning some other step.
const SetupChecklist::Step& stepOf(const std::vector<SetupChecklist::Step>& steps,
                                   ChecklistKind kind)
{
    for (const auto& step : steps)
        if (step.kind == kind) return step;
    throw std::out_of_range("no such step");
}

TEST(SetupChecklists, theStoreAdsStepOnlyWhereTheStoreHasIt)
{
    // The figures all meet their goals, so the store is the one thing that varies.
    const auto steps = [](Store store) {
        return checklistKinds(SetupChecklist::steps(store, 5, 1, StoreFigures::known, true,
                                                    Day{2024, 3, 1}, kChecklistToday));
    };
    const std::vector<ChecklistKind> apple{ChecklistKind::keywords, ChecklistKind::competitors,
                                           ChecklistKind::storeConnection, ChecklistKind::appleAds,
                                           ChecklistKind::firstWeek};
    const std::vector<ChecklistKind> other{ChecklistKind::keywords, ChecklistKind::competitors,
                                           ChecklistKind::storeConnection,
                                           ChecklistKind::firstWeek};
    EXPECT_EQ(steps(Store::appStore), apple);
    // iPad has the appleAds step like the App Store, while mac goes with Google Play and has none.
    EXPECT_EQ(steps(Store::iPad), apple);
    EXPECT_EQ(steps(Store::mac), other);
    EXPECT_EQ(steps(Store::googlePlay), other);
}

TEST(SetupChecklists, eachStepIsDoneByItsOwnFigure)
{
    const auto steps = [](std::int64_t keywords, std::int64_t competitors, StoreFigures figures,
                          bool popularity, std::optional<Day> firstDay, Day today) {
        return SetupChecklist::steps(Store::appStore, keywords, competitors, figures, popularity,
                                     firstDay, today);
    };
    const Day first{2024, 3, 1};
    // Figures at their lowest passing values: 5 keywords, 1 competitor and seven days since the
    // first.
    auto list = steps(5, 1, StoreFigures::waiting, true, first, Day{2024, 3, 8});
    EXPECT_TRUE(SetupChecklist::isComplete(list));
    // The date is the first day plus seven, 1 March to 8 March, and the step is done on that day
    // itself.
    EXPECT_EQ(stepOf(list, ChecklistKind::firstWeek).from, (Day{2024, 3, 8}));
    // Waiting is enough for this step to be done, and the step carries the state along; the
    // keywords step leaves the field unset.
    EXPECT_EQ(stepOf(list, ChecklistKind::storeConnection).figures, StoreFigures::waiting);
    EXPECT_EQ(stepOf(list, ChecklistKind::keywords).figures, std::nullopt);

    // From here one figure at a time falls just short: 4 keywords, 0 competitors, no popularity,
    // then 7 March instead of 8.
    EXPECT_FALSE(stepOf(steps(4, 1, StoreFigures::known, true, first, kChecklistToday),
                        ChecklistKind::keywords)
                     .done);
    EXPECT_FALSE(stepOf(steps(5, 0, StoreFigures::known, true, first, kChecklistToday),
                        ChecklistKind::competitors)
                     .done);
    EXPECT_FALSE(stepOf(steps(5, 1, StoreFigures::known, false, first, kChecklistToday),
                        ChecklistKind::appleAds)
                     .done);
    EXPECT_FALSE(stepOf(steps(5, 1, StoreFigures::known, true, first, Day{2024, 3, 7}),
                        ChecklistKind::firstWeek)
                     .done);
    // Without a first day there is no date to count from, so the step is open and has no from.
    list = steps(5, 1, StoreFigures::known, true, std::nullopt, kChecklistToday);
    EXPECT_EQ(stepOf(list, ChecklistKind::firstWeek),
              (SetupChecklist::Step{ChecklistKind::firstWeek, false, std::nullopt, std::nullopt}));
    EXPECT_FALSE(SetupChecklist::isComplete(list));
    // An empty list has nothing left to do, so it counts as complete.
    EXPECT_TRUE(SetupChecklist::isComplete({}));
}

TEST(SetupChecklists, theConnectionStepIsDoneWheneverAConnectionExistsEvenWithAFailedReading)
{
    // A failed reading still proves a connection; a missing role or permission does not count as
    // one.
    const std::vector<std::pair<StoreFigures, bool>> cases{
        {StoreFigures::known, true},        {StoreFigures::waiting, true},
        {StoreFigures::failed, true},       {StoreFigures::notConnected, false},
        {StoreFigures::roleMissing, false}, {StoreFigures::permissionMissing, false}};
    for (const auto& [figures, done] : cases) {
        // Google Play has no appleAds step, so popularity can be false here and the connection
        // alone decides whether the list is complete.
        const auto list = SetupChecklist::steps(Store::googlePlay, 5, 1, figures, false,
                                                Day{2024, 3, 1}, kChecklistToday);
        EXPECT_EQ(stepOf(list, ChecklistKind::storeConnection).done, done)
            << static_cast<int>(figures);
        EXPECT_EQ(SetupChecklist::isComplete(list), done) << static_cast<int>(figures);
    }
    for (const auto& [figures, done] : cases)
        EXPECT_EQ(connected(figures), done) << static_cast<int>(figures);
}

TEST(StoreFigureStates, comeFromDownloadsCredentialsAndTheImportState)
{
    const StoreDownloads downloads{10, std::nullopt, kChecklistToday};
    // Downloads at hand win: the result is known even without credentials or an import state.
    EXPECT_EQ(storeFigures(downloads, false, std::nullopt), StoreFigures::known);
    // Without downloads, missing credentials decide, even against a status that says ready.
    EXPECT_EQ(storeFigures(std::nullopt, false, HistoryStatus::ready(std::nullopt)),
              StoreFigures::notConnected);
    // With credentials but no downloads the import state decides. No state, one under way, ready
    // or without captures means waiting; the others map to the value of the same name.
    const std::vector<std::pair<std::optional<HistoryStatus>, StoreFigures>> cases{
        {std::nullopt, StoreFigures::waiting},
        {HistoryStatus::ready("2024-03-01"), StoreFigures::waiting},
        {HistoryStatus::preparing(), StoreFigures::waiting},
        {HistoryStatus::reading(), StoreFigures::waiting},
        {HistoryStatus::noCaptures(), StoreFigures::waiting},
        {HistoryStatus::roleMissing(), StoreFigures::roleMissing},
        {HistoryStatus::permissionMissing(), StoreFigures::permissionMissing},
        {HistoryStatus::notConnected(), StoreFigures::notConnected},
        {HistoryStatus::failed("server"), StoreFigures::failed}};
    for (const auto& [status, figures] : cases)
        EXPECT_EQ(storeFigures(std::nullopt, true, status), figures);
}

TEST(ShownDays, showTheLastMeasuredDayOnceMeasuringStopped)
{
    const Day today{2026, 3, 10};
    // A last measured day of yesterday still shows today; three days back, below, counts as
    // stopped.
    EXPECT_EQ(ShownDay::of(today.adding(-1), today), (ShownDay{today, today}));
    EXPECT_FALSE(ShownDay::of(today.adding(-1), today).stopped());
    // A day later than today and no day at all both fall back to today.
    EXPECT_EQ(ShownDay::of(today.adding(2), today), (ShownDay{today, today}));
    EXPECT_EQ(ShownDay::of(std::nullopt, today), (ShownDay{today, today}));
    const auto stopped = ShownDay::of(today.adding(-3), today);
    EXPECT_EQ(stopped.day, today.adding(-3));
    EXPECT_TRUE(stopped.stopped());

    testing::ReadModelSeeds seeds;
    const auto app = seeds.addApp();
    const auto phrase = seeds.track(app, "notes", "us", today.adding(-30));
    // A tracked phrase without observations reads like no measured day.
    EXPECT_EQ(ShownDay::read(seeds.database, today), (ShownDay{today, today}));
    seeds.observe(app, phrase, today.adding(-3), 0, ObservationStatus::measured(4));
    EXPECT_EQ(ShownDay::read(seeds.database, today), stopped);
}

} // namespace
} // namespace tallisk
