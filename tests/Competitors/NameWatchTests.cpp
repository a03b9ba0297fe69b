/*
 * Takes the name watch through its steps: a search page becomes result rows, rows are compared
 * with earlier days to find newcomers, and each newcomer found becomes an alert. The first cases
 * work on rows built in memory, where helpers lay down quiet days followed by today's places. The
 * later ones save the same rows in a database, because raising reads its history from there. An
 * alert's subject joins the watched app and the newcomer, and it is what ties a second raise to
 * the alert already filed.
 */
#include "Competitors/NameWatch.h"

#include "Records/Alert.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Strings/NameWatch.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

const Day kNameWatchToday{2026, 3, 10};
const std::string kMarket = "ios:us";

// Not stored anywhere: its id 1 is the one the rows below carry, so cases that use a database have
// to replace it.
TrackedApp watched()
{
    TrackedApp app;
    app.id = 1;
    app.storeID = "100";
    app.name = "Notes";
    app.isMine = true;
    return app;
}

NameResult row(Day day, int rank, std::string storeID, std::string term = "Notes",
               std::string market = kMarket, int attempt = 0)
{
    NameResult result;
    result.day = day;
    result.market = std::move(market);
    result.appID = 1;
    result.term = std::move(term);
    result.attempt = attempt;
    result.rank = rank;
    result.storeID = storeID;
    result.name = "App " + storeID;
    result.isSelf = storeID == "100";
    return result;
}

// `days` earlier days on which the watched app led the term and "200" stood at place 7, then
// today's places in order.
std::vector<NameResult> history(int days, const std::vector<std::string>& today,
                                std::string term = "Notes", std::string market = kMarket,
                                int attempt = 0)
{
    std::vector<NameResult> rows;
    // Place 7 behind the watched app is neither in the top five nor ahead of it, so these days
    // leave "200" free to count as new. With 0 days just today's rows come back.
    for (int back = days; back >= 1; --back) {
        rows.push_back(row(kNameWatchToday.adding(-back), 1, "100", term, market, attempt));
        rows.push_back(row(kNameWatchToday.adding(-back), 7, "200", term, market, attempt));
    }
    for (std::size_t at = 0; at < today.size(); ++at)
        rows.push_back(
            row(kNameWatchToday, static_cast<int>(at) + 1, today[at], term, market, attempt));
    return rows;
}

std::vector<std::string> ids(const std::vector<NameWatch::Intruder>& intruders)
{
    std::vector<std::string> found;
    for (const auto& intruder : intruders)
        found.push_back(intruder.storeID);
    return found;
}

TEST(NameWatchResults, keepsTheFirstEightPlacesAndTheWatchedAppWhereverItStands)
{
    // Twelve ids give nine rows: places 1 to 8, then the watched app at 10. Places 9, 11 and 12
    // are dropped, and the rank stays the place on the page, not the row's index.
    auto page = testing::pageOf({"1", "2", "3", "4", "5", "6", "7", "8", "9", "100", "11", "12"});
    const auto rows =
        NameWatch::results(NamePage{"Notes", 2, page}, watched(), 1, kNameWatchToday, kMarket);

    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[7].rank, 8);
    EXPECT_EQ(rows[8].rank, 10);
    EXPECT_EQ(rows[8].storeID, "100");
    EXPECT_TRUE(rows[8].isSelf);
    EXPECT_FALSE(rows[0].isSelf);
    for (const auto& result : rows) {
        EXPECT_EQ(result.day, kNameWatchToday);
        EXPECT_EQ(result.market, kMarket);
        EXPECT_EQ(result.term, "Notes");
        EXPECT_EQ(result.attempt, 2);
        EXPECT_EQ(result.appID, 1);
    }
}

TEST(NameWatchResults, takesEachIdsFirstNonEmptyName)
{
    SearchPage page;
    page.ids = {"1", "2", "3"};
    page.top = {
        {"1", "First", std::nullopt}, {"1", "Second", std::nullopt}, {"2", "", std::nullopt}};
    const auto rows =
        NameWatch::results(NamePage{"Notes", 0, page}, watched(), 1, kNameWatchToday, kMarket);

    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "First");
    EXPECT_EQ(rows[1].name, std::nullopt); // an empty name is no name
    EXPECT_EQ(rows[2].name, std::nullopt); // no entry at all
    EXPECT_TRUE(NameWatch::results(NamePage{"Notes", 0, {}}, watched(), 1, kNameWatchToday, kMarket)
                    .empty());
}

struct IntruderCase {
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // just letters, digits or underscores.
    const char* name;
    std::vector<NameResult> rows;
    std::vector<std::string> expected;
};

class NameWatchIntruders : public ::testing::TestWithParam<IntruderCase> {};

TEST_P(NameWatchIntruders, findsOnlyAppsNewToTheTopPlaces)
{
    EXPECT_EQ(ids(NameWatch::intruders(GetParam().rows, kNameWatchToday, {"100", "300"})),
              GetParam().expected);
}

