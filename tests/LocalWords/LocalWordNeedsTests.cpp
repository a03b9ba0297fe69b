/*
 * Checks which tracked keywords need a word in the local language, and the values derived from
 * that. A need arises when an own app's keyword was copied to a country where its language is not
 * searched, or when it is foreign to the only country it has. The tests fill a small database with
 * apps and phrases, ask for the needs and compare phrase ids in order. Others cover the languages
 * searched in a market, the languages a text is written in, the grouping of needs across stores,
 * and the line shown for a single keyword.
 */
#include "LocalWords/LocalWordNote.h"
#include "LocalWords/LocalWords.h"

#include "LocalWordsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallisk {
namespace {

// The phrase ids of the needs, in their order.
std::vector<std::int64_t> ids(const std::vector<LocalWordNeed>& needs)
{
    std::vector<std::int64_t> found;
    for (const auto& need : needs)
        found.push_back(need.id());
    return found;
}

// The own app's name matters, since keywords made up of its words are no needs. The needs are
// worked out anew on each call, so a test can change the database and ask again.
struct Needs : ::testing::Test {
    testing::LocalWordsWorld world;
    std::int64_t mine = world.app("Calorie Tracker: Diet Log");
    std::int64_t rival = world.app("Rival Diet", false);

    std::vector<LocalWordNeed> needs() { return LocalWords::needs(world.db, world.vocabulary); }
};

TEST_F(Needs, aCopyIntoAnotherLanguageNeedsALocalWordButItsHomeDoesNot)
{
    const auto home =
        world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    const auto copy =
        world.tracked("calorie counter", world.market("de"), "calorie counter", {mine, rival});
    // The American phrase is missing because English is searched there. The copy names that market
    // as its source, lists both apps that track it, and singles out the own one.
    const auto found = needs();
    ASSERT_EQ(ids(found), std::vector<std::int64_t>{copy});
    const auto& need = found.front();
    EXPECT_EQ(need.source, world.market("us"));
    EXPECT_EQ(need.written, std::vector<std::string>{"en"});
    EXPECT_FALSE(need.foreign);
    EXPECT_EQ(need.appIDs, (std::vector<std::int64_t>{mine, rival}));
    EXPECT_EQ(need.mine, std::vector<std::int64_t>{mine});
    EXPECT_EQ(need.concept_, "calorie counter");
    (void)home;
}

TEST_F(Needs, keywordsNoOwnAppNeedsAreLeftOut)
{
    // The same copy as above would be a need, but here only an app of someone else tracks it.
    world.tracked("calorie counter", world.market("us"), "calorie counter", {rival});
    world.tracked("calorie counter", world.market("de"), "calorie counter", {rival});
    EXPECT_TRUE(needs().empty());
}

TEST_F(Needs, theOwnAppsNamesAreNeverNeeds)
{
    world.app("Acme", true, Store::appStore, "Acme");
    world.app("Snapper: Photo Editor");
    // Each text is tracked in two countries, so it would be a need if it were not a name.
    for (const auto* text : {"ACME", "Snapper", "tracker calorie", "calorie counter"}) {
        world.tracked(text, world.market("us"), text, {mine});
        world.tracked(text, world.market("de"), text, {mine});
    }
    // Only the keyword that is no name: "Acme" is a label, "Snapper" a one-word short name, and
    // both words of "tracker calorie" are in "Calorie Tracker".
    ASSERT_EQ(needs().size(), 1U);
    EXPECT_EQ(needs().front().phrase.text, "calorie counter");
}

TEST_F(Needs, aSettledRecordEndsTheNeedAndAnOpenOneDoesNot)
{
    world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    const auto de = world.tracked("calorie counter", world.market("de"), "calorie counter", {mine});
    // An empty record settles nothing, so the need remains until the keyword is marked to be kept.
    world.db.saveLocalWordRecords({LocalWordRecord::empty(de)});
    EXPECT_EQ(needs().size(), 1U);
    LocalWords::keep({de}, world.db);
    EXPECT_TRUE(needs().empty());
}

TEST_F(Needs, aKeywordOfOneCountryIsANeedOnlyWhenForeignThere)
{
    // With a single country there is no market it could have been copied from, so the English
    // keyword in Germany is let through. The Cyrillic one in France is reported as foreign,
    // without a source.
    world.tracked("calorie counter", world.market("de"), "calorie counter", {mine});
    const auto cyrillic = world.tracked("калории", world.market("fr"), "калории", {mine});
    const auto found = needs();
    ASSERT_EQ(ids(found), std::vector<std::int64_t>{cyrillic});
    EXPECT_TRUE(found.front().foreign);
    EXPECT_EQ(found.front().source, std::nullopt);
}

TEST_F(Needs, aWordInALanguageSearchedThereIsNoCopy)
{
    // English is written, and English is searched in Canada.
    world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    world.tracked("calorie counter", world.market("ca"), "calorie counter", {mine});
    EXPECT_TRUE(needs().empty());
}

TEST_F(Needs, withoutKnownLanguagesTheHomeMarketsFirstLanguageDecides)
{
    // The vocabulary does not know this text, so no written language is found and the first
    // language of the home market, German, is used instead. That clears Austria and leaves France.
    world.tracked("kcal", world.market("de"), "kcal app", {mine});
    const auto at = world.tracked("kcal", world.market("at"), "kcal app", {mine});
    const auto fr = world.tracked("kcal", world.market("fr"), "kcal app", {mine});
    const auto found = needs();
    ASSERT_EQ(ids(found), std::vector<std::int64_t>{fr}) << "German is searched in Austria";
    EXPECT_TRUE(found.front().written.empty());
    EXPECT_EQ(found.front().from(), std::vector<std::string>{"de"});
    (void)at;
}

TEST_F(Needs, comeOrderedByConceptRegardlessOfCaseThenCountryThenStore)
{
    // The first argument is the concept and the third the tracked text; sorting goes by the
    // concept. Comparing bytes would put "Banana" before "apple", because capitals come first. The
    // Google Play phrase is created before the Austrian and German ones, so creation order would
    // not pass either.
    world.tracked("Banana", world.market("us"), "calorie counter", {mine});
    const auto bananaPlay =
        world.tracked("Banana", world.market("de", Store::googlePlay), "calorie counter", {mine});
    const auto bananaAT = world.tracked("Banana", world.market("at"), "calorie counter", {mine});
    const auto bananaDE = world.tracked("Banana", world.market("de"), "calorie counter", {mine});
    world.tracked("apple", world.market("us"), "water", {mine});
    const auto apple = world.tracked("apple", world.market("fr"), "water", {mine});
    EXPECT_EQ(ids(needs()), (std::vector<std::int64_t>{apple, bananaAT, bananaDE, bananaPlay}));
}

TEST(SearchLanguages, followTheCountryThenTheMarketsOwnLanguage)
{
    const auto languages = [](std::string_view country, std::string_view language) {
        return LocalWords::searchLanguages(
            Market(Store::appStore, country, language, std::nullopt));
    };
    // The country is unknown, so only the market's own language counts, cut down to its first
    // part. An empty language gives none, and "nn" is treated as "nb".
    EXPECT_EQ(languages("xx", "de-DE"), std::vector<std::string>{"de"});
    EXPECT_TRUE(languages("xx", "").empty());
    EXPECT_EQ(languages("xx", "nn"), std::vector<std::string>{"nb"});
    // A language given by both the country and the market appears once; a different one follows
    // the country's.
    EXPECT_EQ(languages("de", "de-DE"), std::vector<std::string>{"de"});
    EXPECT_EQ(languages("de", "fr"), (std::vector<std::string>{"de", "fr"}));
    // With no language known for the market, nothing can be called foreign, not even Cyrillic.
    EXPECT_FALSE(LocalWords::isForeign("калории", Market(Store::appStore, "xx", "", std::nullopt)));
}

TEST(LocalWordsWritten, testsEveryPieceOfTwoLettersOrMore)
{
    const testing::LocalWordsWorld world;
    const auto written = [&](std::string_view text) {
        return LocalWords::written(text, world.vocabulary);
    };
    // The hyphen splits the text, and both pieces have to be found in one language.
    EXPECT_EQ(written("Calorie-Counter"), std::vector<std::string>{"en"});
    EXPECT_EQ(written("KALORIENZÄHLER"), std::vector<std::string>{"de"});
    // "3d" and "x" have one letter each and are skipped, so "counter" alone decides.
    EXPECT_EQ(written("3d counter x"), std::vector<std::string>{"en"});
    // One piece is English and the other German; no language has both, so the result is empty. The
    // next text has no piece long enough to test and is empty as well.
    EXPECT_TRUE(written("calorie zähler").empty());
    EXPECT_TRUE(written("a 42 !").empty());
    EXPECT_TRUE(LocalWords::written("calorie", Vocabulary()).empty());
}

TEST_F(Needs, pairsJoinTheStoresOfOneCountryAndKeepCountriesApart)
{
    world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    const auto ios =
        world.tracked("calorie counter", world.market("de"), "calorie counter", {mine});
    // Written with capitals, yet it joins the App Store phrase: case does not keep the two stores
    // of a country apart.
    const auto ipad = world.tracked("calorie counter", world.market("de", Store::iPad),
                                    "Calorie Counter", {mine});
    const auto at = world.tracked("calorie counter", world.market("at"), "calorie counter", {mine});
    // Ids count from 1 in the order of the needs, which puts Austria ahead of Germany. Stores and
    // phrase ids run in the same order, so the first id belongs to the first store.
    const auto pairs = LocalWords::pairs(needs());
    ASSERT_EQ(pairs.size(), 2U);
    EXPECT_EQ(pairs[0].id, 1);
    EXPECT_EQ(pairs[0].country, "at");
    EXPECT_EQ(pairs[0].phraseIDs, std::vector<std::int64_t>{at});
    EXPECT_EQ(pairs[1].id, 2);
    EXPECT_EQ(pairs[1].word, "calorie counter");
    EXPECT_EQ(pairs[1].stores, (std::vector<Store>{Store::appStore, Store::iPad}));
    EXPECT_EQ(pairs[1].phraseIDs, (std::vector<std::int64_t>{ios, ipad}));
    EXPECT_EQ(pairs[1].from, std::vector<std::string>{"en"});
    EXPECT_EQ(pairs[1].languages, std::vector<std::string>{"de"});
}

TEST_F(Needs, theKeywordPagesLineSaysWhyOrWhatWasReplaced)
{
    using Line = LocalWordNote::Line;
    const auto us = world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    const auto de = world.tracked("calorie counter", world.market("de"), "calorie counter", {mine});
    const auto ru = world.tracked("калории", world.market("fr"), "калории", {mine});
    const auto line = [&](std::int64_t id) {
        return LocalWordNote::line(world.db, id, world.vocabulary);
    };
    // The home keyword has no line. The copy's line carries the languages searched in its market,
    // and the Cyrillic one is marked as foreign.
    EXPECT_EQ(line(us), std::nullopt);
    EXPECT_EQ(line(de), (Line{Line::Case::copied, {"de"}, std::nullopt}));
    EXPECT_EQ(line(ru)->lineCase, Line::Case::foreign);
    // After the switch the line moves: the new phrase tells which word it replaced and on what
    // day, and the old phrase has none.
    const auto local = LocalWords::use("kalorienzähler", {de}, world.today, world.db).front();
    EXPECT_EQ(line(local),
              (Line{Line::Case::replaced, {}, LocalWordReplaced{"calorie counter", world.today}}));
    EXPECT_EQ(line(de), std::nullopt);
}

} // namespace
} // namespace tallisk
