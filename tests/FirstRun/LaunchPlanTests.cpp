/*
 * Checks the launch plan of an app that isn't in a store yet. LaunchPlan::steps is tested first on
 * plain values, then LaunchPlan::model on a seeded database, where it gathers keywords, countries,
 * listings and the figures for each keyword. The last test turns the model into the table for
 * export. The fixture's helpers write the rows that the model joins, and plan() reads them afresh,
 * so seed before calling it.
 */
#include "FirstRun/LaunchPlan.h"

#include "Proposals/Proposal.h"
#include "ReadModels/ReadModelSeeds.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using State = LaunchStep::State;

// Keeps just the states, in step order, so that a whole plan can be compared in one line.
std::vector<State> states(const std::vector<LaunchStep>& steps)
{
    std::vector<State> found;
    for (const LaunchStep& step : steps)
        found.push_back(step.state);
    return found;
}

TEST(LaunchPlanSteps, eachStepFromWhatThePlanHolds)
{
    const ProposalLanguage us("us", "en-US");
    const ProposalLanguage fr("fr", "fr-FR");
    const std::vector<LaunchListing> oneOfTwo{{us, true}, {fr, false}};
    // The steps come in the order of the arguments: brief, keywords, listings, link to the store.
    // One written listing of two makes the third step partly done.
    const auto steps = LaunchPlan::steps(std::string("A timer for runners."), 3, oneOfTwo, false);
    EXPECT_EQ(states(steps), (std::vector{State::done, State::done, State::partly, State::toDo}));
    // Counts finished steps only; the partly done one adds nothing.
    EXPECT_EQ(LaunchPlan::done(steps), 2);

    // A brief of blanks counts as none, and an empty list of listings is still to do, not done.
    EXPECT_EQ(states(LaunchPlan::steps(std::string(" \n "), 0, {}, true)),
              (std::vector{State::toDo, State::toDo, State::toDo, State::done}));
    EXPECT_EQ(states(LaunchPlan::steps(std::nullopt, 1, {{us, false}, {fr, false}}, false))[2],
              State::toDo);
    EXPECT_EQ(states(LaunchPlan::steps(std::nullopt, 1, {{us, true}}, false))[2], State::done);
}

class LaunchPlanModelTest : public ::testing::Test {
protected:
    // Declared first, so English is set before the other members are built and until they are
    // gone. The expected table names depend on it.
    const Strings::ScopedLanguage english{UILanguage::en};
    const Day today{2026, 3, 10};
    testing::ReadModelSeeds seeds;
    // Takes the app that upsert returns, since the seeds and the model need its database id.
    TrackedApp app =
        seeds.database.upsert(TrackedApp{std::nullopt, Store::appStore, "draft-abcdefgh",
                                         "Fit Life - Gym Timer", true, std::nullopt});

    Phrase track(std::string_view keyword, std::string_view country)
    {
        return seeds.trackIn(app, keyword, Market::appStore(country, "en"), today);
    }
    void popularity(std::string_view keyword, std::string_view country, std::int64_t value)
    {
        PopularityEstimate estimate;
        estimate.value = value;
        estimate.day = today;
        seeds.database.savePopularityEstimate(estimate, keyword, Store::appStore, country,
                                              today.startDate(Calendar::utc()));
    }
    // Apps 1 to n of a page, with the given rating counts (negative: none known).
    void page(const Phrase& phrase, Day day, const std::vector<std::int64_t>& ratings)
    {
        std::vector<SearchEntry> entries;
        std::vector<StoreApp> apps;
        for (std::size_t i = 0; i < ratings.size(); ++i) {
            const std::string id = "app" + std::to_string(i + 1);
            entries.push_back(SearchEntry{id, id, std::nullopt});
            // A negative number stands for an app whose rating count isn't known, which differs
            // from a known count of 0.
            const auto count = ratings[i] < 0 ? std::nullopt : std::optional(ratings[i]);
            apps.push_back(StoreApp{Store::appStore, id, phrase.market.country, id,
                                    AppFace{std::nullopt, 4.0, count},
                                    day.startDate(Calendar::utc())});
        }
        // Two writes make one page: the search page gives the order of the ids, and the store apps
        // give the rating counts found under the same ids.
        seeds.database.saveSerp(day, *phrase.id, entries);
        seeds.database.saveStoreApps(apps);
    }
    LaunchPlanModel plan() { return LaunchPlan::model(seeds.database, app, today); }
};

