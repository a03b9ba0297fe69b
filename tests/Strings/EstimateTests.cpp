/*
 * Checks how a keyword's estimated popularity is worded for each store, from the short figure to
 * the full explanation. The table covers the separate pieces in both languages: what was found,
 * the formula, the source and the column help. The plain tests after it cover what a single row
 * can't show: ordinals over a range of places, stores that share a text, and the way the
 * explanation strings its pieces together. Those tests set the language themselves, while table
 * rows carry theirs.
 */
#include "Strings/Estimate.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace EstimateText = Strings::Estimate;

// A fixed day keeps the expected dates stable: it is written "5 March" or "5 mars", without the
// year.
const Day kEstimateDay{2026, 3, 5};

// Takes the letters typed, the place in the suggestions and the text typed, each of which may be
// absent. By the formula quoted below, 2 letters and 3rd place make 95 − 12 − 4 = 79, while 9
// letters and 1st place would make −1 and are raised to 10. A keyword that was never suggested
// gets 5, below that floor, so the two can't be confused.
PopularityEstimate estimateOf(std::optional<std::int64_t> letters,
                              std::optional<std::int64_t> place, std::optional<std::string> typed)
{
    return PopularityEstimate::of(letters, place, std::move(typed), kEstimateDay);
}

class EstimateTexts : public testing::TextTable {};

TEST_P(EstimateTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// suggested is given the letter count as well as the typed text. One letter takes the singular,
// and the French first place is the feminine "1re", agreeing with "suggestion", where a
// competitor's rank takes "1er". The source sentence depends on the store: for Apple's it says
// that the figure isn't Apple's, and for Google Play that none is published.
INSTANTIATE_TEST_SUITE_P(
    Findings, EstimateTexts,
    ::testing::Values(
        TextCase{"short", en, [] { return EstimateText::shortText(62); }, "~62 · estimate"},
        TextCase{"shortFr", fr, [] { return EstimateText::shortText(62); }, "~62 · estimation"},
        TextCase{"oneLetterFirstPlace", en,
                 [] { return EstimateText::suggested("notes", Store::appStore, "n", 1, 1); },
                 "The App Store suggested “notes” after “n”: 1 letter, 1st suggestion."},
        TextCase{"oneLetterFirstPlaceFr", fr,
                 [] { return EstimateText::suggested("notes", Store::appStore, "n", 1, 1); },
                 "L'App Store a proposé « notes » après « n » : 1 lettre, 1re suggestion."},
        TextCase{"twelfthPlace", en,
                 [] { return EstimateText::suggested("notes", Store::googlePlay, "no", 2, 12); },
                 "Google Play suggested “notes” after “no”: 2 letters, 12th suggestion."},
        TextCase{"thirdPlaceFr", fr,
                 [] { return EstimateText::suggested("notes", Store::googlePlay, "no", 2, 3); },
                 "Google Play a proposé « notes » après « no » : 2 lettres, 3e suggestion."},
        TextCase{"withoutPrefixNeverSuggested", en,
                 [] {
                     // Letters and place are both present, but without the typed text there is
                     // nothing to quote after "after", so the estimate counts as never suggested.
                     return EstimateText::finding(estimateOf(2, 3, std::nullopt), "notes",
                                                  Store::appStore);
                 },
                 "The App Store never suggested “notes”, even typed whole: 5, the lowest."},
        TextCase{"neverFr", fr, [] { return EstimateText::neverSuggested("notes", Store::mac); },
                 "Le Mac App Store n'a jamais proposé « notes », même tapé en entier : 5, le "
                 "plus bas."},
        TextCase{"formula", en, [] { return EstimateText::formula(); },
                 "The fewer letters it takes and the higher it comes, the more people search it: "
                 "95 for the first suggestion after one letter, minus 12 for each letter more and "
                 "2 for each place lower; at least 10 once suggested, 5 when never suggested."},
        TextCase{"sourceMac", en, [] { return EstimateText::source(Store::mac, kEstimateDay); },
                 "An estimate from the Mac App Store’s suggestions, not Apple’s figure. Worked out "
                 "on 5 March; again each week."},
        TextCase{"sourceMacFr", fr, [] { return EstimateText::source(Store::mac, kEstimateDay); },
                 "Une estimation tirée des suggestions du Mac App Store, pas le chiffre d'Apple. "
                 "Calculée le 5 mars ; de nouveau chaque semaine."},
        TextCase{"withoutPlaceNeverSuggested", en,
                 [] {
                     // The opposite gap: the text is known but its place isn't, which also leads
                     // to the lowest figure. A suggestion is reported only when these parts are
                     // present together.
                     return EstimateText::finding(estimateOf(2, std::nullopt, std::string("no")),
                                                  "notes", Store::googlePlay);
                 },
                 "Google Play never suggested “notes”, even typed whole: 5, the lowest."},
        TextCase{"sourcePlayFr", fr,
                 [] { return EstimateText::source(Store::googlePlay, kEstimateDay); },
                 "Une estimation tirée des suggestions de Google Play : Google Play ne publie "
                 "aucun chiffre. Calculée le 5 mars ; de nouveau chaque semaine."}),
    testing::textCaseName);

// chipHelp begins with a space and a middle dot because it is appended to other help text;
// trimming it would run the two together. The Google Play range stops at 95, the most the formula
// can give: first place after one letter.
INSTANTIATE_TEST_SUITE_P(
    Figures, EstimateTexts,
    ::testing::Values(
        TextCase{"chip", en, [] { return EstimateText::chip(42); }, "pop. ~42 (estimate)"},
        TextCase{"chipFr", fr, [] { return EstimateText::chip(42); }, "pop. ~42 (estimation)"},
        TextCase{"chipHelpLeadsWithItsSeparator", en, [] { return EstimateText::chipHelp(42); },
                 " · popularity ~42, an estimate"},
        TextCase{"inTextFr", fr, [] { return EstimateText::inText(42); },
                 "popularité ~42 (estimation)"},
        TextCase{"columnHelpMacHasNoFigure", en,
                 [] { return std::string(EstimateText::columnHelp(Store::mac)); },
                 "How often people search this keyword: Apple gives no figure for the Mac App "
                 "Store, and its suggestions aren’t read, so Ranquill has none to show here."},
        TextCase{"columnHelpPlayFr", fr,
                 [] { return std::string(EstimateText::columnHelp(Store::googlePlay)); },
                 "À quel point on cherche ce mot-clé, estimé d'après les suggestions de Google "
                 "Play, de 5 à 95, marqué « ~ · estimation », avec son calcul sous le pointeur. "
                 "Google Play ne publie aucun chiffre."}),
    testing::textCaseName);

// English places follow the ordinal suffix, the teens included; French writes "1re", then "e".
TEST(EstimateTexts, aSuggestionsPlaceIsWrittenAsAnOrdinalOfItsLanguage)
{
    const std::vector<std::tuple<UILanguage, std::int64_t, std::string>> places{
        {UILanguage::en, 11, "11th"}, {UILanguage::en, 12, "12th"}, {UILanguage::en, 13, "13th"},
        {UILanguage::en, 21, "21st"}, {UILanguage::en, 22, "22nd"}, {UILanguage::en, 23, "23rd"},
        {UILanguage::fr, 1, "1re"},   {UILanguage::fr, 11, "11e"},  {UILanguage::fr, 21, "21e"}};
    for (const auto& [language, place, written] : places) {
        // Declared inside the loop so that each row's language ends with its own pass.
        const Strings::ScopedLanguage scoped(language);
        // The letter count stays at 2 while the typed text is a single "a": the count is taken as
        // given, and only the place varies between rows.
        const std::string text = EstimateText::suggested("a", Store::appStore, "a", 2, place);
        // The leading space stops a shorter ordinal from matching the end of a longer one, as
        // "1st" would in "21st". "suggestion" is spelt alike in both languages, so one search
        // serves them all.
        EXPECT_NE(text.find(" " + written + " suggestion."), std::string::npos) << text;
    }
}

TEST(EstimateTexts, theIPhoneAndIPadStoresShareTheColumnHelpWithApplesRange)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(EstimateText::columnHelp(Store::appStore), EstimateText::columnHelp(Store::iPad));
    // Apple's own figures go up to 100, whereas the estimates stop at 95, so this range tells the
    // two kinds of help apart.
    EXPECT_NE(EstimateText::columnHelp(Store::appStore).find("from 5 to 100"), std::string::npos);
    EXPECT_EQ(EstimateText::estimating(), "Estimation…");
}

