#include "Strings/Estimate.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace EstimateText = Strings::Estimate;

const Day kEstimateDay{2026, 3, 5};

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
        TextCase{"sourcePlayFr", fr,
                 [] { return EstimateText::source(Store::googlePlay, kEstimateDay); },
                 "Une estimation tirée des suggestions de Google Play : Google Play ne publie "
                 "aucun chiffre. Calculée le 5 mars ; de nouveau chaque semaine."}),
    testing::textCaseName);

TEST(EstimateTexts, theExplanationNamesApplesOwnFigureOnlyForTheIPhoneAndIPadStores)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto estimate = estimateOf(2, 3, std::string("no"));
    const std::string iPad = EstimateText::explanation(estimate, "notes", Store::iPad);
    EXPECT_EQ(iPad, EstimateText::finding(estimate, "notes", Store::iPad) + "\n\n" +
                        EstimateText::formula() + "\n\n" +
                        EstimateText::source(Store::iPad, kEstimateDay) + "\n\n" +
                        std::string(EstimateText::applesOwn()));
    for (const Store store : {Store::mac, Store::googlePlay}) {
        const std::string text = EstimateText::explanation(estimate, "notes", store);
        EXPECT_EQ(text.find("Apple Ads"), std::string::npos);
        EXPECT_EQ(text, EstimateText::finding(estimate, "notes", store) + "\n\n" +
                            EstimateText::formula() + "\n\n" +
                            EstimateText::source(store, kEstimateDay));
    }
}

} // namespace
} // namespace tallisk
