/*
 * Builds a small history of name searches in an in-memory database and checks the detail that is
 * assembled from it for one newcomer. A kit writes one search at a time, given as store ids in
 * place order, and then asks for the detail as of a fixed today. The cases check which markets are
 * listed and in what order, the fourteen-day standings, the choice of term, and the data joined
 * from alerts, stored apps and check records. Whether a market is new depends on its searched
 * days, so each case spells out which days were searched.
 */
#include "Competitors/NameWatchDetail.h"

#include "Competitors/NameWatch.h"
#include "Records/Alert.h"
#include "Records/CanaryRecord.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kDetailToday{2026, 3, 20};
const std::string kDetailNewcomer = "200";

using Standing = NameWatchDetail::Standing;

// The order of the members matters: the scenario writes to the database and the app is stored
// through the scenario, so each needs the one above it ready.
struct DetailKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp app = scenario.ownApp(Store::appStore, "100", "Notes");
    std::chrono::system_clock::time_point now{std::chrono::hours(500'000)};

    // One day's name search: the store ids in place order ("" leaves a place to an unknown app).
    void searched(int daysBack, std::vector<std::string> ids, std::string market = "ios:us",
                  std::string term = "Notes", int attempt = 0)
    {
        const auto day = kDetailToday.adding(-daysBack);
        std::vector<NameResult> rows;
        for (std::size_t at = 0; at < ids.size(); ++at) {
            // An empty id writes no row but still uses up its place, so {"200", "", "100"} puts
            // the watched app at 3.
            if (ids[at].empty()) continue;
            NameResult row;
            row.day = day;
            row.rank = static_cast<int>(at) + 1;
            row.attempt = attempt;
            row.storeID = ids[at];
            row.isSelf = ids[at] == app.storeID;
            // The name carries the days back, which lets a case see which day the shown name came
            // from: Rival 0 is today's.
            if (ids[at] == kDetailNewcomer) row.name = "Rival " + std::to_string(daysBack);
            rows.push_back(row);
        }
        db.keepNameSearch(rows, day, market, *app.id, term);
    }

    NameWatchDetail detail() const
    {
        return *NameWatch::detail(db, app, kDetailNewcomer, kDetailToday);
    }
};

std::vector<std::string> marketsOf(const NameWatchDetail& detail)
{
    std::vector<std::string> markets;
    for (const auto& country : detail.countries)
        markets.push_back(country.market);
    return markets;
}

TEST(NameWatchDetail, listsTheMarketsShowingTheNewcomerNowNewOnesFirst)
{
    DetailKit kit;
    // us: the newcomer out of the top on day 9 back, not searched on 8, in the top since day 7.
    for (int back = 13; back >= 0; --back) {
        if (back == 8) continue;
        kit.searched(back, back >= 9 ? std::vector<std::string>{"100", "1", "2", "3", "4", "200"}
                                     : std::vector<std::string>{"1", "200", "100"});
    }
    // gb: in the top on every searched day: not new. fr: at place 7 ahead of the watched app.
    kit.searched(2, {"1", "200", "100"}, "ios:gb");
    kit.searched(0, {"1", "200", "100"}, "ios:gb");
    kit.searched(0, {"1", "2", "3", "4", "5", "6", "200", "", "100"}, "ios:fr");
    // de: in the top eleven days ago, gone since: left out, since others show it now.
    kit.searched(11, {"200", "100"}, "ios:de");
    kit.searched(0, {"100", "1"}, "ios:de");

    const auto detail = kit.detail();
    // The new market leads. Of the others fr comes before gb although the newcomer stands seventh
    // there and second in gb, so place does not decide the order.
    EXPECT_EQ(marketsOf(detail), (std::vector<std::string>{"ios:us", "ios:fr", "ios:gb"}));
    const auto& us = detail.countries[0];
    EXPECT_EQ(us.newSince, kDetailToday.adding(-7));
    ASSERT_EQ(us.days.size(), 14u);
    EXPECT_EQ(us.days.front().day, kDetailToday.adding(-13));
    // Index i of the days is 13 - i days back: index 4 is day 9, where place 6 is no top place,
    // and index 5 is the unsearched day 8.
    EXPECT_EQ(us.days[4].theirs, Standing::notInTop());
    EXPECT_EQ(us.days[5].theirs, Standing::notSearched());
    EXPECT_EQ(us.days[13].theirs, Standing::at(2));
    EXPECT_EQ(us.days[13].yours, Standing::at(3));
    EXPECT_EQ(us.days[4].yours, Standing::at(1));
    EXPECT_EQ(detail.countries[1].newSince, std::nullopt) << "ahead of the app, not in the top";
    EXPECT_EQ(detail.countries[2].newSince, std::nullopt) << "in the top on every searched day";
    EXPECT_EQ(detail.since(), kDetailToday.adding(-7));
    EXPECT_EQ(detail.newCountries(), std::vector<std::string>{"us"});
    EXPECT_EQ(detail.term(), "Notes");
    EXPECT_EQ(detail.name, "Rival 0");

    // fr shows places 1 to 5, then the newcomer at 7 and the watched app at 9.
    std::vector<int> ranks;
    for (const auto& result : detail.countries[1].results)
        ranks.push_back(result.rank);
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 7, 9}));
    EXPECT_TRUE(detail.countries[1].results[5].isNewcomer);
    EXPECT_TRUE(detail.countries[1].results[6].isYou);
    EXPECT_EQ(detail.countries[1].results[6].name, "Notes") << "the watched app's own name";
    EXPECT_EQ(detail.countries[1].results[0].name, "1") << "else the store id";
}

