/*
 * Feeds scripted search answers to a finder and checks what it makes of them: a tally for each
 * competitor, the user's own place for each keyword, and the selections drawn from both. A finder
 * is built from the keywords and the user's apps, add() takes one answer with the search it
 * belongs to, and the queries read what has gathered so far. Names, ratings and subtitles can be
 * filled in later through name() and describe(). The order of add() calls matters where two
 * readings are equal, as the first one stays.
 */
#include "Competitors/CompetitorFinder.h"

#include "Support/RunKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Pages below contain its store id 100 where the user is ranked and leave it out where the user is
// absent.
const TrackedApp kFinderOwnApp{1, Store::appStore, "100", "Mine", true, std::nullopt};

CompetitorSearch finderSearch(std::string keyword, std::string_view country,
                              Store store = Store::appStore)
{
    return CompetitorSearch{std::move(keyword), Market::on(store, country, "en")};
}

// The order of the ids is the order of the ranks, starting at 1.
SearchResult finderPage(const std::vector<std::string>& ids)
{
    return SearchResult::page(testing::pageOf(ids), std::nullopt, std::nullopt);
}

std::vector<std::string> finderIDs(const std::vector<FoundCompetitor>& found)
{
    std::vector<std::string> ids;
    for (const auto& competitor : found)
        ids.push_back(competitor.app.storeID);
    return ids;
}

// A day of first-run answers on the App Store: three keywords in two countries, the user's app
// "100" placed differently in each, one failed search, one corrected one, and app "206" listed
// without a name.
CompetitorFinder scriptedFinderDay()
{
    // The order of the keywords given here is the order in which standing() lists its places.
    CompetitorFinder finder({"notes", "todo", "memo"}, {kFinderOwnApp});
    finder.add(finderPage({"201", "202", "100", "203"}), finderSearch("notes", "us"));
    finder.add(finderPage({"202", "203", "204", "100"}), finderSearch("todo", "us"));
    finder.add(finderPage({"100", "201", "205"}), finderSearch("memo", "fr"));
    finder.add(SearchResult::failed(FailureReason::transient), finderSearch("todo", "fr"));
    auto corrected = testing::pageOf({"207", "208"});
    corrected.spellCorrection = "memos";
    finder.add(SearchResult::page(corrected, std::nullopt, std::nullopt),
               finderSearch("memo", "us"));
    auto nameless = testing::pageOf({"206", "201"});
    // Takes the entry of 206 out of the named list while the page still places it first, so it is
    // tallied without a name and 201 stays second.
    nameless.top.erase(nameless.top.begin());
    finder.add(SearchResult::page(nameless, std::nullopt, std::nullopt),
               finderSearch("notes", "fr"));
    return finder;
}

TEST(CompetitorFinder, talliesADayOfAnswersPerStore)
{
    const auto finder = scriptedFinderDay();
    // Six answers were added. The corrected page counts as answered although nothing on it is
    // tallied; the failed search is the one left unanswered.
    EXPECT_EQ(finder.answered(), 5);
    EXPECT_EQ(finder.unanswered(), 1);
    EXPECT_EQ(finder.searchedKeywords(Store::appStore), 3);
    EXPECT_EQ(finder.searchedKeywords(Store::googlePlay), 0);
    EXPECT_TRUE(finder.all(Store::googlePlay).empty());

    // Met on notes (us 1st, fr 2nd) and memo (fr 2nd); ahead only on notes. The French notes
    // search, where the user's app is absent, shows it furthest ahead.
    const auto all = finder.all(Store::appStore);
    // 202, 201 and 203 met two keywords, the others one. 202 stands before 201 in spite of fewer
    // searches, 2 against 3, as it is ahead of the user on two keywords and 201 on one. 206, 1st
    // on its page, comes before 204 and 205, both 3rd.
    ASSERT_EQ(finderIDs(all), (std::vector<std::string>{"202", "201", "203", "206", "204", "205"}));
    // absent(2) holds the length of the page on which the user was missing. It beats the American
    // notes page, where 201 was 1st and the user 3rd.
    EXPECT_EQ(all[1],
              (FoundCompetitor{FoundApp{Store::appStore, "201", "App 201", std::nullopt, {}},
                               {"notes", "memo"},
                               {"notes"},
                               3,
                               BestPlace{1, "notes", "us"},
                               {"fr", "us"},
                               Lead{"notes", "fr", 2, YourPlace::absent(2)}}));
    EXPECT_EQ(all[0].id(), "ios:202");
    EXPECT_EQ(all[0].best, (BestPlace{1, "todo", "us"}));
    EXPECT_EQ(all[0].lead, (Lead{"todo", "us", 1, YourPlace::ranked(4)}));
    EXPECT_EQ(all[5].lead, std::nullopt); // 205 only ever stood below the user's app
    EXPECT_EQ(finder.tallies().at(Store::appStore).count("207"), 0U); // corrected: nothing tallied

    const auto standing = finder.standing(Store::appStore);
    EXPECT_EQ(standing.places, (std::vector<KeywordPlace>{{"notes", YourPlace::ranked(3), "us"},
                                                          {"todo", YourPlace::ranked(4), "us"},
                                                          {"memo", YourPlace::ranked(1), "fr"}}));
    EXPECT_EQ(standing.topTen(), 3);
    // places() keeps the reading of each country, including the corrected one that standing()
    // passed over.
    EXPECT_EQ(finder.places().at(Store::appStore).at("memo").at("us"),
              YourPlace::corrected("memos"));
}

