/*
 * Checks termKey, which reduces the written variants of a search term to one key. A table compares
 * exact keys, and a second test compares keys with each other, including pairs that must stay
 * apart.
 */
#include "Text/TextFolding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

struct KeyCase {
    const char* name;
    std::string_view term;
    std::string_view key;
};
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class TermKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TermKey, joinsWordsByOneBlankAndFoldsCaseAndDiacritics)
{
    EXPECT_EQ(termKey(GetParam().term), GetParam().key);
}

// Some rows change the length of the text: ß becomes ss, and İ lowercases to i with a combining
// dot, which is then dropped like other accents. Both forms of the small sigma end as σ, so a
// word's last letter does not split its key.
INSTANTIATE_TEST_SUITE_P(
    Cases, TermKey,
    ::testing::Values(
        KeyCase{"plain", "photo editor", "photo editor"},
        KeyCase{"caseAccentAndTwoSpaces", "Photo  Éditeur", "photo editeur"},
        KeyCase{"leadingTrailingAndTabs", "\t photo \t editor \n", "photo editor"},
        KeyCase{"otherWhiteSpace", "photo\u00A0\u3000\u2003editor", "photo editor"},
        KeyCase{"decomposedAccent", "Cafe\u0301 Cre\u0300me", "cafe creme"},
        KeyCase{"manyMarksOnOneLetter", "Phở Ñandú", "pho nandu"},
        KeyCase{"fullCaseFolding", "STRASSE straße", "strasse strasse"},
        KeyCase{"dottedCapitalIWithoutTurkishRules", "İSTANBUL Istanbul", "istanbul istanbul"},
        KeyCase{"greekFinalSigma", "ΟΔΟΣ οδός", "οδοσ οδοσ"},
        // Width is no part of the rule: full-width letters are lowered but stay full-width.
        KeyCase{"fullWidthLettersKeepTheirWidth", "\uFF23\uFF41\uFF26\uFF25",
                "\uFF43\uFF41\uFF46\uFF45"},
        KeyCase{"arabicVowelPointsGo", "كَتَبَ", "كتب"},
        // Indic vowel signs are letters of the word, not decorations: they stay.
        KeyCase{"indicVowelSignsStay", "कुल", "कुल"},
        KeyCase{"hangulUntouched", "한국  게임", "한국 게임"},
        KeyCase{"onlyWhiteSpace", " \t\n ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TermKey, writtenFormsOfOneKeywordShareOneKey)
{
    EXPECT_EQ(termKey("budget planner"), termKey("Budget  Plannér"));
    EXPECT_EQ(termKey("Cafe\u0301"), termKey("CAFÉ"));
    // From here on the keys must differ: full-width against plain letters, a word with and without
    // its vowel sign, and one word against two.
    EXPECT_NE(termKey("\uFF43\uFF41\uFF46\uFF45"), termKey("cafe"));
    EXPECT_NE(termKey("कुल"), termKey("कल"));
    EXPECT_NE(termKey("photoeditor"), termKey("photo editor"));
}

} // namespace
} // namespace tallisk