TEST(NameWatchDetail, keepsMarketsOnceInTheTopWhenNoneShowsItNow)
{
    DetailKit kit;
    kit.searched(11, {"1", "2", "3", "200", "100"});
    kit.searched(0, {"100", "1"});
    kit.searched(11, {"1", "200", "100"}, "ios:gb");
    kit.searched(0, {"100", "1"}, "ios:gb");
    // Both terms are first attempts, and only the first shows the newcomer, so Notes is the term
    // kept for ca.
    kit.searched(0, {"100", "200"}, "ios:ca", "Notes", 0);
    kit.searched(0, {"100"}, "ios:ca", "Notes App", 0);

    const auto detail = kit.detail();
    EXPECT_EQ(marketsOf(detail), (std::vector<std::string>{"ios:ca"}))
        << "ca shows it now, so the others drop";
    EXPECT_EQ(detail.countries[0].term, "Notes");

    // The same us and gb history without ca: with no market showing the newcomer today, both are
    // kept.
    DetailKit quiet;
    quiet.searched(11, {"1", "2", "3", "200", "100"});
    quiet.searched(0, {"100", "1"});
    quiet.searched(11, {"1", "200", "100"}, "ios:gb");
    quiet.searched(0, {"100", "1"}, "ios:gb");
    EXPECT_EQ(marketsOf(quiet.detail()), (std::vector<std::string>{"ios:gb", "ios:us"}));
}

TEST(NameWatchDetail, choosesTheTermShowingItThenTheFirstAttemptThenTheSmallerText)
{
    DetailKit kit;
    // Under Notes the newcomer stands seventh behind the watched app, which does not count as
    // showing it, so Notes App wins in spite of its later attempt.
    kit.searched(0, {"100", "1", "2", "3", "4", "5", "200"}, "ios:us", "Notes", 0);
    kit.searched(0, {"100", "200"}, "ios:us", "Notes App", 1);
    kit.searched(0, {"200", "100"}, "ios:gb", "Notes B", 1);
    kit.searched(0, {"200", "100"}, "ios:gb", "Notes A", 1);
    // All three gb terms show the newcomer; the earliest attempt decides first, so Notes C wins
    // although its text sorts last.
    kit.searched(0, {"200", "100"}, "ios:gb", "Notes C", 0);

    const auto detail = kit.detail();
    ASSERT_EQ(detail.countries.size(), 2u);
    EXPECT_EQ(detail.countries[0].id(), "ios:gb|Notes C");
    EXPECT_EQ(detail.countries[1].id(), "ios:us|Notes App");
    EXPECT_EQ(detail.term(), std::nullopt) << "two texts give none";
}

