/*
 * Builds the step that proposes local words for an app's keywords and checks its grouping, title
 * and evidence, in English and French. Most tests make their needs by hand and pass them straight
 * to the step builder, so no database is involved. The last one goes the long way: it tracks
 * phrases in a small database, runs the whole advisor with the local word hooks and looks for the
 * step in its report.
 */
#include "LocalWords/LocalWords.h"
#include "LocalWords/LocalWordsStep.h"
#include "NextSteps/NextSteps.h"
#include "Strings/Language.h"

#include "LocalWordsWorld.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

Phrase phrase(std::int64_t id, std::string_view country, std::string_view text,
              Store store = Store::appStore)
{
    return Phrase{id, 1, Market(store, country, "de", std::nullopt), std::string(text)};
}

// The same app ids fill both of the last two fields. They default to 7, the id of `kApp`, so a
// need belongs to that app unless a test says otherwise. The underscore in `concept_` is needed
// because `concept` is a C++20 keyword.
LocalWordNeed need(Phrase phrase, std::string concept_, std::vector<std::string> written,
                   std::vector<std::int64_t> mine = {7})
{
    return LocalWordNeed{std::move(phrase),
                         std::move(concept_),
                         std::nullopt,
                         std::move(written),
                         false,
                         mine,
                         mine};
}

const TrackedApp kApp{7, Store::appStore, "1", "Calorie Tracker", true, std::nullopt};

// Needs 1 and 2 differ only in case and become one word; needs 3 and 4 share a text but not a
// concept and stay two. Need 5 belongs to app 8, and need 6 is moved to Google Play while the app
// is on the App Store, so neither reaches the step.
TEST(LocalWordsStep, groupsTheAppsNeedsByConceptAndWord)
{
    const std::vector<LocalWordNeed> needs{
        need(phrase(1, "de", "calorie counter"), "calorie counter", {}),
        need(phrase(2, "at", "Calorie Counter"), "calorie counter", {"en"}),
        need(phrase(3, "de", "kcal"), "kcal", {}),
        need(phrase(4, "de", "kcal"), "energy", {}),
        need(phrase(5, "fr", "other app"), "other", {}, {8}),
        need(phrase(6, "fr", "play"), "play", {}, {7}),
    };
    auto onPlay = needs;
    onPlay[5].phrase.market.store = Store::googlePlay;
    const auto step = NextSteps::localWords(onPlay, kApp);
    ASSERT_TRUE(step && step->localWords);
    EXPECT_EQ(step->id, "local|7");
    EXPECT_EQ(step->kind, NextStep::Kind::localWords);
    // The step sorts its countries, while each word below keeps them in the order of the needs,
    // "de" before "at".
    EXPECT_EQ(step->countries, (std::vector<std::string>{"at", "de"}));
    // Minus the number of needs kept, 1 to 4; not the three words or the two countries.
    EXPECT_EQ(step->order, std::vector<double>{-4});
    const auto& words = step->localWords->words;
    ASSERT_EQ(words.size(), 3U);
    EXPECT_EQ(words[0].text, "calorie counter");
    EXPECT_EQ(words[0].countries, (std::vector<std::string>{"de", "at"}));
    EXPECT_EQ(words[0].phraseIDs, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(words[0].from, std::vector<std::string>{"en"});
    EXPECT_EQ(words[1].concept_, "kcal");
    EXPECT_EQ(words[2].concept_, "energy");

    // An app without an id gets no step, and neither does one whose needs all belong to another
    // app: the result is empty, not a step without words.
    TrackedApp unsaved = kApp;
    unsaved.id.reset();
    EXPECT_FALSE(NextSteps::localWords(needs, unsaved));
    EXPECT_FALSE(NextSteps::localWords({needs[4]}, kApp));
}

TEST(LocalWordsStep, titlesCountTheKeywordsAndTheirCountries)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Dereferences the step unchecked, so each list passed in must hold at least one need of app
    // 7.
    const auto title = [](std::vector<LocalWordNeed> needs) {
        return NextSteps::localWords(needs, kApp)->title();
    };
    const auto cc = [](std::int64_t id, std::string_view country) {
        return need(phrase(id, country, "calorie counter"), "calorie counter", {"en"});
    };
    // The plural follows the countries as well as the keywords: one keyword in two countries takes
    // "words", in one country "word". With four keywords the title names the first and counts the
    // other 3.
    EXPECT_EQ(title({cc(1, "de"), cc(2, "at")}), "Use the local words for “calorie counter”");
    EXPECT_EQ(title({cc(1, "de")}), "Use the local word for “calorie counter”");
    EXPECT_EQ(title({cc(1, "de"), need(phrase(2, "de", "a"), "a", {}),
                     need(phrase(3, "de", "b"), "b", {}), need(phrase(4, "de", "c"), "c", {})}),
              "Use the local words for “calorie counter” and 3 other keywords");
    // Takes over from the English scope, which is still alive; the titles below are made while
    // this one is the newest.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(title({cc(1, "de"), need(phrase(2, "de", "kcal"), "kcal", {})}),
              "Utilise les mots locaux pour « calorie counter » et « kcal »");
}

TEST(LocalWordsStep, evidenceSaysWhyEachKeywordNeedsALocalWord)
{
    // This need also has "en" as the language it was copied from, yet its line speaks only of the
    // letters: the foreign flag wins over the copy.
    auto foreign = need(phrase(2, "de", "калории"), "calories", {"en"});
    foreign.foreign = true;
    const std::vector<LocalWordNeed> needs{
        need(phrase(1, "de", "calorie counter"), "calorie counter", {"en"}), foreign,
        need(phrase(3, "de", "kcal"), "kcal", {})};
    const auto step = NextSteps::localWords(needs, kApp);
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto lines = step->evidence(Day{2026, 3, 10});
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].text, "« calorie counter » est suivi tel quel, recopié de tes mots-clés en "
                             "anglais : on y cherche dans une autre langue.");
    EXPECT_EQ(lines[0].countries, std::vector<std::string>{"de"});
    EXPECT_EQ(lines[1].text, "« калории » est écrit avec des lettres qu'on n'y tape pas.");
    EXPECT_EQ(lines[2].text,
              "« kcal » est suivi tel quel là où l'on cherche dans une autre langue.");
}

TEST(LocalWordsStep, theAdvisorHidesWaitingKeywordsAndAddsTheStep)
{
    testing::LocalWordsWorld world;
    const auto mine = world.app("Calorie Tracker");
    // The same text tracked in the United States, where the vocabulary's English words fit, so the
    // step must name only Austria and Germany.
    world.tracked("calorie counter", world.market("us"), "calorie counter", {mine});
    world.tracked("calorie counter", world.market("de"), "calorie counter", {mine});
    world.tracked("calorie counter", world.market("at"), "calorie counter", {mine});
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto report =
        NextSteps::compute(world.db, world.today, LocalWords::advisorHooks(world.vocabulary));
    const auto step = std::ranges::find(report.steps, NextStep::Kind::localWords, &NextStep::kind);
    ASSERT_NE(step, report.steps.end());
    EXPECT_EQ(step->title(), "Use the local words for “calorie counter”");
    EXPECT_EQ(step->countries, (std::vector<std::string>{"at", "de"}));
}

} // namespace
} // namespace tallisk