TEST(CompetitorFinder, selectionsOfADay)
{
    auto finder = scriptedFinderDay();
    const auto store = Store::appStore;
    // 206 is left out while it has no name.
    EXPECT_EQ(finderIDs(finder.ranked(store)),
              (std::vector<std::string>{"202", "201", "203", "204", "205"}));
    // Close competitors met at least two keywords, which drops 204 and 205 with one each.
    EXPECT_EQ(finderIDs(finder.close(store)), (std::vector<std::string>{"202", "201", "203"}));
    EXPECT_EQ(finderIDs(finder.best(store, 2)), (std::vector<std::string>{"202", "201"}));
    EXPECT_EQ(finderIDs(finder.preselected(store)),
              (std::vector<std::string>{"202", "201", "203"}));
    // 205 is ahead of the user nowhere and still appears, in last place: this selection orders
    // without filtering by lead.
    EXPECT_EQ(finderIDs(finder.aheadOfYou(store)),
              (std::vector<std::string>{"202", "201", "203", "204", "205"}));
    EXPECT_EQ(finderIDs(finder.aheadPicks(store, CompetitorFinder::cap)),
              (std::vector<std::string>{"202"}));
    // The number limits how far down the full order to look: 206 is fourth, so 4 reaches it and 3
    // does not.
    EXPECT_EQ(finder.unnamed(store, 4), (std::vector<std::string>{"206"}));
    EXPECT_TRUE(finder.unnamed(store, 3).empty());

    // A reading without a name fills nothing; one with a name fills name and face.
    LookupReading blank;
    blank.icon = "https://example.invalid/blank.png";
    finder.name({{"206", blank}}, store);
    EXPECT_EQ(finder.unnamed(store, 4), (std::vector<std::string>{"206"}));
    LookupReading six;
    six.name = "Six";
    six.rating = 4.5;
    // 999 was never met in a search, so its reading must not create a tally.
    finder.name({{"206", six}, {"999", six}}, store);
    EXPECT_TRUE(finder.unnamed(store, 6).empty());
    // With a name, 206 enters at the place it already held in the full order.
    EXPECT_EQ(finderIDs(finder.ranked(store)),
              (std::vector<std::string>{"202", "201", "203", "206", "204", "205"}));
    EXPECT_EQ(finder.all(store)[3].app.face.rating, 4.5);
    EXPECT_EQ(finder.tallies().at(store).count("999"), 0U);
}

TEST(CompetitorFinder, oneKeywordIsEnoughForAFinderOfOneKeyword)
{
    // The repeated "a" is dropped, which leaves two keywords, so one met keyword is not enough to
    // be close.
    CompetitorFinder repeated({"a", "b", "a"}, {kFinderOwnApp});
    EXPECT_EQ(repeated.keywords(), (std::vector<std::string>{"a", "b"}));
    repeated.add(finderPage({"201"}), finderSearch("a", "us"));
    EXPECT_TRUE(repeated.close(Store::appStore).empty());

    CompetitorFinder single({"a"}, {kFinderOwnApp});
    single.add(finderPage({"201"}), finderSearch("a", "us"));
    // With a single keyword nobody could meet two, so the requirement drops to one, for close()
    // and for aheadPicks() alike.
    EXPECT_EQ(finderIDs(single.close(Store::appStore)), (std::vector<std::string>{"201"}));
    EXPECT_EQ(finderIDs(single.aheadPicks(Store::appStore, 5)), (std::vector<std::string>{"201"}));
}

