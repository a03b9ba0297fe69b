/*
 * Plays one measuring day end to end: a tracked phrase is sampled three times, and what the
 * database then holds is checked. The loopback server supplies the ranks, the runner asks through
 * the live search service, and each sample lands as an observation next to the day's final one.
 * Server, fetcher, archive and runner all read the kit's clock, so the waits between samples take
 * no real time but still show in the stored times.
 */
#include "Measurement/MeasurementRunner.h"

#include "Base/Sleeper.h"
#include "Keeping/RawArchive.h"
#include "Records/CanaryRecord.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using Answer = testing::LoopbackServer::Answer;

const Day kWholeDayToday{2026, 3, 2};

// A whole day of three samples through the live road: the real fetcher with its pacing, the
// store's reader, the raw archive and the database, against a store of our own on 127.0.0.1, all
// on one virtual clock.
TEST(WholeDay, threeSamplesTwentyMinutesApartMakeTheDaysFinal)
{
    testing::RunKit kit;
    const auto own = kit.scenario.ownApp(Store::appStore, "123", "Notes");
    const auto notes = kit.scenario.phrase("notes", Market::appStore("us", "en"));
    kit.scenario.track(own, notes, kWholeDayToday);

    testing::LoopbackServer server;
    server.setClock([&] { return kit.clock.now(); });
    const std::vector<std::string> others{"11", "22", "33", "44", "55", "66"};
    // Positions count from 1: placed(4) inserts 123 at index 3, behind 11, 22 and 33. With six
    // other ids, only 1 to 7 are valid.
    const auto placed = [&](std::size_t at) {
        auto ids = others;
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at - 1), "123");
        return Answer::text(testing::nativeSearchAnswer("notes", ids));
    };
    // One answer per sample, out of order on purpose of the check below: 4, 6, 5 has the middle
    // value 5 and the bounds 4 and 6.
    server.on("GET", "search.itunes.apple.com", testing::nativeSearchTarget("notes"),
              {placed(4), placed(6), placed(5)});
    // The own app's name canary finds it first under its name.
    server.on("GET", "search.itunes.apple.com", testing::nativeSearchTarget("Notes"),
              Answer::text(testing::nativeSearchAnswer("Notes", {"123", "11"})));
    testing::LoopbackTransport transport(server);
    testing::FetchRoad road(transport, kit.clock);
    RawArchive archive(kit.folder / "raw");
    LiveSearchService search(road.fetcher, archive,
                             [&] { return Day::of(kit.clock.now(), Calendar::utc()); });

    // The 1200s is the spacing the time checks below rely on. The slot function hands its list
    // back unchanged, which keeps the order of the slots fixed.
    MeasurementRunner runner(
        kit.db, search, kit.lock, [&] { return kit.clock.now(); }, Calendar::utc(), 1200s, 1800s,
        [](std::vector<Slot> slots) { return slots; }, nullptr, [] { return std::nullopt; },
        &kit.marks);

    std::vector<RunReport> reports;
    for (int run = 0; run < 3; ++run) {
        const auto report = runner.run(run == 0 ? RunTrigger::schedule : RunTrigger::interval);
        ASSERT_TRUE(report);
        reports.push_back(*report);
        // Moves the clock on to the next sample; without it the following run would start before
        // its sample is due.
        if (const auto due = runner.nextDue(false)) sleepUntil(kit.clock, *due, {});
    }
    EXPECT_EQ(runner.nextDue(true), std::nullopt);

    std::map<std::int64_t, RankObservation> bySample;
    for (const auto& observation : kit.db.observations(kWholeDayToday))
        bySample[observation.sample] = observation;
    // Samples 0, 1 and 2 plus the final one. The size is asserted first because operator[] would
    // quietly insert an empty observation for a missing sample.
    ASSERT_EQ(bySample.size(), 4u);
    EXPECT_EQ(bySample[0].status, ObservationStatus::measured(4));
    EXPECT_EQ(bySample[0].source, "appstore-native");
    EXPECT_TRUE(bySample[0].rawRef);
    EXPECT_EQ(bySample[1].status, ObservationStatus::measured(6));
    EXPECT_EQ(bySample[2].status, ObservationStatus::measured(5));
    EXPECT_GE(bySample[1].measuredAt - bySample[0].measuredAt, 1200s);
    EXPECT_LT(bySample[1].measuredAt - bySample[0].measuredAt, 1260s);
    EXPECT_GE(bySample[2].measuredAt - bySample[1].measuredAt, 1200s);
    EXPECT_LT(bySample[2].measuredAt - bySample[1].measuredAt, 1260s);

    const auto& final = bySample[RankObservation::final];
    EXPECT_EQ(final.status, ObservationStatus::measured(5, 4, 6));
    EXPECT_EQ(final.samples, 3);
    EXPECT_EQ(final.source, "appstore-native");

    // The phrase stays open after the first sample and closes with the third.
    EXPECT_EQ(reports[0].open, 1);
    EXPECT_EQ(reports[2].measured, 1);
    EXPECT_EQ(reports[2].open, 0);
    const auto runs = kit.db.runs(kWholeDayToday);
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_TRUE(runs[2].report);
    EXPECT_EQ(runs[2].report->measured, 1);
    EXPECT_EQ(runs[2].report->open, 0);
    EXPECT_EQ(runs[2].report->error, std::nullopt);
    // The canary passed in the us App Store: nothing made the day's finals suspect.
    const auto canaries = kit.db.canaries(kWholeDayToday);
    // any_of is false for an empty list, so this also demands that a canary was recorded.
    EXPECT_TRUE(std::any_of(canaries.begin(), canaries.end(),
                            [](const auto& canary) { return canary.passed == true; }));
}

} // namespace
} // namespace tallisk
