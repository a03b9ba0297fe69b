/*
 * Checks how competitors are tied to the user's apps by stored result pages, rank readings and
 * recorded links. The fixture fills an in-memory database, each test adds its evidence, and read()
 * works the relations out from the database as it stands, so evidence added between two reads
 * shows in the second. The result gives each own app its competitors, each related competitor one
 * owner, and lists the others as unattached.
 */
#include "Competitors/AppCompetitors.h"

#include "Records/RankObservation.h"
#include "Records/SearchPage.h"
#include "Storage/TalliskDatabase.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Ids = std::set<std::int64_t>;

constexpr Day kAppCompetitorsToday{2026, 6, 30};
const Market kAppCompetitorsUS = Market::appStore("us", "en");

// The user's apps B (the smaller id) and A on the App Store, A's iPad sibling, and competitors.
struct Relations : ::testing::Test {
    // The scenario is built from the database and the apps from the scenario, so these members
    // must keep their order.
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    // B is created before A, so it has the smaller row id although its store id is the larger; the
    // tie in the owner test rests on this.
    TrackedApp appB = scenario.ownApp(Store::appStore, "200", "B");
    TrackedApp appA = scenario.ownApp(Store::appStore, "100", "A");
    TrackedApp rival = scenario.app(Store::appStore, "900", "Rival");
    TrackedApp other = scenario.app(Store::appStore, "901", "Other");
    // Shares store id 900 with the rival but lives on the iPad store, so matching by store id
    // alone would wrongly relate it.
    TrackedApp tablet = scenario.app(Store::iPad, "900", "Rival for iPad");
    TrackedApp idle = scenario.app(Store::appStore, "902", "Idle");

    // A phrase of `own` on whose result page `storeIDs` were seen in the top ten on `day`.
    Phrase seen(const TrackedApp& own, std::string_view text, std::vector<std::string> storeIDs,
                Day day = kAppCompetitorsToday)
    {
        const auto phrase = scenario.phrase(text, kAppCompetitorsUS);
        scenario.track(own, phrase, kAppCompetitorsToday.adding(-200));
        std::vector<SearchEntry> entries;
        for (auto& id : storeIDs)
            entries.push_back({std::move(id), "App", std::nullopt});
        db.saveSerp(day, *phrase.id, entries);
        return phrase;
    }
    void measured(const TrackedApp& app, const Phrase& phrase, std::int64_t rank,
                  std::int64_t sample = RankObservation::final)
    {
        RankObservation observation;
        observation.day = kAppCompetitorsToday.adding(-3);
        observation.appID = *app.id;
        observation.phraseID = *phrase.id;
        observation.sample = sample;
        observation.status = ObservationStatus::measured(rank);
        observation.source = "native";
        db.record(observation);
    }
    AppCompetitors read() const { return AppCompetitors::read(db, kAppCompetitorsToday); }
};

TEST_F(Relations, ownerHasTheMostKeywordsThenTheLinkThenTheSmallerID)
{
    for (const auto* text : {"journal", "diary", "notes"}) {
        seen(appA, std::string(text) + " a", {"900"});
        seen(appB, std::string(text) + " b", {"900"});
    }
    // Three keywords each and no link: the smaller id, B, wins.
    EXPECT_EQ(read().owners.at(*rival.id), *appB.id);
    db.recordCompetitor(*rival.id, *appA.id, kAppCompetitorsToday);
    // The link breaks the tie of 3 to 3.
    EXPECT_EQ(read().owners.at(*rival.id), *appA.id);
    seen(appB, "planner b", {"900"});
    // B now has 4 keywords against 3, which outweighs A's link.
    EXPECT_EQ(read().owners.at(*rival.id), *appB.id);
}

TEST_F(Relations, aLinkAloneRelatesAndUnrelatedCompetitorsStayUnattached)
{
    db.recordCompetitor(*other.id, *appA.id, kAppCompetitorsToday);
    const auto relations = read();
    // An own app without competitors keeps its key, with an empty set.
    EXPECT_EQ(relations.byApp,
              (std::map<std::int64_t, Ids>{{*appB.id, {}}, {*appA.id, {*other.id}}}));
    EXPECT_EQ(relations.owners, (std::map<std::int64_t, std::int64_t>{{*other.id, *appA.id}}));
    EXPECT_EQ(relations.unattached, (Ids{*rival.id, *tablet.id, *idle.id}));
}

TEST_F(Relations, onlyFinalTopTenReadingsOfTheWindowOnTheSameStoreCount)
{
    // Today is itself a day of the window, so window - 1 days back is the oldest day that counts
    // and window days back is the first that does not.
    seen(appA, "edge", {"900"}, kAppCompetitorsToday.adding(-(AppCompetitors::window - 1)));
    seen(appA, "too old", {"901"}, kAppCompetitorsToday.adding(-AppCompetitors::window));
    // The page is empty, so B's relations can come from the readings below alone: rank 11 is one
    // too low, rank 2 is not a final sample, and rank 10 counts.
    auto ranked = seen(appB, "ranked", {});
    measured(other, ranked, 11);
    measured(other, ranked, 2, 0);
    measured(idle, ranked, 10);
    const auto relations = read();
    EXPECT_EQ(relations.byApp.at(*appA.id), Ids{*rival.id});
    EXPECT_EQ(relations.byApp.at(*appB.id), Ids{*idle.id});
    EXPECT_EQ(relations.unattached, (Ids{*other.id, *tablet.id}));
}

TEST_F(Relations, competitorsOfACompetitorAreItsFellowsAcrossTheUsersApps)
{
    seen(appA, "journal", {"900", "901"});
    seen(appB, "diary", {"900", "902"});
    const auto relations = read();
    // The rival belongs to both apps, so it gets the union of {900, 901} and {900, 902} without
    // itself.
    EXPECT_EQ(relations.competitors(rival), (Ids{*other.id, *idle.id}));
    EXPECT_EQ(relations.competitors(appA), (Ids{*rival.id, *other.id}));
    EXPECT_EQ(relations.competitors(TrackedApp{}), Ids{});
    EXPECT_EQ(AppCompetitors::of(appB, db, kAppCompetitorsToday), (Ids{*rival.id, *idle.id}));
    // 901 was seen for A alone, so 902, known through B, is not among its fellows.
    EXPECT_EQ(AppCompetitors::of(other, db, kAppCompetitorsToday), (Ids{*rival.id}));
}

} // namespace
} // namespace tallisk
