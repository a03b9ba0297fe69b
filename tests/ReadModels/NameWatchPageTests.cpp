/*
 * Checks how the detail of a watched name becomes a page of texts, result strips and rank charts,
 * and how store links are built. The helpers make a detail with one country and fourteen days of
 * standings; one test uses it as it is, and another changes it to reach the edge cases. Runs are
 * ranges of day indexes whose end is not included, so {1, 9} covers indexes 1 to 8.
 */
#include "ReadModels/NameWatchPage.h"

#include "Strings/Language.h"
#include "Strings/NameWatchDetail.h"
#include "Records/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Standing = NameWatchDetail::Standing;
using DayRun = NameWatchPage::Run;

constexpr Day kWatchToday{2026, 3, 2};

// The ratings come last here but fourth in the result, so callers without a count can leave them
// out; the card then shows the text for no ratings.
NameWatchDetail::Result result(int rank, std::string storeID, bool isYou = false,
                               bool isNewcomer = false,
                               std::optional<std::int64_t> ratings = std::nullopt)
{
    return {rank, storeID, "App " + storeID, ratings, isYou, isNewcomer};
}

// Fourteen days: the user's app first every day; the newcomer 4th from the 10th day on.
std::vector<NameWatchDetail::Point> watchDays(bool yoursOut)
{
    std::vector<NameWatchDetail::Point> days;
    for (int i = 0; i < 14; ++i) {
        // Oldest day first: index 0 is 17 February and index 13 is today, 2 March.
        const Day day = kWatchToday.adding(i - 13, Calendar::utc());
        // Index 9 is 26 February, the same day that watchDetail() gives as newSince. The two must
        // move together, or the first-seen mark would no longer fall on a ranked day.
        const Standing theirs = i >= 9 ? Standing::at(4) : Standing::notInTop();
        // Takes the user's app out of the top on index 2 alone, enough for the chart to need a
        // lane for it.
        const Standing yours = yoursOut && i == 2 ? Standing::notInTop() : Standing::at(1);
        // The first day is unsearched for the other app only, so its time out of the top starts at
        // index 1 and not 0.
        days.push_back({day, yours, i == 0 ? Standing::notSearched() : theirs});
    }
    return days;
}

NameWatchDetail watchDetail(Store store, std::string country = "fr")
{
    NameWatchDetail detail;
    detail.app = TrackedApp{1,        store, store == Store::googlePlay ? "com.habits" : "100",
                            "Habits", true,  std::nullopt};
    detail.storeID = store == Store::googlePlay ? "com.rival.app" : "900";
    detail.name = "Rival";
    detail.today = kWatchToday;
    NameWatchDetail::Country place;
    place.market = "ios:" + country;
    place.country = country;
    place.term = "habits";
    place.searchedOn = kWatchToday;
    // Ranks 1, 2 and 4: the results need not be consecutive. The last one is the watched app,
    // marked as the newcomer.
    place.results = {result(1, "100", true, false, 5400), result(2, "800"),
                     result(4, detail.storeID, false, true)};
    place.newSince = kWatchToday.adding(-4, Calendar::utc());
    place.days = watchDays(false);
    // Copies the country, so later changes must go through detail.countries and not through place.
    detail.countries = {place};
    return detail;
}

