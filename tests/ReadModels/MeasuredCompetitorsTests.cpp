/*
 * Checks how competitors are found from the result pages stored for an app's tracked phrases. The
 * fixture creates an app of the user's own; tests track phrases, store pages and readings, then
 * call measured() and look at the list found, its narrower selections and the keyword counts. Each
 * read shows the database as it is at that moment, so a test that changes the data has to read
 * again.
 */
#include "ReadModels/MeasuredCompetitors.h"

#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kMeasuredToday{2026, 4, 8};
const Day kMeasuredYesterday{2026, 4, 7};
// Tracking starts well before both measured days, so phrases are tracked on either of them unless
// a test passes another start.
const Day kMeasuredLongAgo{2026, 1, 1};

// The ids are given in rank order, the first being the top result.
std::vector<SearchEntry> measuredEntries(const std::vector<std::string>& ids)
{
    return testing::pageOf(ids).top;
}

// Keeps the order found, so the comparisons also check the ranking of the competitors.
std::vector<std::string> measuredIDs(const std::vector<FoundCompetitor>& found)
{
    std::vector<std::string> ids;
    for (const auto& competitor : found)
        ids.push_back(competitor.app.storeID);
    return ids;
}

class MeasuredCompetitorsRead : public ::testing::Test {
protected:
    testing::RunKit kit;
    // Made through the kit, so it must stay declared after it.
    TrackedApp own = kit.scenario.ownApp(Store::appStore, "100", "Mine");

    Phrase tracked(std::string_view text, std::string_view country, Day since = kMeasuredLongAgo)
    {
        // The language is "en" whatever the country, so phrases with the same text here differ by
        // country alone.
        const auto phrase = kit.scenario.phrase(text, Market::appStore(country, "en"));
        kit.scenario.track(own, phrase, since);
        return phrase;
    }
    // The sample is either a number, such as 0, or the final marker, so one day can hold several
    // readings of the same phrase. Both ids must be set, because they are dereferenced.
    void reading(const Phrase& phrase, Day day, std::int64_t sample, ObservationStatus status)
    {
        RankObservation observation;
        observation.day = day;
        observation.appID = *own.id;
        observation.phraseID = *phrase.id;
        observation.sample = sample;
        observation.status = std::move(status);
        kit.db.record(observation);
    }
    MeasuredCompetitors measured() const
    {
        return MeasuredCompetitors::measured(kit.db, own, kMeasuredToday);
    }
};

TEST_F(MeasuredCompetitorsRead, usesTodaysResultsElseYesterdays)
{
    const auto notesUS = tracked("notes", "us");
    const auto notesFR = tracked("notes", "fr");
    const auto todo = tracked("todo", "us");
    tracked("stale", "us");
    // Tracking starts tomorrow, so this phrase is left out even though a page is stored for it
    // today: neither "later" nor app 204 may appear in the results.
    const auto later = tracked("later", "us", kMeasuredToday.adding(1));
    kit.db.saveSerp(kMeasuredToday, *notesUS.id, measuredEntries({"201", "100", "202"}));
    // Passed over because today's page exists for the same phrase; 299 would show up in the found
    // list if the two days were merged.
    kit.db.saveSerp(kMeasuredYesterday, *notesUS.id, measuredEntries({"299"}));
    kit.db.saveSerp(kMeasuredToday, *notesFR.id, measuredEntries({"201", "203"}));
    kit.db.saveSerp(kMeasuredYesterday, *todo.id, measuredEntries({"202", "201"}));
    kit.db.saveSerp(kMeasuredToday, *later.id, measuredEntries({"204"}));

    const auto result = measured();
    EXPECT_EQ(result.days, (std::set<Day>{kMeasuredToday, kMeasuredYesterday}));
    EXPECT_EQ(result.finder.keywords(), (std::vector<std::string>{"notes", "stale", "todo"}));
    EXPECT_EQ(result.keywords(), 3);
    EXPECT_EQ(result.searchedKeywords(), 2);
    // 201: notes in two countries and todo; 202: notes and todo; 203: notes in France only.
    EXPECT_EQ(measuredIDs(result.found()), (std::vector<std::string>{"201", "202", "203"}));
    // App 203 turned up in a single search and is dropped here, while 201 and 202 were each found
    // for two keywords.
    EXPECT_EQ(measuredIDs(result.close()), (std::vector<std::string>{"201", "202"}));
    EXPECT_EQ(result.found().front().searches, 3);
    EXPECT_EQ(result.found().front().countries, (std::vector<std::string>{"us", "fr"}));
    ASSERT_TRUE(result.changes);
    EXPECT_EQ(result.changes->store, Store::appStore);
}

