/*
 * Checks how Rivals::ahead collects, counts and orders the apps listed above the user's app in
 * stored search results, and how Rivals::byCount orders keys by their number. Each database test
 * first stores result pages through searched() and then reads them back through ahead(), so pages
 * must be saved before the call. The day is fixed at 10 March 2026 and passed in, which keeps the
 * results independent of the real date.
 */
#include "Competitors/Rivals.h"

#include "ReadModels/ReadModelSeeds.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kRivalsToday{2026, 3, 10};
// Tracking starts well before the days on which pages are stored here, so a phrase is left out
// only where a test sets a later start or an older page.
const Day kRivalsLongAgo = kRivalsToday.adding(-90);

SearchEntry entry(std::string id, std::string name = {})
{
    // Reads the ID before the next statement moves it away. An empty name counts as none given:
    // entry("R", "") is named "App R", so a test that needs an unnamed result builds SearchEntry
    // itself.
    if (name.empty()) name = "App " + id;
    return SearchEntry{std::move(id), std::move(name), std::nullopt};
}

class AppsAhead : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("100");

    // A keyword tracked in `country` whose stored results on `day` are `results`.
    Phrase searched(std::string_view label, std::string_view country,
                    std::vector<SearchEntry> results, Day day = kRivalsToday)
    {
        const Phrase phrase = seeds.track(app, label, country, kRivalsLongAgo);
        seeds.database.saveSerp(day, *phrase.id, results);
        return phrase;
    }
    std::vector<Rival> ahead(std::int64_t limit = 6)
    {
        return Rivals::ahead(seeds.database, app, kRivalsToday, limit);
    }
};

TEST_F(AppsAhead, countsTheAppsAboveTheUsersAppSkippingTheUsersOwn)
{
    seeds.addApp("900"); // another of the user's apps
    searched("notes", "us", {entry("900"), entry("A"), entry("B"), entry("100"), entry("C")});
    // The user's other app "900" is skipped but keeps its place, so A is at 2 and B at 3, each
    // ahead in one search. C is below "100" and does not count.
    EXPECT_EQ(ahead(), (std::vector{Rival{"A", "App A", std::nullopt, 1, 2, {"us"}},
                                    Rival{"B", "App B", std::nullopt, 1, 3, {"us"}}}));
}

TEST_F(AppsAhead, everyResultCountsWhenTheAppIsNotListed)
{
    // Nothing stored today: yesterday's page stands in.
    searched("notes", "us", {entry("A"), entry("B")}, kRivalsToday.adding(-1));
    EXPECT_EQ(ahead().size(), 2U);

    // Tracked only from tomorrow, or stored two days ago: not counted.
    const Phrase later = seeds.track(app, "later", "us", kRivalsToday.adding(1));
    seeds.database.saveSerp(kRivalsToday, *later.id, {entry("L")});
    // Two days back is too old to replace today's page, so the count stays at 2.
    searched("old", "us", {entry("O")}, kRivalsToday.adding(-2));
    EXPECT_EQ(ahead().size(), 2U);
}

TEST_F(AppsAhead, mostSearchesFirstThenBestPlaceThenNameThenStoreID)
{
    searched("one", "us", {entry("three"), entry("x2", "Same"), entry("best1", "Zed")});
    searched("two", "us", {entry("best3", "Abe"), entry("x1", "Same"), entry("three")});
    searched("three", "us",
             {entry("three"), entry("best1", "Zed"), entry("100"), entry("best3", "Abe")});
    searched("four", "us", {entry("three"), entry("alpha", "Alpha"), entry("100")});
    std::vector<std::string> order;
    for (const auto& rival : ahead())
        order.push_back(rival.storeID);
    // "three" leads in four searches and "best1" in two. The rest lead in one: "best3" at place 1,
    // then "alpha", "x1" and "x2" at place 2, split by name (Alpha before Same) and then by store
    // ID.
    EXPECT_EQ(order, (std::vector<std::string>{"three", "best1", "best3", "alpha", "x1", "x2"}));
}

TEST_F(AppsAhead, limitKeepsTheFirst)
{
    std::vector<SearchEntry> ten;
    for (int index = 0; index < 10; ++index)
        ten.push_back(entry("R" + std::to_string(index)));
    searched("notes", "us", ten);
    EXPECT_EQ(ahead(6).size(), 6U);
    EXPECT_EQ(ahead(6).front().storeID, "R0");
    EXPECT_TRUE(ahead(0).empty());
    EXPECT_TRUE(ahead(-1).empty());

    TrackedApp unsaved = app;
    // An app without a database ID has no tracked phrases to look up, so the answer is empty, not
    // an error.
    unsaved.id.reset();
    EXPECT_TRUE(Rivals::ahead(seeds.database, unsaved, kRivalsToday, 6).empty());
}

TEST_F(AppsAhead, countriesByCountAndTheNameOfTheLeadingCountry)
{
    searched("a", "ch", {entry("R", "Rival CH")});
    searched("b", "de", {entry("R", "Rival DE")});
    searched("c", "at", {entry("R", "Rival AT")});
    searched("d", "de", {entry("R", "")});
    const auto rivals = ahead();
    ASSERT_EQ(rivals.size(), 1U);
    // "de" has two searches; "at" and "ch" have one each and fall back to text order. The four
    // searches add up across countries.
    EXPECT_EQ(rivals[0].countries, (std::vector<std::string>{"de", "at", "ch"}));
    EXPECT_EQ(rivals[0].name, "Rival DE");
    EXPECT_EQ(rivals[0].ahead, 4);
}

TEST_F(AppsAhead, facesAndMissingNamesComeFromTheStoredListing)
{
    // Built without entry() so that the names really are empty.
    searched("notes", "us", {SearchEntry{"L", "", std::nullopt}, SearchEntry{"N", "", {}}});
    const AppFace face{"https://example.test/icon.png", 4.5, 120};
    // The listing is stored for "gb" while the search ran in "us", so a listing from another
    // country still fills in the name and face. N has no listing and shows its store ID as its
    // name.
    seeds.database.saveStoreApps({StoreApp{Store::appStore, "L", "gb", "Listed", face,
                                           kRivalsToday.startDate(Calendar::utc())}});
    const auto rivals = ahead();
    ASSERT_EQ(rivals.size(), 2U);
    EXPECT_EQ(rivals[0].name, "Listed");
    EXPECT_EQ(rivals[0].face, face);
    EXPECT_EQ(rivals[1].name, "N");
    EXPECT_EQ(rivals[1].face, std::nullopt);
}

TEST(RivalsByCount, mostFirstThenKeyOrder)
{
    EXPECT_TRUE(Rivals::byCount({}).empty());
    EXPECT_EQ(Rivals::byCount({{"ch", 1}, {"de", 2}, {"at", 1}}),
              (std::vector<std::string>{"de", "at", "ch"}));
}

} // namespace
} // namespace tallisk