std::vector<NameResult> withEarlier(std::vector<NameResult> rows, NameResult extra)
{
    rows.push_back(std::move(extra));
    return rows;
}

// A newcomer needs at least three searched days within the past week to compare with, and none of
// them may show it in the top five or ahead of the watched app. Today the first three places count
// as they are, while place 4 counts just when it is ahead of the watched app: in 1, 2, 300, 200,
// 100 the app 200 is found, in 100, 1, 2, 200 it is not, and with no watched app on the page it is
// not either.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameWatchIntruders,
    ::testing::Values(IntruderCase{"newAtPlaceOne", history(3, {"200", "100"}), {"200"}},
                      IntruderCase{"tooFewEarlierDays", history(2, {"200", "100"}), {}},
                      // Searches older than the week do not count towards the baseline.
                      IntruderCase{"earlierThanTheWeek",
                                   withEarlier(history(2, {"200", "100"}),
                                               row(kNameWatchToday.adding(-8), 1, "100")),
                                   {}},
                      IntruderCase{"seenInTheTopFiveBefore",
                                   withEarlier(history(3, {"200", "100"}),
                                               row(kNameWatchToday.adding(-2), 5, "200")),
                                   {}},
                      // Place 6 on a day the watched app stood 9th: it was ahead, so not new.
                      IntruderCase{"aheadOfTheWatchedAppBefore",
                                   [] {
                                       // The watched app leads on the three standard days, so
                                       // nothing can be ahead of it there. A fourth day, still
                                       // within the week, puts 200 ahead at 6 against 9, outside
                                       // the top five.
                                       auto rows = history(3, {"200", "100"});
                                       rows.push_back(row(kNameWatchToday.adding(-4), 9, "100"));
                                       rows.push_back(row(kNameWatchToday.adding(-4), 6, "200"));
                                       return rows;
                                   }(),
                                   {}},
                      IntruderCase{"placeFourAheadOfTheWatchedApp",
                                   history(3, {"1", "2", "300", "200", "100"}),
                                   {"1", "2", "200"}},
                      IntruderCase{"placeFourWithTheWatchedAppAbove",
                                   history(3, {"100", "1", "2", "200"}),
                                   {"1", "2"}},
                      IntruderCase{"placeFourWithoutTheWatchedApp",
                                   history(3, {"1", "2", "3", "200"}),
                                   {"1", "2", "3"}},
                      IntruderCase{"yourAppsNeverIntrude", history(3, {"300", "100"}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NameWatchIntrudersAcrossTerms, anAppNewUnderTwoTermsOfAMarketTakesOnePlace)
{
    // The term with the larger text goes in first, so the single place that comes back is chosen
    // by the rule and not by the order of the rows.
    auto rows = history(3, {"200", "100"}, "Notes pro", kMarket, 1);
    const auto other = history(3, {"200", "100"}, "Notes", kMarket, 1);
    rows.insert(rows.end(), other.begin(), other.end());

    const auto found = NameWatch::intruders(rows, kNameWatchToday, {"100"});
    ASSERT_EQ(found.size(), 1u);
    // Equal first attempts: the smaller text comes first.
    EXPECT_EQ(found[0].places,
              (std::vector{NameWatch::Place{kMarket, "us", "Notes", 1, std::int64_t{2}}}));
}

TEST(NameWatchIntrudersAcrossTerms, anAppNewInTwoMarketsIsOneIntruderWithTwoPlaces)
{
    // Each market brings its own three earlier days. The us rows go in first, yet the fr place
    // comes out first; its last value is empty because today's fr page lacks the watched app.
    auto rows = history(3, {"100", "200"}, "Notes", "ios:us");
    const auto other = history(3, {"200"}, "Notes", "ios:fr");
    rows.insert(rows.end(), other.begin(), other.end());

    const auto found = NameWatch::intruders(rows, kNameWatchToday, {"100"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "App 200");
    EXPECT_EQ(found[0].places,
              (std::vector{NameWatch::Place{"ios:fr", "fr", "Notes", 1, std::nullopt},
                           NameWatch::Place{"ios:us", "us", "Notes", 2, std::int64_t{1}}}));
}

TEST(NameWatchSubjects, readBackOnlyTheirOwnAppsNewcomer)
{
    const auto app = watched();
    EXPECT_EQ(NameWatch::subject(app, "200"), "ios:100|200");
    EXPECT_EQ(NameWatch::newcomer("ios:100|200", app), "200");
    // An empty newcomer, another store and an id that merely starts with 100 are all refused, so
    // the bar after the id has to match too.
    EXPECT_EQ(NameWatch::newcomer("ios:100|", app), std::nullopt);
    EXPECT_EQ(NameWatch::newcomer("android:100|200", app), std::nullopt);
    EXPECT_EQ(NameWatch::newcomer("ios:1000|200", app), std::nullopt);

    EXPECT_EQ(NameWatch::country("ios:us"), "us");
    EXPECT_EQ(NameWatch::country("us"), "us");
    EXPECT_EQ(NameWatch::country(""), "");
}

// The watched app with newcomer "200" at place 1 today after three quiet days, in a database.
struct RaiseKit {
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp app = testing::RunScenario(db).ownApp(Store::appStore, "100", "Notes");
    std::chrono::system_clock::time_point now{std::chrono::hours(500'000)};

    explicit RaiseKit(bool named = true)
    {
        auto rows = history(3, {"200", "100"});
        for (auto& result : rows) {
            result.appID = *app.id;
            if (!named) result.name = std::nullopt;
        }
        // Saving takes one day's rows for one market and term at a time, so the history is split
        // by day, from the oldest.
        for (int back = 3; back >= 0; --back) {
            std::vector<NameResult> ofDay;
            for (const auto& result : rows)
                if (result.day == kNameWatchToday.adding(-back)) ofDay.push_back(result);
            db.keepNameSearch(ofDay, kNameWatchToday.adding(-back), kMarket, *app.id, "Notes");
        }
    }

    std::vector<Alert> alerts() const { return db.alerts(kNameWatchToday); }
};

TEST(NameWatchRaise, raisesOneAlertPerNewcomerUnderItsSubject)
{
    // Held to the end of the test, so that the raised message and the expected one are made in the
    // same language.
    const Strings::ScopedLanguage english(UILanguage::en);
    RaiseKit kit;
    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);

    const auto alerts = kit.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, AlertKind::anotherAppOnName);
    EXPECT_EQ(alerts[0].subject, "ios:100|200");
    EXPECT_EQ(alerts[0].message,
              Strings::NameWatch::alert("App 200", Store::appStore,
                                        {{kMarket, "us", "Notes", 1, std::int64_t{2}}}));
    EXPECT_EQ(alerts[0].createdAt, kit.now);
    EXPECT_FALSE(alerts[0].notified);
}

TEST(NameWatchRaise, aNamelessNewcomerTakesItsStoredNameOrRaisesNothing)
{
    RaiseKit kit(false);
    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);
    EXPECT_TRUE(kit.alerts().empty());

    // The history stays nameless; the name the second raise uses comes from this stored app.
    kit.db.saveStoreApps({StoreApp{Store::appStore, "200", "us", "Rival", {}, kit.now}});
    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);
    ASSERT_EQ(kit.alerts().size(), 1u);
    EXPECT_NE(kit.alerts()[0].message.find("Rival"), std::string::npos);
}

TEST(NameWatchRaise, raisingAgainResetsNotifiedOnlyWhenTheMessageChanges)
{
    RaiseKit kit;
    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);
    kit.db.markNotified({*kit.alerts()[0].id});

    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);
    EXPECT_TRUE(kit.alerts()[0].notified);

    // The newcomer's name changes today: a new message, told anew.
    auto today = history(0, {"200", "100"});
    for (auto& result : today) {
        result.appID = *kit.app.id;
        result.name = "Rival Pro";
    }
    // Same day, market, app and term as before, with only the name new. The subject does not
    // change with it, so there is still one alert, now to be told again.
    kit.db.keepNameSearch(today, kNameWatchToday, kMarket, *kit.app.id, "Notes");
    NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now);
    ASSERT_EQ(kit.alerts().size(), 1u);
    EXPECT_FALSE(kit.alerts()[0].notified);
}

