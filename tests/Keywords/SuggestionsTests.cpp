/*
 * Covers the path from a typed keyword to a shown popularity figure, with recorded suggestion
 * lists in place of the store. PopularityEstimator cuts a keyword into prefixes and halves its way
 * to the shortest one that brings up the keyword, asking through a SuggestionBook. The book
 * remembers answered lists and, when given a database, shares them with other books of the same
 * day and market. Demand uses the same stored lists for an app's tracked phrases, and
 * PopularityFigure holds either a store-ads figure or an estimate. The order of requests is
 * checked too, because each one costs a call to the store.
 */
#include "Keywords/AppTitle.h"
#include "Keywords/Demand.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/PopularityEstimator.h"
#include "Keywords/SuggestionBook.h"
#include "Records/PopularityFigure.h"
#include "Records/PopularityRow.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/GooglePlay/PlaySuggest.h"
#include "StoreAccess/Search/SearchService.h"

#include "Support/Fixtures.h"
#include "Support/RunKit.h"

#include "Support/RecordedSuggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kSuggestionDay{2026, 3, 10};
const std::chrono::system_clock::time_point kSuggestionNow{std::chrono::hours(500'000)};

using testing::RecordedSuggestions;

// The store proposes "photo editor" in second place from "photo e" on.
RecordedSuggestions photoEditorStore()
{
    // Between "photo" and "photo e" lies the hit: "photo" does not bring up the phrase. The entry
    // for "photo " does, but the estimator's prefixes do not end in a space, so the searches below
    // do not ask for it.
    RecordedSuggestions store;
    store.lists = {{"photo editor", {"photo editor", "photo editor pro"}},
                   {"photo e", {"photo effects", "Photo Editor"}},
                   {"photo ed", {"photo editor"}},
                   {"photo edi", {"photo editor"}},
                   {"pho", {"phone", "photos"}},
                   {"photo", {"photo", "photos"}},
                   {"photo ", {"photo editor"}}};
    return store;
}

// A colon or a bar marks a title anywhere, a dash only with a space on both sides.
TEST(AppTitle, tellsTitlesAndNamesFromSearchPhrases)
{
    for (const auto* title : {"photo: editor", "photo:editor", "a|b", "photo - editor",
                              "photo \u2013 editor", "photo \u2014 editor"})
        EXPECT_TRUE(AppTitle::looksLikeATitle(title)) << title;
    for (const auto* phrase :
         {"photo editor", "photo-editor", "photo \u2013editor", "photo- editor"})
        EXPECT_FALSE(AppTitle::looksLikeATitle(phrase)) << phrase;

    // A name is the part before the first separator, compared without regard to case, accents or
    // repeated spaces. So "mivo" is found in "Mivo - Budget: Planner", where the dash comes first,
    // but "budget" after a colon is not a name.
    EXPECT_TRUE(AppTitle::isName("mivo", {"Budget", "Mivo: Budget Planner"}));
    EXPECT_TRUE(AppTitle::isName("MIVO", {"mivo"}));
    EXPECT_TRUE(AppTitle::isName("cafe", {"Café"}));
    EXPECT_TRUE(AppTitle::isName("photo  editor", {"Photo Editor"}));
    EXPECT_TRUE(AppTitle::isName("mivo", {"Mivo - Budget: Planner"}));
    EXPECT_FALSE(AppTitle::isName("budget", {"Mivo: Budget"}));
    EXPECT_FALSE(AppTitle::isName("mivo budget", {"Mivo: Budget"}));
    // Nothing stands before the colon, so there is no name to match; a blank phrase does not match
    // a blank title either.
    EXPECT_FALSE(AppTitle::isName("mivo", {": Mivo"}));
    EXPECT_FALSE(AppTitle::isName("  ", {""}));
    EXPECT_FALSE(AppTitle::isName("mivo", {}));
}

// Outer spaces are dropped, inner ones collapsed, and a space makes no step of its own: 5 + 6
// letters give 11 prefixes, the sixth being "photo e".
TEST(PopularityEstimator, typesLetterByLetterAndPlacesATypedPrefix)
{
    const auto typed = PopularityEstimator::prefixes("photo  editor ");
    ASSERT_EQ(typed.size(), 11u);
    EXPECT_EQ(typed.front(), "p");
    EXPECT_EQ(typed[5], "photo e");
    EXPECT_EQ(typed.back(), "photo editor");
    EXPECT_TRUE(PopularityEstimator::prefixes("   ").empty());

    using Cut = PopularityEstimator::Cut;
    // A cut holds the number of letters typed and whether a space follows them. Case and accents
    // are ignored. The space must belong to the phrase, so "photo " is no cut of the single word
    // "photo".
    EXPECT_EQ(PopularityEstimator::cut("Photo", typed), (Cut{5, false}));
    EXPECT_EQ(PopularityEstimator::cut("phöto", typed), (Cut{5, false}));
    EXPECT_EQ(PopularityEstimator::cut("photo ", typed), (Cut{5, true}));
    EXPECT_EQ(PopularityEstimator::cut("photo edx", typed), std::nullopt);
    EXPECT_EQ(PopularityEstimator::cut("photo ", PopularityEstimator::prefixes("photo")),
              std::nullopt);
}

TEST(PopularityEstimator, halvesTowardsTheFewestLettersAndReusesWhatTheBookKnows)
{
    auto store = photoEditorStore();
    SuggestionBook book{nullptr, store, Market::appStore("us", "en"), kSuggestionDay,
                        kSuggestionNow};

    // The whole phrase goes first. Then the range of 1 to 11 letters is halved: 6 is a hit, 3 a
    // miss, and 5, the middle of 4 to 6, a miss, which leaves 6. The answer counts letters without
    // the space, and "Photo Editor" stands second in that list despite its capitals.
    const auto found = PopularityEstimator::find("photo editor", book);
    EXPECT_EQ(found,
              (PopularityEstimator::Finding{PopularityEstimator::Suggested{6, 2, "photo e"}}));
    EXPECT_EQ(store.asked, (std::vector<std::string>{"photo editor", "photo e", "pho", "photo"}));
    EXPECT_EQ(book.asked(), 4);

    // With no database the book alone remembers the four lists, and they are enough to repeat the
    // whole search.
    EXPECT_EQ(PopularityEstimator::find("photo editor", book), found);
    EXPECT_EQ(store.asked.size(), 4u) << "the same search again sends nothing";
}

// If the full keyword does not bring itself up, no shorter prefix is tried. The list holds both
// words of "zebra notes" but not the phrase, which makes it a "never" after one request.
TEST(PopularityEstimator, saysNeverOrNothingFromOneWholeKeywordRequest)
{
    RecordedSuggestions store;
    store.lists = {{"zebra notes", {"zebra", "notes"}}};
    SuggestionBook book{nullptr, store, Market::appStore("us", "en"), kSuggestionDay,
                        kSuggestionNow};
    EXPECT_EQ(PopularityEstimator::find("zebra notes", book),
              (PopularityEstimator::Finding{PopularityEstimator::Never{}}));
    EXPECT_EQ(store.asked.size(), 1u);

    // Unanswered: nothing kept, so the next search asks again.
    EXPECT_EQ(PopularityEstimator::find("quiet", book), std::nullopt);
    EXPECT_EQ(PopularityEstimator::find("quiet", book), std::nullopt);
    EXPECT_EQ(store.asked, (std::vector<std::string>{"zebra notes", "quiet", "quiet"}));
    // A blank keyword has no prefixes, so there is nothing to ask and nothing to report.
    EXPECT_EQ(PopularityEstimator::find(" ", book), std::nullopt);
    EXPECT_EQ(store.asked.size(), 3u);
}

// The first book has gone out of scope before the second is made, so the list can reach the second
// through the database alone.
TEST(SuggestionBook, sharesTheDaysListsThroughTheDatabaseOnly)
{
    auto db = TalliskDatabase::inMemory();
    auto store = photoEditorStore();
    const auto market = Market::appStore("us", "en");
    {
        SuggestionBook book{&db, store, market, kSuggestionDay, kSuggestionNow};
        EXPECT_EQ(book.terms("photo"), (std::vector<std::string>{"photo", "photos"}));
    }
    // Lists are filed by day and by a store:country:language key, then by prefix.
    EXPECT_EQ(db.suggestions(kSuggestionDay, "ios:us:en").at("photo"),
              (std::vector<std::string>{"photo", "photos"}));

    SuggestionBook sameDay{&db, store, market, kSuggestionDay, kSuggestionNow};
    EXPECT_EQ(sameDay.terms("photo"), (std::vector<std::string>{"photo", "photos"}));
    EXPECT_EQ(sameDay.asked(), 0);
    // Known lists narrow the search: "photo" is a miss, so the search starts past it.
    EXPECT_EQ(PopularityEstimator::find("photo editor", sameDay),
              (PopularityEstimator::Finding{PopularityEstimator::Suggested{6, 2, "photo e"}}));
    EXPECT_EQ(store.asked, (std::vector<std::string>{"photo", "photo editor", "photo edi",
                                                     "photo ed", "photo e"}))
        << "the halving starts past the known miss";

    // Lists belong to their day: the next day's book starts without any.
    SuggestionBook nextDay{&db, store, market, kSuggestionDay.adding(1), kSuggestionNow};
    EXPECT_TRUE(nextDay.known().empty());
}

// An empty answer is remembered like any other. With "x" known as a miss, the search asks for
// "xyz" as a whole and then for "xy", the one prefix left, and ends at three letters.
TEST(SuggestionBook, keepsAnAnsweredEmptyListAsAMiss)
{
    RecordedSuggestions store;
    store.lists = {{"x", {}}, {"xy", {}}, {"xyz", {"xyz"}}};
    SuggestionBook book{nullptr, store, Market::googlePlay("us", "en"), kSuggestionDay,
                        kSuggestionNow};
    EXPECT_EQ(book.terms("x"), std::vector<std::string>{});
    EXPECT_EQ(PopularityEstimator::find("xyz", book),
              (PopularityEstimator::Finding{PopularityEstimator::Suggested{3, 1, "xyz"}}));
    EXPECT_EQ(store.asked, (std::vector<std::string>{"x", "xyz", "xy"}));
}

// Each phrase gives itself and its first word, skipping what is already there when case is
// ignored. "photo filters" adds no second "photo", and a single word is its own first word.
TEST(Demand, prefixesKeepEachPhraseAndFirstWordOnceAsWritten)
{
    EXPECT_EQ(Demand::prefixes({"Photo Editor", "photo editor", "photo filters"}),
              (std::vector<std::string>{"Photo Editor", "Photo", "photo filters"}));
    EXPECT_EQ(Demand::prefixes({"  photo   editor "}),
              (std::vector<std::string>{"  photo   editor ", "photo"}));
    // The composed and the decomposed accent count as the same text, but the plain "Cafe" stays
    // separate: accents matter here, unlike in AppTitle::isName().
    EXPECT_EQ(Demand::prefixes({"Caf\u00e9", "Cafe\u0301", "Cafe"}),
              (std::vector<std::string>{"Caf\u00e9", "Cafe"}));
}

// Two countries share the language fr, so a phrase tracked in both needs a single request. Lists
// stored for the day are used first, and the store is asked for the rest.
TEST(Demand, gathersTodaysListsFromTheTableThenTheStore)
{
    auto db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    const auto app = scenario.ownApp(Store::googlePlay, "com.example.cal", "Cal");
    const auto france = Market::googlePlay("fr", "fr");
    const auto belgium = Market::googlePlay("be", "fr");
    scenario.track(app, scenario.phrase("calendrier", france), kSuggestionDay);
    scenario.track(app, scenario.phrase("cal", france), kSuggestionDay);
    scenario.track(app, scenario.phrase("calendrier", belgium), kSuggestionDay);

    // A recorded Play answer for "cal"; one of yesterday for "calendrier" is not used today.
    RecordedSuggestions store;
    store.lists = {
        {"cal", PlaySuggest::parse(testing::fixtureBytes("StoreAccess/play-suggest.txt"))},
        {"calendrier", {"calendrier 2026"}}};
    // An empty list from yesterday. If it were used, "calendrier" would not be asked for below.
    db.saveSuggestions(kSuggestionDay.adding(-1), "android:fr:fr", "calendrier", {},
                       kSuggestionNow);

    const auto lists =
        Demand::gather(db, app, {"fr", "be"}, &store, kSuggestionDay, kSuggestionNow);
    // Sorted because the order of the requests is not part of what is checked.
    auto asked = store.asked;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"cal", "calendrier"}))
        << "asked once for both countries, yesterday's list ignored";
    EXPECT_EQ(lists.size(), 2u);
    // The answer's own order and its repeated "calendar" are kept.
    EXPECT_EQ(lists.at("cal"), (std::vector<std::string>{"calendar", "calculator", "calendar"}));
    // Case is ignored, but a trailing space makes a different phrase.
    EXPECT_TRUE(Demand::isSuggested("Calendar", lists));
    EXPECT_FALSE(Demand::isSuggested("calendar ", lists));

    // Stored under today: without a store, the same lists come back.
    EXPECT_EQ(Demand::gather(db, app, {"fr"}, nullptr, kSuggestionDay, kSuggestionNow), lists);
    // Without an id there are no trackings to look up, so the result is empty even though a store
    // is at hand.
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_TRUE(
        Demand::gather(db, unsaved, {"fr"}, &store, kSuggestionDay, kSuggestionNow).empty());
}

