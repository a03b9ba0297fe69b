/*
 * Checks that two search terms count as the same when they differ only in case, accents, character
 * width or white space. A table drives the comparison, and a second test looks at the normalised
 * text itself.
 */
#include "StoreAccess/TermMatching.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

struct SameCase {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool same;
};
void PrintTo(const SameCase& c, std::ostream* os)
{
    *os << c.name;
}

class TermMatchingSame : public ::testing::TestWithParam<SameCase> {};

TEST_P(TermMatchingSame, comparesFoldedTerms)
{
    EXPECT_EQ(TermMatching::same(GetParam().a, GetParam().b), GetParam().same);
    // Swapped arguments must give the same answer, which catches a rule applied to one side only.
    EXPECT_EQ(TermMatching::same(GetParam().b, GetParam().a), GetParam().same);
}

// A missing space, an extra letter or a superscript two keeps terms apart, while STRASSE meets
// straße because full case folding turns ß into ss.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermMatchingSame,
    ::testing::Values(
        SameCase{"caseAccentsAndSpaces", "Café  Menu", "cafe menu", true},
        SameCase{"decomposedAccent", "Cafe\u0301", "CAFÉ", true},
        SameCase{"fullWidthLetters", "\uFF43\uFF41\uFF46\uFF45", "cafe", true},
        SameCase{"halfWidthKatakana", "\uFF76\uFF8C\uFF6A", "\u30AB\u30D5\u30A7", true},
        SameCase{"leadingAndTrailingSpace", "  photo editor\t", "photo editor", true},
        SameCase{"otherWhiteSpace", "photo\u00A0\u3000editor\n", "photo editor", true},
        SameCase{"fullCaseFolding", "STRASSE", "straße", true},
        SameCase{"wordsRunTogether", "photoeditor", "photo editor", false},
        SameCase{"otherWord", "photo", "photos", false},
        SameCase{"superscriptIsNoWidthForm", "x\u00B2", "x2", false},
        SameCase{"emptyAgainstSpaces", "", " \t ", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermMatching, normalisedFormIsComposedWithSingleSpaces)
{
    EXPECT_EQ(TermMatching::normalized("  Ñandú\t\tFÚTBOL "), "nandu futbol");
    // Hangul syllables left split into their letters would look the same but differ in bytes.
    EXPECT_EQ(TermMatching::normalized("한국 게임"), "한국 게임");
}

} // namespace
} // namespace tallisk
