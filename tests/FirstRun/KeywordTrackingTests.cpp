/*
 * Checks OnboardingSetup::track, which turns the chosen keywords, countries and apps into
 * concepts, phrases and trackings. Each call also gets the trackings that the previous choice
 * made, and replaces those while leaving older ones alone. The tests compare two things that can
 * differ: the trackings a call returns, and the rows found in the database afterwards. A last test
 * makes a write fail halfway and expects nothing to have changed.
 */
#include "FirstRun/KeywordTracking.h"

#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace tallisk {
namespace {

const Day kCommitDay{2026, 3, 2};
// Well before kCommitDay, so the since day tells a tracking that was already there from one the
// choice made.
const Day kBefore{2026, 1, 5};

class TrackingTheChoice : public ::testing::Test {
protected:
    // Three countries and two apps give five markets per keyword, not six: the App Store in us, br
    // and cn, but Google Play only in us and br. The tests' counts of 5 and 10 come from this.
    std::vector<Tracking> commit(const std::vector<std::string>& keywords,
                                 const std::vector<Tracking>& replacing = {}, Day day = kCommitDay)
    {
        return OnboardingSetup::track(keywords, {"us", "br", "cn"}, {iphone, play}, replacing, day,
                                      db);
    }

    std::vector<Tracking> everyTracking() const
    {
        return db.read([](Connection& c) { return TalliskDatabase::allTrackings(c); });
    }