TEST(NameWatchPage, runsSplitOnEveryOtherStanding)
{
    const std::vector<Standing> row{Standing::notInTop(),    Standing::notInTop(),
                                    Standing::at(3),         Standing::notInTop(),
                                    Standing::notSearched(), Standing::notInTop()};
    // Index 4 was not searched and index 2 has a rank; each ends a run, so the days out of the top
    // give three runs instead of one.
    EXPECT_EQ(NameWatchPage::out(row), (std::vector<DayRun>{{0, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(NameWatchPage::lines(row), (std::vector<DayRun>{{2, 3}}));
    EXPECT_TRUE(NameWatchPage::out({}).empty());
}

TEST(NameWatchPage, buildsTheTextsStripsAndChartsOfADetail)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto page = NameWatchPage::make(watchDetail(Store::appStore), std::nullopt);
    EXPECT_EQ(page.title, "Rival now shows up when people search “habits”");
    EXPECT_EQ(page.theirName, "Rival");
    EXPECT_EQ(page.yourName, "Habits");
    EXPECT_EQ(page.listing, "https://apps.apple.com/fr/app/id900");
    // There is no alert in this detail, so there is nothing to dismiss and nothing to say about
    // having told anyone.
    EXPECT_EQ(page.dismiss, std::nullopt);
    EXPECT_EQ(page.told, std::nullopt);
    EXPECT_EQ(page.empty, std::nullopt);

    ASSERT_EQ(page.strips.size(), 1u);
    const auto& strip = page.strips[0];
    // The market and the searched term joined by a bar.
    EXPECT_EQ(strip.id, "ios:fr|habits");
    EXPECT_EQ(strip.absent, std::nullopt);
    ASSERT_EQ(strip.cards.size(), 3u);
    EXPECT_EQ(strip.cards[0].tag, std::string(Strings::NameWatchDetail::you()));
    EXPECT_EQ(strip.cards[1].ratings, std::string(Strings::NameWatchDetail::noRatings()));
    EXPECT_EQ(strip.cards[2].tag, Strings::NameWatchDetail::newSince(Day{2026, 2, 26}));
    // Rank 4 is not marked as beyond; the next test has rank 7, which is.
    EXPECT_FALSE(strip.cards[2].beyond);

    ASSERT_EQ(page.charts.size(), 1u);
    const auto& chart = page.charts[0];
    EXPECT_FALSE(chart.yoursOut);
    // The user's app was in the top on each day, so only the other app gets a lane.
    ASSERT_EQ(chart.lanes.size(), 1u);
    // Index 0 was not searched and the app enters at index 9, which leaves indexes 1 to 8.
    EXPECT_EQ(chart.lanes[0].out, (std::vector<DayRun>{{1, 9}}));
    EXPECT_TRUE(chart.unsearched);
    ASSERT_TRUE(chart.firstSeen);
    EXPECT_EQ(chart.firstSeen->index, 9u);
    EXPECT_EQ(chart.firstSeen->rank, 4);
    EXPECT_EQ(chart.start, "17 Feb");
    EXPECT_EQ(chart.end, "2 Mar");
}

TEST(NameWatchPage, edgesOfTheDetail)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto detail = watchDetail(Store::googlePlay);
    // Without a name, the store id takes its place in the texts below.
    detail.name.reset();
    // Refers to an element of the vector, so it must not be used once countries is cleared further
    // down.
    auto& place = detail.countries[0];
    // The user's own app is flagged as both "you" and newcomer, and the "you" tag is the one
    // shown.
    place.results = {result(1, "com.habits", true, true), result(7, "com.other")};
    place.days = watchDays(true);
    // 31 January, before the first of the fourteen days, so the chart has no day on which to mark
    // a first sighting.
    place.newSince = kWatchToday.adding(-30, Calendar::utc());
    detail.alert = Alert{3,
                         kWatchToday,
                         AlertKind::anotherAppOnName,
                         "android:com.habits|x",
                         "Rival is on your name.",
                         {},
                         true};
    const auto page = NameWatchPage::make(detail, "hooks.slack.com");
    EXPECT_EQ(page.theirName, "com.rival.app");
    EXPECT_EQ(page.follow, Strings::NameWatchDetail::follow("com.rival.app"));
    ASSERT_TRUE(page.listing);
    // The country is stored as "fr" but goes into the Google Play link in capitals.
    EXPECT_EQ(page.listing->substr(page.listing->size() - 6), "&gl=FR");
    EXPECT_EQ(page.strips[0].cards[0].tag, std::string(Strings::NameWatchDetail::you()));
    EXPECT_TRUE(page.strips[0].cards[1].beyond);
    EXPECT_EQ(page.strips[0].absent, std::nullopt); // the user's own card is the newcomer here
    EXPECT_TRUE(page.charts[0].yoursOut);
    ASSERT_EQ(page.charts[0].lanes.size(), 2u);
    EXPECT_EQ(page.charts[0].lanes[1].name, "Habits");
    EXPECT_EQ(page.charts[0].firstSeen, std::nullopt);
    EXPECT_EQ(page.told, Strings::NameWatchDetail::told(true, "hooks.slack.com"));
    EXPECT_EQ(page.dismiss, std::string(Strings::NameWatchDetail::dismiss()));

    // With no country left there is no search term for the title, and the link falls back to the
    // United States.
    detail.countries.clear();
    const auto nothing = NameWatchPage::make(detail, std::nullopt);
    EXPECT_TRUE(nothing.strips.empty());
    EXPECT_EQ(nothing.empty, std::string(Strings::NameWatchDetail::nothingKept()));
    EXPECT_EQ(nothing.title, Strings::NameWatchDetail::title("com.rival.app", std::nullopt));
    EXPECT_EQ(nothing.listing, "https://play.google.com/store/apps/details?id=com.rival.app&gl=US");
}

TEST(NameWatchPage, aStoreLinkIsMadeOnlyOfSafeParts)
{
    EXPECT_EQ(NameWatchPage::listingLink(Store::mac, "900", "us"),
              "https://apps.apple.com/us/app/id900");
    // A part with unexpected characters gives no link at all, rather than an escaped or shortened
    // one. Here the id may not hold a slash, nor may the country on the next line.
    EXPECT_EQ(NameWatchPage::listingLink(Store::appStore, "900/../x", "us"), std::nullopt);
    EXPECT_EQ(NameWatchPage::listingLink(Store::appStore, "900", "u/"), std::nullopt);
    // An ampersand would start another parameter in the query, so this id is refused as well.
    EXPECT_EQ(NameWatchPage::listingLink(Store::googlePlay, "com.a&b=c", "fr"), std::nullopt);
    EXPECT_EQ(NameWatchPage::listingLink(Store::googlePlay, "", "fr"), std::nullopt);
}

} // namespace
} // namespace tallisk