TEST(NameWatchDetail, joinsTheAlertRatingsCrossCheckTimeAndFollowing)
{
    DetailKit kit;
    kit.searched(0, {"200", "100"});
    kit.searched(0, {"200", "100"}, "android:us");
    // The newcomer's count was read in gb and must not appear under us; the watched app's was read
    // in us and does.
    kit.db.saveStoreApps({StoreApp{Store::appStore, "200", "gb", "Rival", {{}, {}, 5000}, kit.now},
                          StoreApp{Store::appStore, "100", "us", "Notes", {{}, {}, 40}, kit.now}});
    const auto checkedAt = kit.now + std::chrono::minutes(5);
    // Two checks ran on the same market at different times; the search time must come from the one
    // named after the app.
    kit.db.recordCanary({kDetailToday, "ios:us", "name:100", true, "ok", checkedAt});
    kit.db.recordCanary({kDetailToday, "ios:us", "crosscheck", true, "ok", kit.now});
    const auto subject = NameWatch::subject(kit.app, kDetailNewcomer);
    kit.db.raiseOrUpdate({std::nullopt, kDetailToday.adding(-3), AlertKind::anotherAppOnName,
                          subject, "older", kit.now, false});
    kit.db.raiseOrUpdate({std::nullopt, kDetailToday.adding(-1), AlertKind::anotherAppOnName,
                          subject, "latest", kit.now, false});
    // Newer than the other two but about another newcomer: picking by day alone would return the
    // wrong alert.
    kit.db.raiseOrUpdate({std::nullopt, kDetailToday, AlertKind::anotherAppOnName,
                          NameWatch::subject(kit.app, "300"), "another", kit.now, false});

    auto detail = kit.detail();
    ASSERT_TRUE(detail.alert.has_value());
    EXPECT_EQ(detail.alert->message, "latest");
    EXPECT_FALSE(detail.followed);
    // Two markets share the country us, so the entry is found by its whole market text.
    const auto& us = *std::find_if(detail.countries.begin(), detail.countries.end(),
                                   [](const auto& c) { return c.market == "ios:us"; });
    EXPECT_EQ(us.searchedAt, checkedAt);
    EXPECT_EQ(us.results[0].name, "Rival 0");
    EXPECT_EQ(us.results[0].ratingCount, std::nullopt) << "read in another country";
    EXPECT_EQ(us.results[1].ratingCount, 40);
    EXPECT_EQ(detail.since(), kDetailToday.adding(-1)) << "no country is new: the alert's day";

    kit.scenario.app(Store::appStore, kDetailNewcomer, "Rival");
    EXPECT_TRUE(kit.detail().followed);
    TrackedApp unsaved = kit.app;
    unsaved.id.reset();
    EXPECT_EQ(NameWatch::detail(kit.db, unsaved, kDetailNewcomer, kDetailToday), std::nullopt);
}

TEST(NameWatchDetail, isNotNewWhenInTheTopOnEverySearchedDay)
{
    DetailKit kit;
    // The unsearched days between these two are no absence, so the newcomer counts as there all
    // along and the alert gives the day.
    kit.searched(9, {"200", "100"});
    kit.searched(0, {"200", "100"});
    kit.db.raiseOrUpdate({std::nullopt, kDetailToday.adding(-2), AlertKind::anotherAppOnName,
                          NameWatch::subject(kit.app, kDetailNewcomer), "seen", kit.now, false});
    const auto detail = kit.detail();
    ASSERT_EQ(detail.countries.size(), 1u);
    EXPECT_EQ(detail.countries[0].newSince, std::nullopt);
    EXPECT_EQ(detail.since(), kDetailToday.adding(-2)) << "the alert's day";
}

} // namespace
} // namespace tallisk
