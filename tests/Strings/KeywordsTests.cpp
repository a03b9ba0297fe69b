/*
 * Checks the wording of the keyword list and of the grid in both languages, then how those texts
 * relate to the rest of the catalogue. The table covers texts built from counts or words, and a
 * separate test shows that a text picks its language when it is called, not once at start. The
 * last tests tie other pages to the keyword list: one entry has to match in wording only, the
 * others have to be the same object.
 */
#include "Strings/Grid.h"
#include "Strings/Keywords.h"
#include "Strings/Niche.h"
#include "Strings/Onboarding.h"
#include "Strings/OverviewScale.h"
#include "Strings/Plan.h"
#include "Strings/Reviews.h"
#include "Strings/ToDo.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;

using testing::en;
using testing::fr;

// Empty on purpose: the type only names the suite that the rows below are registered under.
class KeywordsTexts : public testing::TextTable {};

TEST_P(KeywordsTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Counts are written as given, with no clamping: all(0) gives "All 0" and notRanked(-2) gives "Not
// Ranked · -2". The grid rows cover both sides of the plural: detail(1, 1) gives "1 keyword · 1
// country" and detail(24, 3) gives "24 keywords · 3 countries". In French "mot" takes an s but
// "pays" is the same for 1 and 3. An empty search word still leaves its quote marks in the
// sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordsTexts,
    ::testing::Values(
        TextCase{"allZero", en, [] { return S::Keywords::all(0); }, "All 0"},
        TextCase{"allZeroFr", fr, [] { return S::Keywords::all(0); }, "Tous 0"},
        TextCase{"topTen", en, [] { return S::Keywords::topTen(12); }, "Top 10 · 12"},
        TextCase{"topTenFr", fr, [] { return S::Keywords::topTen(12); }, "Top 10 · 12"},
        TextCase{"rankedFr", fr, [] { return S::Keywords::ranked(3); }, "Classés · 3"},
        TextCase{"notRankedNegative", en, [] { return S::Keywords::notRanked(-2); },
                 "Not Ranked · -2"},
        TextCase{"sortBy", fr, [] { return S::Keywords::sortBy("Position"); },
                 "Trier par Position"},
        TextCase{"notInTop", en, [] { return S::Keywords::notInTop(30); }, "Not in top 30"},
        TextCase{"notInTopFr", fr, [] { return S::Keywords::notInTop(30); }, "Hors top 30"},
        TextCase{"storeShowsHelp", en, [] { return S::Keywords::storeShowsHelp("calendar"); },
                 "The store searches “calendar” instead of what people type: your rank is "
                 "measured on its results."},
        TextCase{"storeShowsHelpFr", fr, [] { return S::Keywords::storeShowsHelp("calendar"); },
                 "Le store cherche « calendar » à la place de ce qu'on tape : ta place est "
                 "mesurée sur ses résultats."},
        TextCase{"storeShowsHelpEmptyFr", fr, [] { return S::Keywords::storeShowsHelp(""); },
                 "Le store cherche «  » à la place de ce qu'on tape : ta place est mesurée sur "
                 "ses résultats."},
        TextCase{"gridDetailOne", en, [] { return S::Grid::detail(1, 1); },
                 "1 keyword · 1 country"},
        TextCase{"gridDetailOneFr", fr, [] { return S::Grid::detail(1, 1); }, "1 mot · 1 pays"},
        TextCase{"gridDetail", en, [] { return S::Grid::detail(24, 3); },
                 "24 keywords · 3 countries"},
        TextCase{"gridDetailFr", fr, [] { return S::Grid::detail(24, 3); }, "24 mots · 3 pays"},
        TextCase{"provisional", en, [] { return S::Grid::provisional(2); },
                 " (search 2 of 3, the day’s result to come)"},
        TextCase{"provisionalFr", fr, [] { return S::Grid::provisional(2); },
                 " (mesure 2 sur 3, résultat du jour à venir)"},
        TextCase{"notInFirst", en, [] { return S::Grid::notInFirst(15); }, "not in the first 15"},
        TextCase{"notInFirstFr", fr, [] { return S::Grid::notInFirst(15); },
                 "absent des 15 premiers"}),
    testing::textCaseName);

// Calls the same entry three times under changing scopes. An entry that kept its first answer
// would pass the first check and fail the second.
TEST(KeywordsTexts, followTheLanguageAtEachCall)
{
    const Strings::ScopedLanguage english(en);
    EXPECT_EQ(S::Keywords::popularity(), "Popularity");
    {
        // Shadows the outer scope until the inner braces close. Its destructor then has to bring
        // English back, which the last check confirms.
        const Strings::ScopedLanguage french(fr);
        EXPECT_EQ(S::Keywords::popularity(), "Popularité");
    }
    EXPECT_EQ(S::Keywords::popularity(), "Popularity");
}

// The first-run window words its keywords step on its own, in the same words as the page.
TEST(KeywordsTexts, firstRunNamesKeywordsAsThePageDoes)
{
    // Compares the words, not the addresses, so the two entries may be separate constants as long
    // as both languages agree.
    EXPECT_EQ(S::Onboarding::keywords.en, S::Keywords::title.en);
    EXPECT_EQ(S::Onboarding::keywords.fr, S::Keywords::title.fr);
}

// Each pair has to be one object under two names. Comparing addresses catches a copy even while
// its words still match, before the pages can drift apart. The names may differ between pages:
// Plan::keywords is the list's title.
TEST(KeywordsTexts, sharedFormsAreOneText)
{
    EXPECT_EQ(&S::Grid::keyword, &S::Keywords::keyword);
    EXPECT_EQ(&S::Plan::keyword, &S::Keywords::keyword);
    EXPECT_EQ(&S::Plan::keywords, &S::Keywords::title);
    EXPECT_EQ(&S::Plan::popularity, &S::Keywords::popularity);
    EXPECT_EQ(&S::ToDo::popularity, &S::Keywords::popularity);
    EXPECT_EQ(&S::Niche::popularity, &S::Keywords::popularity);
    EXPECT_EQ(&S::Plan::difficulty, &S::Keywords::difficulty);
    EXPECT_EQ(&S::ToDo::difficulty, &S::Keywords::difficulty);
    EXPECT_EQ(&S::Niche::difficulty, &S::Keywords::difficulty);
    EXPECT_EQ(&S::Niche::country, &S::Keywords::country);
    EXPECT_EQ(&S::OverviewScale::allCountries, &S::Keywords::allCountries);
    EXPECT_EQ(&S::Reviews::allCountries, &S::Keywords::allCountries);
}

} // namespace
} // namespace tallisk