// Germany and France tie at popularity 40 and are ordered by country; the US has no popularity and
// comes last.
TEST_F(LaunchPlanModelTest, rowsCountSmallAppsInTheTopTenAndSortByPopularityThenCountry)
{
    const Phrase usTimer = track("timer", "us");
    const Phrase frTimer = track("timer", "fr");
    const Phrase deTimer = track("timer", "de");
    popularity("timer", "fr", 40);
    popularity("timer", "de", 40);
    // Only the first ten results count; the eleventh would be small.
    page(frTimer, today, {99, 100, 5, -1, 2000, 3000, 4000, 5000, 6000, 7000, 1});
    page(deTimer, today.adding(-1), {-1, -1});

    const auto model = plan();
    EXPECT_EQ(model.keywords, 3);
    EXPECT_EQ(model.countries, (std::vector<std::string>{"de", "fr", "us"}));
    ASSERT_EQ(model.rows.size(), 3U);
    EXPECT_EQ(model.rows[0].country, "de");
    EXPECT_EQ(model.rows[1].country, "fr");
    EXPECT_EQ(model.rows[2].country, "us");

    const LaunchKeyword& fr = model.rows[1];
    // Ten results count and the fourth has no known rating, which leaves 9.
    EXPECT_EQ(fr.known, 9);
    // 99 and 5 are below the limit, while 100 is not, so app1 and app3 are the small ones.
    // Changing the limit by one would change this count.
    EXPECT_EQ(fr.smallApps, 2);
    EXPECT_EQ(fr.smallAppIDs, (std::vector<std::string>{"app1", "app3"}));
    ASSERT_TRUE(fr.competition);
    // Yesterday's page stands in for today's; without a known rating there is no count.
    EXPECT_EQ(model.rows[0].known, 0);
    // No count, not 0: with both ratings unknown, the plan can't say that there are no small apps.
    EXPECT_FALSE(model.rows[0].smallApps);
    // The US phrase has no page on either day, so there is nothing to judge the competition by.
    EXPECT_FALSE(model.rows[2].competition);
    EXPECT_EQ(model.rows[2].phraseID, *usTimer.id);
}

TEST_F(LaunchPlanModelTest, listingsBriefAndLinking)
{
    track("timer", "us");
    track("timer", "fr");
    seeds.database.saveBrief(*app.id, "A timer for runners.", today.startDate(Calendar::utc()));
    // A saved proposal for the app in a locale is what marks that listing as written. Only fr-FR
    // gets one, so en-US stays unwritten and the step is partly done.
    Proposal written;
    written.appID = *app.id;
    written.locale = "fr-FR";
    written.country = "fr";
    written.createdAt = today.startDate(Calendar::utc());
    ProposalTable::save(seeds.database, written);

    auto model = plan();
    ASSERT_EQ(model.listings.size(), 2U);
    EXPECT_EQ(model.listings[0].language.locale, "en-US");
    EXPECT_FALSE(model.listings[0].written);
    EXPECT_TRUE(model.listings[1].written);
    EXPECT_FALSE(model.linked());
    EXPECT_EQ(states(model.steps()),
              (std::vector{State::done, State::done, State::partly, State::toDo}));
    // Changes only the model in memory. steps() works from the app's current store id, so the link
    // step turns to done without another read.
    model.app.storeID = "1234567890";
    EXPECT_EQ(model.steps()[3].state, State::done);

    // An app that was never saved has no id to read a plan for, so model throws and doesn't return
    // an empty plan.
    EXPECT_THROW(
        LaunchPlan::model(seeds.database,
                          TrackedApp{std::nullopt, Store::appStore, "x", "X", true, std::nullopt},
                          today),
        StorageError);
}

TEST_F(LaunchPlanModelTest, theExportedTableNamesTheAppShortAndLeavesUnknownCellsEmpty)
{
    const Phrase us = track("=timer", "us");
    track("timer", "fr");
    popularity("=timer", "us", 55);
    page(us, today, {10, 20, 30, 40, 50});
    const DataTable table = DataTables::launchPlan(plan());
    // The name is cut before the dash: Fit Life - Gym Timer becomes Fit Life.
    EXPECT_EQ(table.name, "Fit Life · Launch Plan · 2026-03-10");
    EXPECT_EQ(table.columns.size(), 5U);
    ASSERT_EQ(table.rows.size(), 2U);
    // The last cell is 5 because all five rating counts, 10 to 50, are below 100. The keyword is
    // still unchanged here; only the CSV text alters it.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"=timer", "US", "55", "29", "5"}));
    // No popularity and no page were saved for France, so its figures are empty and not 0.
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"timer", "FR", "", "", ""}));
    // The table writer keeps a keyword from becoming a spreadsheet formula.
    EXPECT_EQ(table.csv(".").find("\n=timer"), std::string::npos);

    LaunchPlanModel labelled = plan();
    // A label set by the user wins over the shortened store name.
    labelled.app.label = "Runner";
    EXPECT_TRUE(DataTables::launchPlan(labelled).name.starts_with("Runner · "));
}

} // namespace
} // namespace tallisk
