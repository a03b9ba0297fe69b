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
namespace E = Strings::Export;

using testing::en;
using testing::fr;
using testing::owned;

class ExportTexts : public testing::TextTable {};

TEST_P(ExportTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportTexts,
    ::testing::Values(
        TextCase{"spread", en, [] { return E::spreadValue(3, 7); }, "3 to 7"},
        TextCase{"spreadFr", fr, [] { return E::spreadValue(3, 7); }, "3 à 7"},
        TextCase{"spreadSame", en, [] { return E::spreadValue(7, 7); }, "7 to 7"},
        TextCase{"scaleRange", fr, [] { return S::OverviewScale::range(1, 10); }, "1 à 10"},
        TextCase{"history", en, [] { return E::history("2026-03-01", "2026-03-31"); },
                 "history · 2026-03-01 to 2026-03-31"},
        TextCase{"historyFr", fr, [] { return E::history("2026-03-01", "2026-03-31"); },
                 "historique · 2026-03-01 au 2026-03-31"},
        TextCase{"ideasEmpty", en, [] { return E::ideas(""); }, "Ideas · "},
        TextCase{"ideasFr", fr, [] { return E::ideas("App Store · FR · budget"); },
                 "Idées · App Store · FR · budget"},
        TextCase{"proposalOfFr", fr, [] { return E::proposalOf("12/03"); }, "proposition du 12/03"},
        TextCase{"wordDiffersOnlyInFrench", en, [] { return owned(E::word()); }, "Keyword"},
        TextCase{"wordFr", fr, [] { return owned(E::word()); }, "Mot"},
        TextCase{"keywordFr", fr, [] { return owned(E::keyword()); }, "Mot-clé"},
        TextCase{"position", en, [] { return owned(E::position()); }, "Rank"},
        TextCase{"positionFr", fr, [] { return owned(E::position()); }, "Position"}),
    testing::textCaseName);

TEST(ExportTexts, sharedFormsAreOneText)
{
    EXPECT_EQ(&E::keyword, &S::Keywords::keyword);
    EXPECT_EQ(&E::keywords, &S::Keywords::title);
    EXPECT_EQ(&S::Plan::stepKeywords, &S::Keywords::title);
    EXPECT_EQ(&E::best, &S::Keywords::best);
    EXPECT_EQ(&E::country, &S::Keywords::country);
    EXPECT_EQ(&E::over7Days, &S::Keyword::over7Days);
    EXPECT_EQ(&E::rank, &S::Keyword::chartRank);
    EXPECT_EQ(&S::SideNav::live, &E::live);
}

} // namespace
} // namespace tallisk