TEST(CompetitorFinder, leadsKeepTheWidestGapThenTheHigherPlaceThenTheFirst)
{
    CompetitorFinder finder({"k1", "k2", "k3", "k4"}, {kFinderOwnApp});
    // 201: 1st above the user's 4th (gap 3), then 3rd above the user's 9th (gap 6).
    finder.add(finderPage({"201", "901", "902", "100"}), finderSearch("k1", "us"));
    finder.add(finderPage({"901", "902", "201", "903", "904", "905", "906", "907", "100"}),
               finderSearch("k2", "us"));
    // The gap of 6 replaces the gap of 3 although 201 stood lower on that page, 3rd instead of
    // 1st.
    EXPECT_EQ(finder.all(Store::appStore).front().lead,
              (Lead{"k2", "us", 3, YourPlace::ranked(9)}));

    // 301: gap 2 at 3rd, then gap 2 at 1st (the higher place wins), then gap 2 at 1st elsewhere.
    finder.add(finderPage({"901", "902", "301", "903", "100"}), finderSearch("k3", "us"));
    finder.add(finderPage({"301", "901", "100"}), finderSearch("k3", "fr"));
    finder.add(finderPage({"301", "901", "100"}), finderSearch("k4", "gb"));
    // The reading for k4 equals the one for k3 in France, in gap and in place, so it does not
    // replace it.
    EXPECT_EQ(finder.tallies().at(Store::appStore).at("301").lead,
              (Lead{"k3", "fr", 1, YourPlace::ranked(3)}));
}

TEST(CompetitorFinder, anAbsentUserIsNeverReplacedByARankedOne)
{
    CompetitorFinder finder({"k1", "k2"}, {kFinderOwnApp});
    std::vector<std::string> thirty;
    for (int id = 201; id <= 230; ++id)
        thirty.push_back(std::to_string(id));
    // The user is missing from all thirty results, which gives absent(30) and counts as further
    // behind than any rank.
    finder.add(finderPage(thirty), finderSearch("k1", "us"));
    std::vector<std::string> ranked(thirty.begin(), thirty.begin() + 20);
    ranked.push_back("100");
    // The user is 21st here, a gap of 20 for the app in 1st place, and still the lead from k1 must
    // stay.
    finder.add(finderPage(ranked), finderSearch("k2", "us"));

    const auto all = finder.all(Store::appStore);
    ASSERT_EQ(all.size(), 10U); // only the first ten of each page
    // Each app has the same rank on both pages, so its best rank is also its rank on the k1 page.
    for (const auto& competitor : all)
        EXPECT_EQ(competitor.lead, (Lead{"k1", "us", competitor.best.rank, YourPlace::absent(30)}));
}

TEST(CompetitorFinder, ownAppsAndIdsOfAnotherFormKeepTheirPlacesWithoutBeingTallied)
{
    const TrackedApp secondOwn{2, Store::appStore, "900", "Also mine", true, std::nullopt};
    CompetitorFinder finder({"k"}, {kFinderOwnApp, secondOwn});
    finder.add(finderPage({"201", "900", "not-an-id", "100", "202"}), finderSearch("k", "us"));

    // Own apps stand 2nd and 4th; the better one is the user's place.
    EXPECT_EQ(finder.places().at(Store::appStore).at("k").at("us"), YourPlace::ranked(2));
    const auto all = finder.all(Store::appStore);
    EXPECT_EQ(finderIDs(all), (std::vector<std::string>{"201", "202"}));
    // 202 is the second competitor tallied but keeps rank 5, as own apps and the malformed id
    // still take up places on the page.
    EXPECT_EQ(all[1].best.rank, 5);
    // Rank 5 is below the user's best place, 2, so there is no keyword on which it is ahead.
    EXPECT_TRUE(all[1].ahead.empty());
}

