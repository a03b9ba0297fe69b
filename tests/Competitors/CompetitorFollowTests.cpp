/*
 * Runs the sharing of search phrases with competitor apps against a test database, then reads the
 * trackings back to see what was written. A share call takes one stored app and a day, gives it
 * the phrases the user's own apps track in its store, and returns how many trackings it added. The
 * cases cover a repeated share, a failure in the caller's transaction and the set of followed
 * apps. The last case joins the steps in the order the code needs: search, rank, store the chosen
 * app, then share, since sharing works on an app that has an id.
 */
#include "Competitors/CompetitorFollow.h"

#include "Competitors/CompetitorFinder.h"
#include "Competitors/OnboardingSetup.h"
#include "Records/Tracking.h"
#include "Storage/Statement.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <mutex>

namespace tallisk {
namespace {

const Day kFollowToday{2026, 3, 5};
const Day kFollowLongAgo{2025, 12, 1};

// The phrase ids each app tracks, with the day each tracking counts from.
std::map<std::int64_t, std::map<std::int64_t, Day>> followTrackings(const TalliskDatabase& db)
{
    std::map<std::int64_t, std::map<std::int64_t, Day>> byApp;
    // An app without trackings gets no key here, so callers can test its absence with contains,
    // and at fails the test for it.
    for (const auto& row : db.trackings())
        byApp[*row.app.id][*row.phrase.id] = row.since;
    return byApp;
}

TEST(CompetitorFollow, givesOnlyTheOwnPhrasesOfItsStoreFromToday)
{
    testing::RunKit kit;
    auto& scenario = kit.scenario;
    const auto play = scenario.ownApp(Store::googlePlay, "com.mine.notes");
    const auto secondPlay = scenario.ownApp(Store::googlePlay, "com.mine.todo");
    const auto ios = scenario.ownApp(Store::appStore, "100");
    const auto us = Market::googlePlay("us", "en");
    const auto notes = scenario.phrase("notes", us);
    const auto todo = scenario.phrase("todo", us);
    const auto hidden = scenario.phrase("notizen", Market::googlePlay("de", "de"));
    const auto iosOnly = scenario.phrase("memo", Market::appStore("us", "en"));
    scenario.track(play, notes, kFollowLongAgo);
    scenario.track(secondPlay, notes, kFollowLongAgo); // the same phrase twice: shared once
    scenario.track(secondPlay, todo, kFollowLongAgo);
    scenario.track(play, hidden, kFollowLongAgo);
    scenario.track(ios, iosOnly, kFollowLongAgo);
    // An own app tracks the German phrase, so the disabled market alone is what keeps it from
    // being shared.
    kit.db.write([](Connection& c) {
        Statement(c, "UPDATE market SET enabled = 0 WHERE country = 'de'").run();
    });

    const auto rival = scenario.app(Store::googlePlay, "com.rival.notes", "Rival");
    scenario.track(rival, todo, kFollowLongAgo); // already held: keeps its own day
    EXPECT_EQ(CompetitorFollow::share(rival, kFollowToday, kit.db), 1);
    EXPECT_EQ(followTrackings(kit.db)[*rival.id],
              (std::map<std::int64_t, Day>{{*notes.id, kFollowToday}, {*todo.id, kFollowLongAgo}}));
    // Reads the raw column as well, because the stored text must keep its zero-padded
    // year-month-day form whatever the Day type makes of it on reading.
    EXPECT_EQ(kit.db.read([&](Connection& c) {
        Statement s(c, "SELECT since FROM tracking WHERE app_id = ? AND phrase_id = ?");
        s.bindAll(*rival.id, *notes.id);
        s.step();
        return s.text("since");
    }),
              "2026-03-05");

    // Again: nothing new.
    EXPECT_EQ(CompetitorFollow::share(rival, kFollowToday, kit.db), 0);
    // An app not stored yet gets nothing.
    EXPECT_EQ(CompetitorFollow::share(TrackedApp{}, kFollowToday, kit.db), 0);
}

TEST(CompetitorFollow, aFailingWriteKeepsNoneOfTheSharing)
{
    testing::RunKit kit;
    const auto own = kit.scenario.ownApp(Store::appStore, "100");
    kit.scenario.track(own, kit.scenario.phrase("notes", Market::appStore("us", "en")),
                       kFollowLongAgo);
    const auto rival = kit.scenario.app(Store::appStore, "200");
    // The overload taking a connection works inside the caller's transaction. The inner count of 1
    // shows the row was written before the throw, so its absence afterwards comes from the
    // rollback.
    EXPECT_THROW(kit.db.write([&](Connection& c) {
        EXPECT_EQ(CompetitorFollow::share(rival, kFollowToday, c), 1);
        throw std::runtime_error("the caller's next step failed");
    }),
                 std::runtime_error);
    EXPECT_FALSE(followTrackings(kit.db).contains(*rival.id));
}

TEST(CompetitorFollow, followedAreTheOtherAppsOfTheStore)
{
    testing::RunKit kit;
    EXPECT_TRUE(CompetitorFollow::followed(Store::appStore, kit.db).empty());
    kit.scenario.ownApp(Store::appStore, "100");
    kit.scenario.app(Store::appStore, "200"); // no tracking yet: followed all the same
    kit.scenario.app(Store::googlePlay, "com.other");
    EXPECT_EQ(CompetitorFollow::followed(Store::appStore, kit.db), (std::set<std::string>{"200"}));
}

// The first run end to end: live searches find eleven named competitors; the five best are
// followed and each gets the user's App Store phrases from today on.
TEST(CompetitorFollow, followingTheFiveBestOfElevenFoundInTheFirstRun)
{
    testing::RunKit kit;
    auto& scenario = kit.scenario;
    const auto own = scenario.ownApp(Store::appStore, "100", "Mine");
    const auto notes = scenario.phrase("notes", Market::appStore("us", "en"));
    const auto todo = scenario.phrase("todo", Market::appStore("us", "en"));
    const auto playOnly = scenario.phrase("notes", Market::googlePlay("us", "en"));
    scenario.track(own, notes, kFollowLongAgo);
    scenario.track(own, todo, kFollowLongAgo);
    // This Play phrase has the same text as an App Store one. Were the store not checked, each
    // share below would return 3 instead of 2.
    scenario.track(scenario.ownApp(Store::googlePlay, "com.mine"), playOnly, kFollowLongAgo);

    // 201…205 on both keywords, 206…211 on one: eleven competitors, five of them close.
    kit.search.script(Store::appStore, "notes", "us",
                      {SearchResult::page(testing::pageOf({"201", "202", "203", "204", "205", "206",
                                                           "207", "208", "100"}),
                                          std::nullopt, std::nullopt)});
    kit.search.script(Store::appStore, "todo", "us",
                      {SearchResult::page(testing::pageOf({"205", "204", "203", "202", "201", "209",
                                                           "210", "211", "100"}),
                                          std::nullopt, std::nullopt)});
    // The own app stands ninth on both pages but is passed here, so it is not counted: eight ids
    // from the first page and three new ones from the second make 11.
    CompetitorFinder finder({"notes", "todo"}, {own});
    std::mutex finderMutex;
    OnboardingSetup::discover(
        CompetitorFinder::searches(finder.keywords(), {"us"}, {Store::appStore}), kit.search,
        [&](const CompetitorSearch& search, const SearchResult& result) {
            const std::scoped_lock lock(finderMutex);
            finder.add(result, search);
            return true;
        });
    ASSERT_EQ(finder.ranked(Store::appStore).size(), 11U);

    const auto picks = finder.best(Store::appStore, CompetitorFinder::cap);
    ASSERT_EQ(picks.size(), 5U);
    for (const auto& pick : picks) {
        // Stored before sharing, because an app without an id would get nothing.
        const auto rival = scenario.app(Store::appStore, pick.app.storeID, pick.app.name);
        EXPECT_EQ(CompetitorFollow::share(rival, kFollowToday, kit.db), 2);
        kit.db.recordCompetitor(*rival.id, *own.id, kFollowToday);
    }

    const auto followed = CompetitorFollow::followed(Store::appStore, kit.db);
    EXPECT_EQ(followed, (std::set<std::string>{"201", "202", "203", "204", "205"}));
    const auto trackings = followTrackings(kit.db);
    for (const auto& app : kit.db.apps()) {
        // Own trackings count from the earlier day, so they would fail the check; the six
        // competitors not picked were not stored and do not appear.
        if (app.isMine) continue;
        EXPECT_EQ(trackings.at(*app.id), (std::map<std::int64_t, Day>{{*notes.id, kFollowToday},
                                                                      {*todo.id, kFollowToday}}))
            << app.storeID;
    }
    EXPECT_EQ(kit.db.competitorLinks().at(*own.id).size(), 5U);
}

} // namespace
} // namespace tallisk
