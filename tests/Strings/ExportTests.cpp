/*
 * Checks the labels and small phrases used in exports, along with a few that the overview scale,
 * plan and side navigation share with them. The table compares composed texts in both languages;
 * the last test compares functions instead, to make sure that shared labels have a single
 * definition.
 */
#include "Strings/Export.h"
#include "Strings/OverviewScale.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;
namespace ExportStrings = Strings::Export;

using testing::en;
using testing::fr;
using testing::owned;

class ExportTexts : public testing::TextTable {};

TEST_P(ExportTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Ranges are never collapsed: 7 and 7 still give "7 to 7". French joins numbers with "à" but dates
// with "au", so spreadValue and history can't share one joining word. Dates are printed as passed
// in, and an empty idea label leaves the prefix and its separator in place. word and keyword must
// stay apart because French has "Mot" for one and "Mot-clé" for the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportTexts,
    ::testing::Values(
        TextCase{"spread", en, [] { return ExportStrings::spreadValue(3, 7); }, "3 to 7"},
        TextCase{"spreadFr", fr, [] { return ExportStrings::spreadValue(3, 7); }, "3 à 7"},
        TextCase{"spreadSame", en, [] { return ExportStrings::spreadValue(7, 7); }, "7 to 7"},
        TextCase{"scaleRange", fr, [] { return S::OverviewScale::range(1, 10); }, "1 à 10"},
        TextCase{"history", en, [] { return ExportStrings::history("2026-03-01", "2026-03-31"); },
                 "history · 2026-03-01 to 2026-03-31"},
        TextCase{"historyFr", fr, [] { return ExportStrings::history("2026-03-01", "2026-03-31"); },
                 "historique · 2026-03-01 au 2026-03-31"},
        TextCase{"ideasEmpty", en, [] { return ExportStrings::ideas(""); }, "Ideas · "},
        TextCase{"ideasFr", fr, [] { return ExportStrings::ideas("App Store · FR · budget"); },
                 "Idées · App Store · FR · budget"},
        TextCase{"proposalOfFr", fr, [] { return ExportStrings::proposalOf("12/03"); },
                 "proposition du 12/03"},
        TextCase{"wordDiffersOnlyInFrench", en, [] { return owned(ExportStrings::word()); },
                 "Keyword"},
        TextCase{"wordFr", fr, [] { return owned(ExportStrings::word()); }, "Mot"},
        TextCase{"keywordFr", fr, [] { return owned(ExportStrings::keyword()); }, "Mot-clé"},
        TextCase{"position", en, [] { return owned(ExportStrings::position()); }, "Rank"},
        TextCase{"positionFr", fr, [] { return owned(ExportStrings::position()); }, "Position"}),
    testing::textCaseName);

TEST(ExportTexts, sharedFormsAreOneText)
{
    // These compare addresses, not texts: a second function returning the same words would fail. A
    // shared name therefore has to refer to the original function, even under another name, as
    // stepKeywords does for title. That way a change to the wording reaches both places at once.
    EXPECT_EQ(&ExportStrings::keyword, &S::Keywords::keyword);
    EXPECT_EQ(&ExportStrings::keywords, &S::Keywords::title);
    EXPECT_EQ(&S::Plan::stepKeywords, &S::Keywords::title);
    EXPECT_EQ(&ExportStrings::best, &S::Keywords::best);
    EXPECT_EQ(&ExportStrings::country, &S::Keywords::country);
    EXPECT_EQ(&ExportStrings::over7Days, &S::Keyword::over7Days);
    EXPECT_EQ(&ExportStrings::rank, &S::Keyword::chartRank);
    EXPECT_EQ(&S::SideNav::live, &ExportStrings::live);
}

} // namespace
} // namespace tallisk