TEST_F(MeasuredCompetitorsRead, aCorrectedFinalReadingTalliesNothing)
{
    const auto notes = tracked("notes", "us");
    kit.db.saveSerp(kMeasuredToday, *notes.id, measuredEntries({"201", "100"}));
    reading(notes, kMeasuredToday, 0, ObservationStatus::measured(2));
    // The final reading decides, not the measured sample 0. The store answered for "note", so the
    // page says nothing about "notes" and app 201 is not tallied.
    reading(notes, kMeasuredToday, RankObservation::final, ObservationStatus::corrected("note", 2));

    const auto result = measured();
    EXPECT_TRUE(result.found().empty());
    // The phrase still counts as searched, although its results are not used.
    EXPECT_EQ(result.searchedKeywords(), 1);
    EXPECT_EQ(result.finder.standing(Store::appStore).places.front().place,
              YourPlace::corrected("note"));
}

TEST_F(MeasuredCompetitorsRead, namesComeFromStoredListingsCountryByCountry)
{
    const auto notesUS = tracked("notes", "us");
    const auto notesFR = tracked("notes", "fr");
    std::vector<SearchEntry> nameless{SearchEntry{"201", "", std::nullopt}};
    kit.db.saveSerp(kMeasuredToday, *notesUS.id, nameless);
    kit.db.saveSerp(kMeasuredToday, *notesFR.id, nameless);
    // Both listings share one instant, so recency can't decide between them and the country order
    // does.
    const auto seen = kit.clock.now();
    kit.db.saveStoreApps({StoreApp{Store::appStore, "201", "us", "Notes US", AppFace{}, seen},
                          StoreApp{Store::appStore, "201", "fr", "Notes FR",
                                   AppFace{"https://example.invalid/fr.png", 4.0, 3}, seen}});

    const auto found = measured().found();
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found.front().app.name, "Notes FR"); // "fr" sorts before "us"
    // The icon comes from the same French listing as the name; the American one has none.
    EXPECT_EQ(found.front().app.face.icon, "https://example.invalid/fr.png");
}

TEST_F(MeasuredCompetitorsRead, theUsersOwnAppsOfTheStoreAreTheOnesLeftOut)
{
    const auto notes = tracked("notes", "us");
    kit.db.saveSerp(kMeasuredToday, *notes.id, measuredEntries({"900", "201", "100"}));
    // Saved after the page was stored, which shows that the user's own apps are left out when
    // reading and not when storing.
    kit.scenario.ownApp(Store::appStore, "900", "Also mine");
    EXPECT_EQ(measuredIDs(measured().found()), (std::vector<std::string>{"201"}));

    // Read for a followed competitor, the user's own apps still mark the place.
    const auto rival = kit.scenario.app(Store::appStore, "201", "Rival");
    kit.scenario.track(rival, notes, kMeasuredLongAgo);
    const auto ofRival = MeasuredCompetitors::measured(kit.db, rival, kMeasuredToday);
    // The app being read for stays in its own list, since only the user's own apps are left out.
    EXPECT_EQ(measuredIDs(ofRival.found()), (std::vector<std::string>{"201"}));
    // App 900 is first on the page and 100 is third; the place is that of the user's best one.
    EXPECT_EQ(ofRival.finder.standing(Store::appStore).places.front().place, YourPlace::ranked(1));
}

TEST_F(MeasuredCompetitorsRead, followedCompetitorsStayFoundButAreNotOfferedAgain)
{
    const auto notes = tracked("notes", "us");
    const auto todo = tracked("todo", "us");
    // The same seven apps fill both pages, so none is ahead of the others by the number of
    // searches.
    const std::vector<std::string> seven{"201", "202", "203", "204", "205", "206", "207"};
    kit.db.saveSerp(kMeasuredToday, *notes.id, measuredEntries(seven));
    kit.db.saveSerp(kMeasuredToday, *todo.id, measuredEntries(seven));
    kit.scenario.app(Store::appStore, "202", "Followed");
    // The same id as a result, but in the other store, so 203 doesn't count as followed.
    kit.scenario.app(Store::googlePlay, "203", "Another store");

    const auto result = measured();
    EXPECT_EQ(result.followed, (std::set<std::string>{"202"}));
    EXPECT_EQ(measuredIDs(result.best()),
              (std::vector<std::string>{"201", "202", "203", "204", "205"}));
    // Taken from the five best with the followed 202 removed. App 206 does not move up to fill the
    // gap, so four remain.
    EXPECT_EQ(measuredIDs(result.bestToFollow()),
              (std::vector<std::string>{"201", "203", "204", "205"}));
    // Starts from the seven found instead of the five best, so removing 202 leaves six.
    EXPECT_EQ(result.allToFollow().size(), 6U);
}

TEST_F(MeasuredCompetitorsRead, anAppWithoutKeywordsFindsNothing)
{
    kit.scenario.app(Store::appStore, "202", "Followed");
    const auto result = measured();
    EXPECT_TRUE(result.found().empty());
    EXPECT_TRUE(result.bestToFollow().empty());
    EXPECT_EQ(result.keywords(), 0);
    EXPECT_EQ(result.searchedKeywords(), 0);
    EXPECT_TRUE(result.days.empty());
    // The followed apps and the changes are filled in even when there is no keyword to search.
    EXPECT_EQ(result.followed, (std::set<std::string>{"202"}));
    EXPECT_TRUE(result.changes);
}

} // namespace
} // namespace tallisk