TEST(CompetitorFinder, firstBestPlaceStaysAndNamesAreNotOverwritten)
{
    CompetitorFinder finder({"k"}, {kFinderOwnApp});
    auto french = testing::pageOf({"201"});
    // The spaces and the line break are trimmed, which leaves "Plans".
    french.top[0].subtitle = "  Plans\n";
    french.faces["201"] = AppFace{"https://example.invalid/a.png", 4.0, 10};
    finder.add(SearchResult::page(french, std::nullopt, std::nullopt), finderSearch("k", "fr"));
    auto american = testing::pageOf({"201"});
    american.top[0].name = "Other";
    american.faces["201"] = AppFace{"https://example.invalid/b.png", 2.0, 1};
    finder.add(SearchResult::page(american, std::nullopt, std::nullopt), finderSearch("k", "us"));
    StoreApp stored{Store::appStore, "201", "us", "Stored", AppFace{}, {}};
    // The name and face are already known from the French page, so the stored app changes neither.
    finder.describe({{"201", stored}}, Store::appStore);

    const auto found = finder.all(Store::appStore).front();
    EXPECT_EQ(found.app, (FoundApp{Store::appStore, "201", "App 201", "Plans",
                                   AppFace{"https://example.invalid/a.png", 4.0, 10}}));
    // Both pages show 201 in 1st place, and an equal place does not replace the earlier one.
    EXPECT_EQ(found.best, (BestPlace{1, "k", "fr"}));
    // The list is sorted and does not follow the order of adding: the scripted day adds us before
    // fr and also reads fr, us.
    EXPECT_EQ(found.countries, (std::vector<std::string>{"fr", "us"}));
    EXPECT_EQ(found.searches, 2);
}

TEST(CompetitorFinder, standingKeepsTheBestReadingWhateverTheCountryOrder)
{
    CompetitorFinder finder({"k", "never"}, {kFinderOwnApp});
    // The repeated id merely fills the page: the user is absent from 25 results here and 12th on
    // the French page, and the later rank has to replace the absence.
    std::vector<std::string> long25(25, "201");
    finder.add(finderPage(long25), finderSearch("k", "us"));
    std::vector<std::string> placed(11, "202");
    placed.push_back("100");
    finder.add(finderPage(placed), finderSearch("k", "fr"));

    const auto standing = finder.standing(Store::appStore);
    // A keyword that was never searched still gets its row, with neither place nor country, and is
    // not counted by searched().
    EXPECT_EQ(standing.places, (std::vector<KeywordPlace>{{"k", YourPlace::ranked(12), "fr"},
                                                          {"never", std::nullopt, std::nullopt}}));
    EXPECT_EQ(standing.searched(), 1);
    EXPECT_EQ(standing.ranked(), 1);
    // The 12th place counts as ranked but lies outside the top ten.
    EXPECT_EQ(standing.topTen(), 0);
}

TEST(CompetitorFinder, plansSearchesStoreByStoreWhereAMarketExists)
{
    const auto planned = CompetitorFinder::searches({"notes", "todo"}, {"us", "zz", "cn"},
                                                    {Store::appStore, Store::googlePlay});
    std::vector<std::string> keys;
    for (const auto& search : planned)
        keys.push_back(search.key());
    // The order is store, then country, then keyword. zz has no market on either store and cn none
    // on Google Play, so those pairs are skipped without an error.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"ios:us:notes", "ios:us:todo", "ios:cn:notes",
                                        "ios:cn:todo", "android:us:notes", "android:us:todo"}));
    EXPECT_EQ(planned.front().market.storefrontID, "143441");

    EXPECT_EQ(CompetitorFinder::searchedCountries({"fr", "us"}),
              (std::vector<std::string>{"fr", "us"}));
    // The first three countries are taken in the order given, so "it" is dropped.
    EXPECT_EQ(CompetitorFinder::searchedCountries({"fr", "us", "de", "it"}),
              (std::vector<std::string>{"fr", "us", "de"}));
}

TEST(CompetitorFinder, namesCompareByScalarValueAfterComposition)
{
    // Nothing but the id and the name is set, so the two sides of a comparison tie on every count
    // and the name has to decide.
    const auto named = [](std::string id, std::string name) {
        FoundCompetitor competitor;
        competitor.app =
            FoundApp{Store::appStore, std::move(id), std::move(name), std::nullopt, {}};
        return competitor;
    };
    const auto composedName = named("2", "\xC3\xA9");
    const auto decomposedName = named("1", "e\xCC\x81");
    const auto upper = named("3", "Z");
    // Canonically equal names fall back on the store id; capitals sort before small letters.
    EXPECT_TRUE(CompetitorFinder::comesUpMore(decomposedName, composedName));
    // Z is U+005A and the composed letter U+00E9, so the capital comes first.
    EXPECT_TRUE(CompetitorFinder::comesUpMore(upper, composedName));
}

} // namespace
} // namespace tallisk