    void disableMarket(std::string_view store, std::string_view country)
    {
        // Switches the market off directly in its table. The store is the raw value that the
        // database holds, such as android, and a pair that isn't there changes nothing.
        db.write([&](Connection& c) {
            Statement s{c, "UPDATE market SET enabled = 0 WHERE store = ? AND country = ?"};
            s.bindAll(store, country);
            s.run();
        });
    }

    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    TrackedApp iphone = scenario.ownApp(Store::appStore, "1234567890", "Habits");
    TrackedApp play = scenario.ownApp(Store::googlePlay, "com.habits.app", "Habits");
};

TEST_F(TrackingTheChoice, makesAConceptPerKeywordAPhrasePerMarketAndATrackingPerApp)
{
    // Four entries make two keywords: the second differs from the first only in case, and the last
    // is blank. The first spelling becomes the label, and " sleep " is trimmed.
    const auto made = commit({"Habit Tracker", "habit tracker", " sleep ", "  "});

    std::vector<std::string> labels;
    for (const auto& concept_ : db.concepts())
        labels.push_back(concept_.label);
    EXPECT_THAT(labels, ::testing::UnorderedElementsAre("Habit Tracker", "sleep"));

    // A set, because both keywords have a phrase in each market and would otherwise list it twice.
    // The language depends on the store: Brazil is pt on the App Store and pt-br on Google Play.
    std::set<std::tuple<Store, std::string, std::string, std::optional<std::string>>> markets;
    for (const auto& phrase : db.phrases()) {
        const auto& m = phrase.market;
        markets.emplace(m.store, m.country, m.language, m.storefrontID);
    }
    using M = decltype(markets)::value_type;
    EXPECT_THAT(markets,
                ::testing::UnorderedElementsAre(M{Store::appStore, "us", "en", "143441"},
                                                M{Store::appStore, "br", "pt", "143503"},
                                                M{Store::appStore, "cn", "zh", "143465"},
                                                M{Store::googlePlay, "us", "en", std::nullopt},
                                                M{Store::googlePlay, "br", "pt-br", std::nullopt}));

    ASSERT_EQ(made.size(), 10U);
    EXPECT_EQ(everyTracking().size(), 10U);
    // By keyword, then store, then country.
    const auto phrases = db.phrases();
    const auto phraseOf = [&](const Tracking& tracking) {
        // The result of the search is used without a check, so this holds only while each
        // tracking's phrase is in the list read above.
        return *std::find_if(phrases.begin(), phrases.end(),
                             [&](const Phrase& p) { return p.id == tracking.phraseID; });
    };
    std::vector<std::string> order;
    for (const auto& tracking : made) {
        const auto phrase = phraseOf(tracking);
        EXPECT_EQ(tracking.since, kCommitDay);
        EXPECT_EQ(tracking.appID, phrase.market.store == Store::googlePlay ? play.id : iphone.id);
        order.push_back(phrase.text + "/" + std::string(rawValue(phrase.market.store)) + "/" +
                        phrase.market.country);
    }
    EXPECT_THAT(order, ::testing::ElementsAre(
                           "Habit Tracker/ios/us", "Habit Tracker/ios/br", "Habit Tracker/ios/cn",
                           "Habit Tracker/android/us", "Habit Tracker/android/br", "sleep/ios/us",
                           "sleep/ios/br", "sleep/ios/cn", "sleep/android/us", "sleep/android/br"));
}

TEST_F(TrackingTheChoice, aNewChoiceDeletesOnlyWhatTheEarlierOneMade)
{
    const auto meditation = scenario.phrase("meditation", Market::appStore("us", "en"));
    scenario.track(iphone, meditation, kBefore);

    const auto first = commit({"Habit Tracker", "sleep"});
    ASSERT_EQ(first.size(), 10U);
    // Passing first as the trackings to replace is what lets this call delete the five for Habit
    // Tracker. The meditation tracking isn't in that list and so has to survive.
    const auto second = commit({"sleep"}, first, kCommitDay.adding(1));

    ASSERT_EQ(second.size(), 5U);
    for (const auto& tracking : second)
        EXPECT_EQ(tracking.since, kCommitDay.adding(1)) << "reported as of the new commit";
    const auto left = everyTracking();
    // Five rows for sleep and the earlier one for meditation.
    ASSERT_EQ(left.size(), 6U);
    for (const auto& tracking : left) {
        if (tracking.phraseID == meditation.id) {
            EXPECT_EQ(tracking.since, kBefore);
            continue;
        }
        EXPECT_EQ(tracking.since, kCommitDay) << "a row chosen again keeps its first day";
        // Tracking equality includes the since day. The stored row has the first day and the
        // returned one the new day, so the row is rebuilt with the new day before it is looked up.
        EXPECT_TRUE(std::count(second.begin(), second.end(),
                               Tracking{tracking.appID, tracking.phraseID, kCommitDay.adding(1)}));
    }
    // The dropped keyword's concept and phrases stay.
    EXPECT_EQ(db.concepts().size(), 3U);
    // Two keywords in five markets make 10 phrases, and meditation is the eleventh.
    EXPECT_EQ(db.phrases().size(), 11U);

    // The same choice again changes nothing; no choice removes all it made.
    EXPECT_EQ(commit({"sleep"}, second, kCommitDay.adding(1)), second);
    // The trackings in second carry the later day while their rows kept the first one, and the
    // rows still go, so a row to delete is matched by app and phrase and not by its day.
    EXPECT_TRUE(commit({}, second).empty());
    EXPECT_EQ(everyTracking().size(), 1U);
}

TEST_F(TrackingTheChoice, trackingsFromBeforeAreNeverReportedNorDeletedInAnyMarket)
{
    const auto usSleep = scenario.phrase("sleep", Market::appStore("us", "en"));
    scenario.track(iphone, usSleep, kBefore);
    const auto brSleep = scenario.phrase("sleep", Market::googlePlay("br", "pt-br"));
    scenario.track(play, brSleep, kBefore);
    // Puts one of the two earlier trackings in a market that is switched off. It must still be
    // recognised as earlier, or it would be reported as new and deleted by the next choice.
    disableMarket("android", "br");

    const auto made = commit({"sleep"});
    // Five markets less the two where the app already tracks sleep.
    EXPECT_EQ(made.size(), 3U); // ios br and cn, android us
    for (const auto& tracking : made) {
        EXPECT_NE(tracking.phraseID, usSleep.id);
        EXPECT_NE(tracking.phraseID, brSleep.id);
    }
    EXPECT_TRUE(commit({}, made).empty());
    const auto left = everyTracking();
    EXPECT_EQ(left, (std::vector<Tracking>{{*iphone.id, *usSleep.id, kBefore},
                                           {*play.id, *brSleep.id, kBefore}}));
}

// The two spellings differ in case and in how the accent is written: one composed character
// against a letter followed by a combining accent. They still count as one keyword, labelled with
// the first spelling.
TEST_F(TrackingTheChoice, spellingsOfOneKeywordAndAppsWithoutIdOrStoreGiveOneConceptOrNothing)
{
    // Has no database id, so there is nothing a tracking could refer to.
    TrackedApp unsaved{std::nullopt, Store::iPad, "99", "Unsaved", true, std::nullopt};
    const auto made = OnboardingSetup::track({"caf\u00e9", "CAFE\u0301"}, {"fr"}, {iphone, unsaved},
                                             {}, kCommitDay, db);
    ASSERT_EQ(made.size(), 1U);
    ASSERT_EQ(db.concepts().size(), 1U);
    EXPECT_EQ(db.concepts()[0].label, "caf\u00e9");
    EXPECT_EQ(db.phrases().size(), 1U) << "no iPad or Google Play phrase without an app there";
}

TEST_F(TrackingTheChoice, aFailingWriteLeavesTheDatabaseAsItWas)
{
    const auto first = commit({"sleep"});
    db.write([](Connection& c) {
        // Refuses a new tracking of the Google Play app for a phrase that nothing tracks yet. The
        // phrases of Habit Tracker are all new, so the commit below has to run into it.
        Statement{c, "CREATE TRIGGER refuse_android BEFORE INSERT ON tracking "
                     "WHEN NEW.app_id = (SELECT id FROM app WHERE store = 'android') "
                     "AND NEW.phrase_id NOT IN (SELECT phrase_id FROM tracking) "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"}
            .run();
    });
    const auto before = everyTracking();
    const auto concepts = db.concepts().size();
    // This commit would delete the sleep trackings and add a concept, phrases and App Store rows.
    // The checks after it show that none of this stays once a single insert is refused.
    EXPECT_THROW(commit({"Habit Tracker"}, first), StorageError);
    EXPECT_EQ(everyTracking(), before);
    EXPECT_EQ(db.concepts().size(), concepts);
}

} // namespace
} // namespace tallisk
