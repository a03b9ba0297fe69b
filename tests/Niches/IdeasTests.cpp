/*
 * Checks the three things done for a word idea: finding suggestions for a seed, checking one
 * phrase with a single search, and choosing the concept label under which it would be tracked.
 * Scripted services stand in for the store, so a test first sets up the answers and then calls the
 * function. A store that doesn't answer must be told apart from one that answers with nothing, and
 * several checks turn on that difference.
 */
#include "Niches/Ideas.h"

#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Suggestions by prefix, recording each prefix asked; an unknown prefix goes unanswered.
class SuggestingService final : public SearchService {
public:
    // A prefix missing from the map gives no answer, whereas one mapped to an empty list would be
    // an answer with no suggestions.
    std::map<std::string, std::optional<std::vector<std::string>>> lists;
    std::vector<std::string> asked;

    SearchResult search(std::string_view, const Market&, const FetchScope&) override
    {
        return SearchResult::offline();
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix, const Market&,
                                                        const FetchScope&) override
    {
        // Recorded before the lookup, so prefixes without an answer are counted too. The exact
        // text is kept because the two asks of find differ only by a trailing space.
        asked.emplace_back(prefix);
        const auto found = lists.find(std::string(prefix));
        return found == lists.end() ? std::nullopt : found->second;
    }
};

const Market kUS = Market::appStore("us", "en");

TEST(Ideas, findJoinsBothListsWithoutTitlesOrRepeatsAndMarksTrackedOnes)
{
    SuggestingService store;
    // From this list the first phrase is trimmed and keeps its capitals. The entries with a colon
    // and with a spaced bar are dropped as titles, while "photo-editor" stays, since its hyphen
    // makes it a phrase of its own.
    store.lists["photo editor"] = std::vector<std::string>{" Photo Editor ", "photo editor: pro",
                                                           "photo editor | free", "photo-editor"};
    // "photo editor" repeats a phrase of the first list, the blank entry is dropped, and the
    // capitalised last entry repeats the one before it. That leaves "photo editor app", marked as
    // tracked because the tracked phrase is compared without regard to case.
    store.lists["photo editor "] =
        std::vector<std::string>{"photo editor", "photo editor app", "  ", "PHOTO EDITOR APP"};
    const auto found = Ideas::find("  photo editor\n", kUS, store, {"photo Editor App"}, {});
    ASSERT_FALSE(found.isUnavailable());
    const std::vector<WordIdea> expected = {
        {"Photo Editor", false}, {"photo-editor", false}, {"photo editor app", true}};
    EXPECT_EQ(*found.ideas, expected);
    // The seed is trimmed first, then asked once as it is and once with a space after it, in this
    // order.
    EXPECT_EQ(store.asked, (std::vector<std::string>{"photo editor", "photo editor "}));
    EXPECT_EQ(expected[0].id(), "photo editor");
}

TEST(Ideas, findAsksNothingForABlankSeedAndNeedsOneAnswer)
{
    SuggestingService store;
    const auto blank = Ideas::find(" \n\t ", kUS, store, {}, {});
    // A blank seed gives an available but empty result. For "timer" below both asks go unanswered,
    // and that makes the result unavailable.
    EXPECT_EQ(blank, Ideas::Found{std::vector<WordIdea>{}});
    EXPECT_TRUE(store.asked.empty());

    EXPECT_TRUE(Ideas::find("timer", kUS, store, {}, {}).isUnavailable());

    // Only the second ask answered: the ideas come from it alone.
    store.lists["timer "] = std::vector<std::string>{"timer app"};
    const auto second = Ideas::find("timer", kUS, store, {}, {});
    ASSERT_FALSE(second.isUnavailable());
    EXPECT_EQ(*second.ideas, (std::vector<WordIdea>{{"timer app", false}}));
}

// Gives the first `rated` ids a face with a rating count, which sets how many counts the
// competition can draw on. The second loop condition keeps the index inside ids when `rated` is
// larger than the list.
SearchPage ratedPage(std::vector<std::string> ids, int rated)
{
    SearchPage page = testing::pageOf(ids);
    for (int i = 0; i < rated && i < static_cast<int>(ids.size()); ++i)
        page.faces[ids[static_cast<std::size_t>(i)]] = AppFace{std::nullopt, 4.5, 1000 + i};
    return page;
}

TEST(Ideas, checkReadsThePlaceAndTheCompetitionOfOneSearch)
{
    testing::ScriptedSearchService store;
    std::vector<std::string> ids;
    for (int i = 1; i <= 14; ++i)
        ids.push_back(std::to_string(i));
    store.script(Store::appStore, "timer", "us",
                 {SearchResult::page(ratedPage(ids, 6), std::nullopt, std::nullopt)});
    const auto twelfth = Ideas::check("timer", kUS, "12", store, {});
    ASSERT_FALSE(twelfth.isUnavailable());
    // The ids run from "1" to "14" in page order, so the app with id "12" stands at place 12. Six
    // rated apps are enough for a competition, four in the search below are not.
    EXPECT_EQ(twelfth.reading->status, ObservationStatus::measured(12));
    EXPECT_TRUE(twelfth.reading->competition.has_value());

    // Four known rating counts in the top ten: no competition; Google Play's cap is 30.
    const Market play = Market::googlePlay("us", "en");
    store.script(Store::googlePlay, "timer", "us",
                 {SearchResult::page(ratedPage(ids, 4), std::nullopt, std::nullopt)});
    const auto absent = Ideas::check("timer", play, "com.absent", store, {});
    ASSERT_FALSE(absent.isUnavailable());
    // The depth reported is the store's cap, not the 14 results that the page holds.
    EXPECT_EQ(absent.reading->status, ObservationStatus::notRanked(30));
    EXPECT_FALSE(absent.reading->competition.has_value());

    // A search that fails must not be read as "not ranked", so the reading is unavailable.
    store.script(Store::appStore, "clock", "us", {SearchResult::offline()});
    EXPECT_TRUE(Ideas::check("clock", kUS, "12", store, {}).isUnavailable());
}

TEST(Ideas, conceptKeepsTheLabelOfTheSamePhraseInTheStoreAndCountry)
{
    auto db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    const TrackedApp app = scenario.ownApp(Store::appStore, "1", "Lens");
    const TrackedApp other = scenario.ownApp(Store::appStore, "2", "Other");
    // The trailing underscore is needed because concept is a keyword since C++20.
    const auto concept_ = db.addConcept("editing");
    const Phrase phrase = db.addPhrase(*concept_.id, Market::appStore("fr", "fr"), "Photo Editor");
    scenario.track(app, phrase, Day{2026, 1, 1});

    // The market's language differs from the stored one and the text differs in case and in a
    // trailing space, yet the label is found: store, country and the normalised phrase decide.
    EXPECT_EQ(Ideas::concept_("photo editor ", Market::appStore("fr", "en"), app, db), "editing");
    // In another country, or for an app that doesn't track the phrase, the trimmed phrase itself
    // becomes the label.
    EXPECT_EQ(Ideas::concept_("photo editor ", Market::appStore("be", "fr"), app, db),
              "photo editor");
    EXPECT_EQ(Ideas::concept_("photo editor", Market::appStore("fr", "fr"), other, db),
              "photo editor");
}

} // namespace
} // namespace tallisk
