/*
 * Checks how onboarding turns an app's name, subtitle and store suggestions into keywords the user
 * can tick. Listing text is cut into phrases, these become candidates, and the candidates give the
 * prefixes to ask the store about. The answers are merged in behind the listing, and from the
 * merged list come the first ticks, the automatic choice and the keywords to check. The tests pass
 * all input as arguments, so they need neither a store nor a database. Order is part of nearly
 * every expected list, because ElementsAre compares position by position.
 */
#include "FirstRun/OnboardingKeywords.h"

#include "Strings/Language.h"
#include "Strings/Onboarding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the candidate's own
// namespace. Inside the unnamed namespace below it would not be found, and failures would lose
// this readable form.
void PrintTo(const KeywordCandidate& candidate, std::ostream* out)
{
    *out << candidate.text << " (" << static_cast<int>(candidate.source) << " " << candidate.prefix
         << ")";
}

namespace {

using ::testing::ElementsAre;
using Candidate = KeywordCandidate;

TEST(ListingPhrases, areCutAtPunctuationSpacedDashesAndAnd)
{
    EXPECT_THAT(OnboardingKeywords::phrases("Habit Tracker: Daily Goals & Streaks"),
                ElementsAre("habit tracker", "daily goals", "streaks"));
    EXPECT_THAT(OnboardingKeywords::phrases("Notes - Write and Share"),
                ElementsAre("notes", "write", "share"));
    // A dash without spaces stays inside its phrase, while French "et" separates just as "and"
    // does, whatever its case.
    EXPECT_THAT(OnboardingKeywords::phrases("Notes-Write ET Lire"),
                ElementsAre("notes-write", "lire"));
    // The first part has five words and is dropped as too long, and "2024" is dropped because it
    // is just a number, which leaves one phrase.
    EXPECT_THAT(OnboardingKeywords::phrases("Plan Your Perfect Day Now | 2024 · Focus"),
                ElementsAre("focus"));
    // "Andes" shows that "and" separates as a whole word and not as the start of one. Accented
    // capitals are lower-cased too.
    EXPECT_THAT(OnboardingKeywords::phrases("Été (Météo)!  Andes"),
                ElementsAre("été", "météo", "andes"));
}

TEST(ListingCandidates, takeTheNameThenTheSubtitleEachKeywordOnce)
{
    // The name writes é as one code point, the subtitle as e plus a combining accent. Both
    // spellings have to count as one keyword, so the subtitle adds just "beans", and the shared
    // keyword keeps the name as its source.
    EXPECT_THAT(OnboardingKeywords::listing("Caf\u00e9 Log: Brew", std::string("cafe\u0301 log, "
                                                                               "Beans")),
                ElementsAre(Candidate::fromName("caf\u00e9 log"), Candidate::fromName("brew"),
                            Candidate::fromSubtitle("beans")));
    // Seven words leave no usable phrase, so a single word stands in: "the" is passed over and
    // "best" is taken.
    EXPECT_THAT(OnboardingKeywords::listing("The Best Ever Fitness Tracker For You", std::nullopt),
                ElementsAre(Candidate::fromName("best")));
    EXPECT_TRUE(OnboardingKeywords::listing("123", std::nullopt).empty());
    // Five words are too many as well. The typographic apostrophe does not split the word that
    // stands in for them.
    EXPECT_THAT(OnboardingKeywords::listing("L’Été Parfait Plan Du Jour", std::nullopt),
                ElementsAre(Candidate::fromName("l’été")));
}

TEST(AskedPrefixes, areEachTextAndItsFirstWordWithoutGenericOnes)
{
    // A text is followed directly by its first word, so "habit tracker" gives two prefixes. "the
    // app" consists of generic words and gives none, "Habit" repeats a prefix in another case, and
    // "best sleep" stays whole while its first word, "best", is too generic to ask about.
    EXPECT_THAT(OnboardingKeywords::prefixes(
                    {Candidate::fromName("habit tracker"), Candidate::fromName("the app"),
                     Candidate::fromSubtitle("Habit"), Candidate::fromSubtitle("best sleep")}),
                ElementsAre("habit tracker", "habit", "best sleep"));
}

TEST(MergedSuggestions, followTheListingUpToSixNewOnesPerPrefix)
{
    const std::vector listing{Candidate::fromName("habit tracker")};
    EXPECT_EQ(OnboardingKeywords::candidates(listing, {}), listing);

    // The longer prefix is given second but merged first, since the order follows the listing's
    // prefixes: the phrase, then its first word. Of its twelve texts, the repeated "HABIT
    // TRACKER", the two app titles and the blank one are dropped without using up the limit.
    // "Habit Tracker App" and "a" to "e" make six, so "f" and "g" are cut.
    const auto merged = OnboardingKeywords::candidates(
        listing, {{"habit", {"habit tracker app", "habit one", "habit two"}},
                  {"habit tracker",
                   {"  Habit Tracker App ", "HABIT TRACKER", "Daily: Planner", "Planner | Tasks",
                    " ", "a", "b", "c", "d", "e", "f", "g"}}});
    std::vector<std::string> texts;
    for (const auto& candidate : merged)
        texts.push_back(candidate.text);
    // Suggestions are trimmed but keep their capitals. "habit tracker app" is missing under
    // "habit" because the same text, compared without case, already came in under the longer
    // prefix.
    EXPECT_THAT(texts, ElementsAre("habit tracker", "Habit Tracker App", "a", "b", "c", "d", "e",
                                   "habit one", "habit two"));
    // A suggestion remembers the prefix that brought it in, which the automatic choice later
    // relies on.
    EXPECT_EQ(merged[1], Candidate::suggestedFor("Habit Tracker App", "habit tracker"));
    EXPECT_EQ(merged[7], Candidate::suggestedFor("habit one", "habit"));
}

TEST(AppTitles, needASpacedMarkOrAColon)
{
    EXPECT_TRUE(OnboardingKeywords::isAppTitle("Daily: Planner"));
    EXPECT_TRUE(OnboardingKeywords::isAppTitle("Planner | Tasks"));
    EXPECT_TRUE(OnboardingKeywords::isAppTitle("Planner \u2014 Tasks"));
    // Without spaces around it, a bar or hyphen is taken as part of a search term, not as a
    // title's separator.
    EXPECT_FALSE(OnboardingKeywords::isAppTitle("planner|tasks"));
    EXPECT_FALSE(OnboardingKeywords::isAppTitle("fit-life"));
    // Splitting into words does break at a hyphen, unlike cutting into phrases, which keeps
    // "notes-write" whole.
    EXPECT_THAT(OnboardingKeywords::words("Sleep-tracker 2"), ElementsAre("sleep", "tracker", "2"));
}

// Builds the candidates one prefix would bring in. The texts are taken by value so that they can
// be moved out.
std::vector<Candidate> suggested(std::string_view prefix, std::vector<std::string> texts)
{
    std::vector<Candidate> out;
    for (auto& text : texts)
        out.push_back(Candidate::suggestedFor(std::move(text), std::string(prefix)));
    return out;
}

// Puts the parts one after another without sorting or removing repeats, so a test controls the
// exact order of its candidates.
std::vector<Candidate> joined(std::vector<std::vector<Candidate>> parts)
{
    std::vector<Candidate> out;
    for (auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

TEST(TickedAtFirst, areTheFirstTenListingKeywords)
{
    std::vector<Candidate> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(Candidate::fromSubtitle("Word " + std::to_string(i)));
    // The suggestion stands in front to show that it is passed over and does not take one of the
    // ten places. The ticked texts come back lower-cased.
    const auto ticked = OnboardingKeywords::preselected(joined({suggested("x", {"x y"}), twelve}));
    ASSERT_EQ(ticked.size(), 10U);
    EXPECT_EQ(ticked.front(), "word 0");
    EXPECT_TRUE(OnboardingKeywords::preselected(suggested("x", {"x y", "x z"})).empty());
}

TEST(GenericAdditions, addOnlyGenericWordsToAChosenKeyword)
{
    const std::vector chosen{Candidate::fromName("habit tracker")};
    EXPECT_TRUE(
        OnboardingKeywords::onlyAddsAGenericWord(Candidate::fromName("Habit Tracker App"), chosen));
    EXPECT_TRUE(
        OnboardingKeywords::onlyAddsAGenericWord(Candidate::fromName("the habit tracker"), chosen));
    // Word order doesn't matter: the same words turned around add nothing new to the chosen
    // keyword.
    EXPECT_TRUE(
        OnboardingKeywords::onlyAddsAGenericWord(Candidate::fromName("tracker habit"), chosen));
    EXPECT_FALSE(OnboardingKeywords::onlyAddsAGenericWord(
        Candidate::fromName("habit tracker daily"), chosen));
    // With nothing chosen there is nothing to add to, so the answer is false.
    EXPECT_FALSE(OnboardingKeywords::onlyAddsAGenericWord(Candidate::fromName("habit"), {}));
}

TEST(ChoosingForTheUser, leavesOutTheAppsNameAndWhatItsWordsSuggest)
{
    // "habit tracker" is the app's own name, so it goes, and so do the suggestions brought in by
    // "habit tracker" and "habit". Under "daily goals", the "app" variant adds just a generic
    // word, the plain text is a repeat and "daily goals: pro" is a title.
    const auto candidates = joined(
        {{Candidate::fromName("habit tracker"), Candidate::fromName("daily goals")},
         suggested("habit tracker", {"habit tracker daily routine"}),
         suggested("habit", {"habit builder plan"}),
         suggested("daily goals", {"daily goals planner", "daily goals app", "daily goals",
                                   "daily goals journal", "daily goals list", "daily goals: pro"}),
         suggested("daily", {"daily planner", "daily quotes", "daily wellness", "daily"})});
    EXPECT_THAT(OnboardingKeywords::chooseForMe(candidates, {"Habit Tracker: Daily Goals"},
                                                std::nullopt, OnboardingKeywords::cap),
                ElementsAre("daily goals", "daily goals planner", "daily goals journal",
                            "daily goals list", "daily planner", "daily quotes"));
}

TEST(ChoosingForTheUser, wantsTwoWordsThePrefixLacksAndKeepsToTheDescription)
{
    // "sleep sounds free" is listed under both prefixes and refused both times, as "free" adds
    // nothing to the chosen "sleep sounds". "睡眠" is a single word, and the suggestion "sleep"
    // repeats the listing.
    const auto candidates =
        joined({{Candidate::fromName("sleep")},
                suggested("sleep", {"sleep app", "sleep sounds", "sleep sounds free", "sleep cycle",
                                    "sleep tracker"}),
                suggested("sleep sounds", {"sleep sounds free", "sleep sounds rain"}),
                suggested("sleep", {"睡眠", "sleep"})});
    // "sleep sounds" is no listing phrase: its suggestions come after those of "sleep".
    EXPECT_THAT(OnboardingKeywords::chooseForMe(candidates, {"Dozy"}, std::nullopt, 10),
                ElementsAre("sleep", "sleep sounds", "sleep cycle", "sleep sounds rain"));
    // A description that contains all the words changes nothing, even though they stand in a
    // different order there.
    EXPECT_THAT(OnboardingKeywords::chooseForMe(candidates, {"Dozy"},
                                                std::string("Rain and cycle sounds to sleep."), 10),
                ElementsAre("sleep", "sleep sounds", "sleep cycle", "sleep sounds rain"));
    // Now "cycle" and "rain" are missing from the description, so the suggestions that use them
    // go.
    EXPECT_THAT(
        OnboardingKeywords::chooseForMe(candidates, {"Dozy"}, std::string("Sounds to sleep."), 10),
        ElementsAre("sleep", "sleep sounds"));

    // Text written without spaces can't be held to the two-word rule: "睡眠音" extends its prefix and
    // is kept.
    const auto unspaced =
        joined({{Candidate::fromName("睡眠")}, suggested("睡眠", {"睡眠", "睡眠音"})});
    EXPECT_THAT(OnboardingKeywords::chooseForMe(unspaced, {"Dozy"}, std::nullopt, 10),
                ElementsAre("睡眠", "睡眠音"));
}

TEST(ChoosingForTheUser, fallsBackOnTheListingWhenNothingElseIsLeft)
{
    // Both candidates are the app's name, which is normally left out. Since that would leave an
    // empty choice, the listing is used after all, with the repeat in other capitals removed.
    const std::vector candidates{Candidate::fromName("dozy"), Candidate::fromSubtitle("Dozy")};
    EXPECT_THAT(OnboardingKeywords::chooseForMe(candidates, {"Dozy"}, std::nullopt, 10),
                ElementsAre("dozy"));
}

TEST(StoreChecks, takeTheUncheckedKeywordsEachOnce)
{
    std::vector<Candidate> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.push_back(Candidate::fromName("word " + std::to_string(i)));
    const auto first = OnboardingKeywords::toCheck(thirty, {}, OnboardingKeywords::checkCap);
    ASSERT_EQ(first.size(), 24U);
    EXPECT_EQ(first.back().text, "word 23");
    // Keywords already checked are taken out before the limit is applied, so the batch is still
    // full and runs from "word 2" to "word 25".
    const auto next = OnboardingKeywords::toCheck(
        joined({thirty, {Candidate::fromSubtitle("WORD 29")}}), {"word 0", "word 1"}, 24);
    ASSERT_EQ(next.size(), 24U);
    EXPECT_EQ(next.front().text, "word 2");
    EXPECT_EQ(next.back().text, "word 25");
}

TEST(CheckedChips, showThePlaceAndDifficulty)
{
    // The ordinal "3rd" and the help text depend on the interface language, so it is held at
    // English until the test ends.
    const Strings::ScopedLanguage english(UILanguage::en);
    Competition crowded;
    crowded.medianReviews = 126; // floor(20 × log10(126)) = 42
    const auto third = Ideas::Checked::checked(ObservationStatus::measured(3), crowded);
    EXPECT_EQ(OnboardingKeywords::detail(third), "3rd · 42/100");
    // Not being found among 250 results still says something about the place, so it is shown. A
    // missing competition figure simply leaves out the difficulty.
    EXPECT_EQ(OnboardingKeywords::detail(
                  Ideas::Checked::checked(ObservationStatus::notRanked(250), std::nullopt)),
              "250+");
    // A failed check, an unavailable one and one not made yet give no text at all, so a chip
    // cannot mistake an error for a place.
    EXPECT_EQ(OnboardingKeywords::detail(Ideas::Checked::checked(
                  ObservationStatus::failed(FailureReason::transient), std::nullopt)),
              std::nullopt);
    EXPECT_EQ(OnboardingKeywords::detail(Ideas::Checked::unavailable()), std::nullopt);
    EXPECT_EQ(OnboardingKeywords::detail(std::nullopt), std::nullopt);
    EXPECT_EQ(OnboardingKeywords::detailHelp(third),
              Strings::Onboarding::placeToday("3rd") + " " + Strings::Onboarding::difficultyOf(42));
}

} // namespace
} // namespace tallisk