TEST(NameWatchRaise, theUsersOtherAppsNeverIntrude)
{
    RaiseKit kit;
    // Without this the kit's 200 would raise an alert, as the first raise case shows.
    testing::RunScenario(kit.db).ownApp(Store::appStore, "200", "Notes Pro");
    // An app without an id comes first in the list and must not make the call fail.
    TrackedApp unsaved = kit.app;
    unsaved.id.reset();
    NameWatch::raise({unsaved, kit.app}, kNameWatchToday, kit.db, kit.now);
    EXPECT_TRUE(kit.alerts().empty());
}

TEST(NameWatchRaise, aFailingNewcomerKeepsNoOtherAlertFromBeingRaised)
{
    RaiseKit kit;
    auto today = history(0, {"200", "300", "100"});
    for (auto& result : today)
        result.appID = *kit.app.id;
    kit.db.keepNameSearch(today, kNameWatchToday, kMarket, *kit.app.id, "Notes");
    // The store refuses the first newcomer's alert.
    kit.db.write([](Connection& c) {
        // The trigger aborts the insert for this one subject, so 200 fails and 300, also new
        // today, does not.
        c.execute("CREATE TRIGGER refuse_rival BEFORE INSERT ON alert "
                  "WHEN NEW.subject = 'ios:100|200' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });

    // The error still reaches the caller, but the other newcomer's alert is stored all the same;
    // the alerts are thus not written as one all-or-nothing step.
    EXPECT_THROW(NameWatch::raise({kit.app}, kNameWatchToday, kit.db, kit.now), StorageError);
    const auto alerts = kit.alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].subject, "ios:100|300");
}

} // namespace
} // namespace tallisk