TEST(EstimateTexts, theExplanationNamesApplesOwnFigureOnlyForTheIPhoneAndIPadStores)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // An estimate holds no store, so the same one can be explained for each store in turn.
    const auto estimate = estimateOf(2, 3, std::string("no"));
    const std::string iPad = EstimateText::explanation(estimate, "notes", Store::iPad);
    // The expected text is built from the functions themselves, so this checks the order of the
    // pieces and the blank line between them; most of their wording is pinned by the table.
    // Apple's own figure comes last.
    EXPECT_EQ(iPad, EstimateText::finding(estimate, "notes", Store::iPad) + "\n\n" +
                        EstimateText::formula() + "\n\n" +
                        EstimateText::source(Store::iPad, kEstimateDay) + "\n\n" +
                        std::string(EstimateText::applesOwn()));
    for (const Store store : {Store::mac, Store::googlePlay}) {
        const std::string text = EstimateText::explanation(estimate, "notes", store);
        // The search is for "Apple Ads" and not "Apple", because the Mac source sentence mentions
        // Apple's figure legitimately.
        EXPECT_EQ(text.find("Apple Ads"), std::string::npos);
        // Exact equality also rules out a trailing blank line where the fourth piece would have
        // been.
        EXPECT_EQ(text, EstimateText::finding(estimate, "notes", store) + "\n\n" +
                            EstimateText::formula() + "\n\n" +
                            EstimateText::source(store, kEstimateDay));
    }
}

} // namespace
} // namespace tallisk
