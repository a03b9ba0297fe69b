/*
 * Checks the app search of the onboarding: how one store's search result becomes a list of apps to
 * pick from, and which stores and countries a typed name is searched in. The first tests hand a
 * ready SearchResult to OnboardingSetup::answer; the next ones run findApps against a scripted
 * search service and read back the calls it received. The last two cover the identity of a found
 * app and the trimming of text.
 */
#include "FirstRun/AppSearch.h"

#include "Support/RunKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

// A page of `ids` whose listed entries are `top`, with a face for the first id only.
SearchResult searchAnswerPage(std::vector<std::string> ids, std::vector<SearchEntry> top,
                              std::optional<std::string> correction = std::nullopt)
{
    SearchPage page;
    page.ids = std::move(ids);
    page.top = std::move(top);
    page.spellCorrection = std::move(correction);
    // Reads page.ids because the parameter ids has already been moved from. The check keeps
    // front() off an empty vector, so a page without ids can be built too.
    if (!page.ids.empty()) page.faces[page.ids.front()] = AppFace{"https://icon", 4.5, 120};
    return SearchResult::page(std::move(page), std::nullopt, std::nullopt);
}

// Of the ids 1 to 7, 2 has no entry and 3 has an empty name, so both are passed over. 1, 4, 5 and
// 6 fill the four places, and 7 is left out although it has a name.
TEST(FoundAppsOfAnAnswer, keepTheFirstFourRankedAppsThatHaveANamedEntry)
{
    const auto answer =
        OnboardingSetup::answer(searchAnswerPage({"1", "2", "3", "4", "5", "6", "7"},
                                                 {{"1", "  One  ", std::string("  Daily notes \n")},
                                                  {"3", "", std::nullopt},
                                                  {"4", "Four", std::string(" \n ")},
                                                  {"5", "Five", std::nullopt},
                                                  {"6", "Six", std::nullopt},
                                                  {"7", "Seven", std::nullopt}},
                                                 "notes"),
                                Store::googlePlay);

    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.correctedTo, "notes");
    // The name keeps its blanks, while the subtitle is trimmed and a blank one becomes none. Only
    // app 1 has a face on the page; the others get a default AppFace.
    const std::vector<FoundApp> expected{
        {Store::googlePlay, "1", "  One  ", std::string("Daily notes"),
         AppFace{"https://icon", 4.5, 120}},
        {Store::googlePlay, "4", "Four", std::nullopt, AppFace{}},
        {Store::googlePlay, "5", "Five", std::nullopt, AppFace{}},
        {Store::googlePlay, "6", "Six", std::nullopt, AppFace{}},
    };
    EXPECT_EQ(answer.apps, expected);
    EXPECT_EQ(referenceOf(expected[0]), AppReference::googlePlay("1"));
}

TEST(FoundAppsOfAnAnswer, aFailedOrOfflineSearchIsNoAnswer)
{
    EXPECT_EQ(
        OnboardingSetup::answer(SearchResult::failed(FailureReason::blocked), Store::appStore),
        StoreAnswer::noAnswer());
    EXPECT_EQ(OnboardingSetup::answer(SearchResult::offline(), Store::appStore),
              StoreAnswer::noAnswer());
}

TEST(FindingAppsByName, searchesBothStoresInTheCountrysMarkets)
{
    testing::ScriptedSearchService search;
    // Scripted under the trimmed name and the lower-case country, although findApps is given "
    // puddle\n" and "FR", so the App Store answer is found only if both are normalised first.
    search.script(Store::appStore, "puddle", "fr",
                  {searchAnswerPage({"11"}, {{"11", "Puddle", std::nullopt}})});
    search.script(Store::googlePlay, "puddle", "fr",
                  {SearchResult::failed(FailureReason::transient)});

    const auto found = OnboardingSetup::findApps(" puddle\n", "FR", search);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.at(Store::appStore).apps.at(0).storeID, "11");
    // One store's failure stays its own: the key is still in the map, with no answer, beside the
    // App Store's result.
    EXPECT_EQ(found.at(Store::googlePlay), StoreAnswer::noAnswer());
    EXPECT_EQ(search.calls().size(), 2u);
}

TEST(FindingAppsByName, searchesGooglePlayInTheUSWhereItHasNoMarket)
{
    testing::ScriptedSearchService search;
    const auto found = OnboardingSetup::findApps("puddle", "cn", search);
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::pair<Store, std::string>> asked;
    for (const auto& call : search.calls())
        asked.emplace_back(call.store, call.country);
    // Compared in any order, so the test doesn't fix which store is asked first.
    EXPECT_THAT(asked, ::testing::UnorderedElementsAre(std::pair(Store::appStore, "cn"),
                                                       std::pair(Store::googlePlay, "us")));
}

TEST(FindingAppsByName, aBlankNameOrACountryWithoutStorefrontSearchesNothing)
{
    testing::ScriptedSearchService search;
    EXPECT_TRUE(OnboardingSetup::findApps(" \n\t", "us", search).empty());
    EXPECT_TRUE(OnboardingSetup::findApps("puddle", "zz", search).empty());
    EXPECT_TRUE(search.calls().empty());
}

// Equality takes in the face, so a new rating makes the app unequal, but id() has to stay the same
// for it to be known as the same app.
TEST(FoundApps, differingOnlyByRatingAreUnequalButShareTheirId)
{
    const FoundApp rated{Store::appStore, "11", "Puddle", std::nullopt, AppFace{{}, 4.0, 3}};
    FoundApp rerated = rated;
    rerated.face.rating = 4.5;
    EXPECT_NE(rated, rerated);
    EXPECT_EQ(rated.id(), rerated.id());
}

TEST(NonEmptyText, isTheTrimmedTextOrNothing)
{
    EXPECT_EQ(OnboardingSetup::nonEmpty(" a b \n"), "a b");
    EXPECT_EQ(OnboardingSetup::nonEmpty(""), std::nullopt);
    EXPECT_EQ(OnboardingSetup::nonEmpty("  "), std::nullopt);
    EXPECT_EQ(OnboardingSetup::nonEmpty("\n\r\n"), std::nullopt);
}

} // namespace
} // namespace tallisk