// A store-ads figure hides an estimate given beside it, and with neither there is no figure at
// all.
TEST(PopularityFigure, prefersApplesFigureAndNeverEqualsAnEstimate)
{
    const auto estimate = PopularityEstimate::of(1, 3, "p", kSuggestionDay);
    EXPECT_EQ(PopularityFigure::of(42, estimate)->apple(), 42);
    EXPECT_EQ(PopularityFigure::of(std::nullopt, estimate)->estimate(), estimate);
    EXPECT_TRUE(PopularityFigure::of(std::nullopt, estimate)->isEstimate());
    EXPECT_EQ(PopularityFigure::of(std::nullopt, std::nullopt), std::nullopt);
    // The value is set by hand to match the other side's 50, so the inequality can come only from
    // the kind of figure.
    auto fifty = PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, kSuggestionDay);
    fifty.value = 50;
    EXPECT_NE(PopularityFigure::of(50, std::nullopt), PopularityFigure::of(std::nullopt, fifty));
    EXPECT_TRUE(PopularityFigure::applesFigureCounts(Store::iPad));
    EXPECT_FALSE(PopularityFigure::applesFigureCounts(Store::mac));
    EXPECT_FALSE(PopularityFigure::applesFigureCounts(Store::googlePlay));
}

// The weekly row carries no store, while the estimate is filed under the Mac alone. Google Play in
// the same country therefore has neither and shows nothing.
TEST(PopularityEstimates, showsTheStoreAdsFigureWhereItCountsElseTheEstimate)
{
    auto db = TalliskDatabase::inMemory();
    const std::vector<PopularityRow> weekly{{"sleep", "us", "2026-03-01", 55, {}, {}, {}}};
    db.savePopularity(weekly, kSuggestionNow);
    const auto estimate = PopularityEstimate::of(2, 1, "sl", kSuggestionDay.adding(-30));
    db.savePopularityEstimate(estimate, "sleep", Store::mac, "us", kSuggestionNow);

    EXPECT_EQ(PopularityEstimates::figure("sleep", Market::appStore("us", "en"), db),
              PopularityFigure::of(55, std::nullopt));
    EXPECT_EQ(PopularityEstimates::figure("sleep", Market::on(Store::mac, "us", "en"), db),
              PopularityFigure::of(std::nullopt, estimate))
        << "no store-ads figure on the Mac, and an estimate of any age";
    EXPECT_EQ(PopularityEstimates::figure("sleep", Market::googlePlay("us", "en"), db),
              std::nullopt);
}

} // namespace
} // namespace tallisk
