#include "Measurement/MeasurementRunner.h"

#include "Base/Sleeper.h"
#include "Keeping/RawArchive.h"
#include "Records/CanaryRecord.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include "Support/FetchRoad.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::jsonArray;
using testing::jsonString;
using Answer = testing::LoopbackServer::Answer;

const Day kToday{2026, 3, 2};
constexpr auto kNativeSearch = "/WebObjects/MZStore.woa/wa/search";

// A native App Store search answer for `term` in the us store front, listing `ids` in order,
// each named "App <id>", in the shape the store answers with.
std::string nativeAnswer(std::string_view term, const std::vector<std::string>& ids)
{
    std::string results;
    std::string lockups;
    for (const auto& id : ids) {
        if (!results.empty()) {
            results += ",";
            lockups += ",";
        }
        results += R"({"id":)" + jsonString(id) + R"(,"type":"software","entity":"software"})";
        lockups += jsonString(id) + R"(:{"id":)" + jsonString(id) + R"(,"name":)" +
                   jsonString("App " + id) + R"(,"userRating":{"value":4.5,"ratingCount":120}})";
    }
    return R"({"pageData":{"componentName":"search_page","term":)" + jsonString(term) +
           R"(,"bubbles":[{"name":"software","totalCount":)" + std::to_string(ids.size()) +
           R"(,"results":[)" + results +
           R"(]}]},"storePlatformData":{"native-search-lockup":{"meta":{"storefront":)"
           R"({"id":"143441","cc":"US"},"language":{"tag":"en-us"}},"results":{)" +
           lockups + "}}}}";
}

std::string target(std::string_view term)
{
    return std::string(kNativeSearch) +
           "?clientApplication=Software&media=software&term=" + std::string(term);
}

// A whole day of three samples through the live road: the real fetcher with its pacing, the
// store's reader, the raw archive and the database, against a store of our own on 127.0.0.1, all
// on one virtual clock.
TEST(WholeDay, threeSamplesTwentyMinutesApartMakeTheDaysFinal)
{
    testing::RunKit kit;
    const auto own = kit.scenario.ownApp(Store::appStore, "123", "Notes");
    const auto notes = kit.scenario.phrase("notes", Market::appStore("us", "en"));
    kit.scenario.track(own, notes, kToday);

    testing::LoopbackServer server;
    server.setClock([&] { return kit.clock.now(); });
    const std::vector<std::string> others{"11", "22", "33", "44", "55", "66"};
    const auto placed = [&](std::size_t at) {
        auto ids = others;
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at - 1), "123");
        return Answer::text(nativeAnswer("notes", ids));
    };
    server.on("GET", "search.itunes.apple.com", target("notes"), {placed(4), placed(6), placed(5)});
    // The own app's name canary finds it first under its name.
    server.on("GET", "search.itunes.apple.com", target("Notes"),
              Answer::text(nativeAnswer("Notes", {"123", "11"})));
    testing::LoopbackTransport transport(server);
    testing::FetchRoad road(transport, kit.clock);
    RawArchive archive(kit.folder / "raw");
    LiveSearchService search(road.fetcher, archive,
                             [&] { return Day::of(kit.clock.now(), Calendar::utc()); });

    MeasurementRunner runner(
        kit.db, search, kit.lock, [&] { return kit.clock.now(); }, Calendar::utc(), 1200s, 1800s,
        [](std::vector<Slot> slots) { return slots; }, nullptr, [] { return std::nullopt; },
        &kit.marks);

    std::vector<RunReport> reports;
    for (int run = 0; run < 3; ++run) {
        const auto report = runner.run(run == 0 ? RunTrigger::schedule : RunTrigger::interval);
        ASSERT_TRUE(report);
        reports.push_back(*report);
        if (const auto due = runner.nextDue(false)) sleepUntil(kit.clock, *due, {});
    }
    EXPECT_EQ(runner.nextDue(true), std::nullopt);

    std::map<std::int64_t, RankObservation> bySample;
    for (const auto& observation : kit.db.observations(kToday))
        bySample[observation.sample] = observation;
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

    EXPECT_EQ(reports[0].open, 1);
    EXPECT_EQ(reports[2].measured, 1);
    EXPECT_EQ(reports[2].open, 0);
    const auto runs = kit.db.runs(kToday);
    ASSERT_EQ(runs.size(), 3u);
    ASSERT_TRUE(runs[2].report);
    EXPECT_EQ(runs[2].report->measured, 1);
    EXPECT_EQ(runs[2].report->open, 0);
    EXPECT_EQ(runs[2].report->error, std::nullopt);
    // The canary passed in the us App Store: nothing made the day's finals suspect.
    const auto canaries = kit.db.canaries(kToday);
    EXPECT_TRUE(std::any_of(canaries.begin(), canaries.end(),
                            [](const auto& canary) { return canary.passed == true; }));
}

} // namespace
} // namespace tallisk
