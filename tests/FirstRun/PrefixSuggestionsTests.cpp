/*
 * Checks how onboarding gets store suggestions for its prefixes and keeps them for the day. A
 * request first looks in the database under day and market, asks the store for what is missing and
 * stores the answer before app titles are filtered out. The tests run against a local server that
 * counts requests, which is how they tell a kept list from a fresh one.
 */
#include "FirstRun/PrefixSuggestions.h"

#include "Records/Calendar.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include "FirstRun/FirstRunStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using ::testing::ElementsAre;
using testing::FirstRunStore;
using testing::kHintsPath;

const auto kHintsUS = Market::on(Store::appStore, "us", "en");
const auto kHintsFR = Market::on(Store::appStore, "fr", "fr");
// A fixed time at the start of the test day in UTC, so results don't depend on when or where the
// tests run.
const std::chrono::system_clock::time_point kHintsNow =
    FirstRunStore::kToday.startDate(Calendar::utc());

class PrefixSuggestions : public ::testing::Test {
protected:
    // A null search stands for having no store to ask, which leaves the kept lists as the one
    // source.
    Demand::SuggestionLists ask(const std::vector<std::string>& prefixes, const Market& market,
                                SearchService* search, Day today = FirstRunStore::kToday)
    {
        return OnboardingSetup::suggestions(prefixes, market, db, search, today, kHintsNow);
    }

    // GoogleTest creates a new fixture for each test, so the request count and the database start
    // out empty.
    FirstRunStore store;
    TalliskDatabase db = TalliskDatabase::inMemory();
};

TEST_F(PrefixSuggestions, askEachPrefixOnceADayAndMarketAndDropTitlesFromWhatTheyReturn)
{
    store.hints("habit", kHintsUS,
                {"habit tracker", "Habit: Daily Goals", "habit tracker - streaks", "habits",
                 "habit | routine"});
    store.hints("sleep", kHintsUS, {});

    const auto first = ask({"habit", "sleep", "habit"}, kHintsUS, &store.search);
    // Three of the five texts are titles, marked by a colon, a spaced dash and a spaced bar.
    EXPECT_THAT(first.at("habit"), ElementsAre("habit tracker", "habits"));
    EXPECT_TRUE(first.at("sleep").empty());
    // Three prefixes but two requests: the second "habit" is not asked again.
    EXPECT_EQ(store.received(kHintsPath), 2U);
    // What was kept is the store's whole list.
    EXPECT_EQ(db.suggestions(FirstRunStore::kToday, "ios:us:en").at("habit").size(), 5U);
    // An empty answer is kept as an entry of its own. at() would throw if it were missing, and
    // "sleep" would then be asked again.
    EXPECT_EQ(db.suggestions(FirstRunStore::kToday, "ios:us:en").at("sleep").size(), 0U);

    // Later the same day the kept lists answer, with or without the store.
    EXPECT_EQ(ask({"habit"}, kHintsUS, &store.search),
              (Demand::SuggestionLists{{"habit", first.at("habit")}}));
    EXPECT_EQ(ask({"sleep", "habit"}, kHintsUS, nullptr), first);
    EXPECT_EQ(store.received(kHintsPath), 2U);

    // Another market, or another day, asks again.
    store.hints("habit", kHintsFR, {"habitudes"});
    EXPECT_THAT(ask({"habit"}, kHintsFR, &store.search).at("habit"), ElementsAre("habitudes"));
    EXPECT_EQ(store.received(kHintsPath), 3U);
    // The lists kept for today don't answer for tomorrow, and with no store to ask the result has
    // no entry.
    EXPECT_TRUE(ask({"habit"}, kHintsUS, nullptr, FirstRunStore::kToday.adding(1)).empty());
}

TEST_F(PrefixSuggestions, anUnansweredPrefixHasNoEntryAndIsAskedAgainLater)
{
    store.server->on("GET", "*", std::string(kHintsPath),
                     testing::LoopbackServer::Answer::withStatus(404));
    // A failed request must not be stored as an empty list, or the prefix would count as answered
    // for the rest of the day.
    EXPECT_TRUE(ask({"habit"}, kHintsUS, &store.search).empty());
    EXPECT_TRUE(db.suggestions(FirstRunStore::kToday, "ios:us:en").empty());

    store.hints("habit", kHintsUS, {"habit tracker"});
    EXPECT_THAT(ask({"habit"}, kHintsUS, &store.search).at("habit"), ElementsAre("habit tracker"));
}

TEST_F(PrefixSuggestions, aMarketWithoutStorefrontOrWithAStrangeLanguageAsksNothing)
{
    // An unknown country, a language that would slip another parameter into the request and a
    // language of one letter are all turned away before a request is made.
    for (const auto& market : {Market(Store::appStore, "zz", "en", "143441"),
                               Market(Store::appStore, "us", "en&term=x", "143441"),
                               Market(Store::appStore, "us", "e", "143441")})
        EXPECT_TRUE(ask({"habit"}, market, &store.search).empty()) << market.language;
    EXPECT_TRUE(store.server->requests().empty());
    // A language with a region is well formed and goes through.
    store.hints("habit", Market::on(Store::appStore, "br", "pt-br"), {"habitos"});
    EXPECT_EQ(ask({"habit"}, Market::on(Store::appStore, "br", "pt-br"), &store.search).size(), 1U);
}

TEST_F(PrefixSuggestions, aDatabaseThatFailsStillGetsTheStoresLists)
{
    // With the table gone, lists can be neither read nor kept. The store's answer still has to
    // arrive, filtered as usual.
    db.write([](Connection& c) { Statement{c, "DROP TABLE suggestion"}.run(); });
    store.hints("habit", kHintsUS, {"habit tracker", "habit: tracker"});
    EXPECT_THAT(ask({"habit"}, kHintsUS, &store.search).at("habit"), ElementsAre("habit tracker"));
    // Nothing could be kept from the call before, so without the store there is no answer.
    EXPECT_TRUE(ask({"habit"}, kHintsUS, nullptr).empty());
}

} // namespace
} // namespace tallisk
