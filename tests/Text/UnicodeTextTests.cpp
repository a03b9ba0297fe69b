/*
 * Exercises the Unicode helpers on literal inputs: case mapping, trimming, splitting, validation,
 * composition, encoding and search. Several of them work on characters as a reader sees them, not
 * on bytes or code points, so the inputs mix combining accents, joined emoji and flags with
 * ill-formed bytes. The trimming functions share one table, which shows where their results
 * differ.
 */
#include "Text/UnicodeText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
namespace {

TEST(UnicodeText, lowercasedFoldsEveryScriptWithoutALocale)
{
    EXPECT_EQ(lowercased("ÉTÉ Budget"), "été budget");
    EXPECT_EQ(lowercased("FR"), "fr");
    // One letter becomes i and a combining dot, two bytes become three, so the result can be
    // longer than the input.
    EXPECT_EQ(lowercased("İ"), "i\u0307");
    EXPECT_EQ(uppercased("straße"), "STRASSE");
}

// One input with the expected result of both trimmers, so a row shows where they part.
struct TrimCase {
    const char* name;
    std::string_view text;
    std::string_view whitespace;    // trimmedWhitespace
    std::string_view blanksAndTabs; // trimmedBlanksAndTabs
};
void PrintTo(const TrimCase& c, std::ostream* os)
{
    *os << c.name;
}

class Trimmed : public ::testing::TestWithParam<TrimCase> {};

TEST_P(Trimmed, dropsOnlyTheirOwnKindOfSpaceAtTheEnds)
{
    EXPECT_EQ(trimmedWhitespace(GetParam().text), GetParam().whitespace);
    EXPECT_EQ(trimmedBlanksAndTabs(GetParam().text), GetParam().blanksAndTabs);
}

// The first two rows mark the difference: both functions drop wide and no-break spaces, but line
// breaks go only with trimmedWhitespace.
INSTANTIATE_TEST_SUITE_P(
    Cases, Trimmed,
    ::testing::Values(
        TrimCase{"blanksTabsAndWideSpaces", " \t\u3000x y\u00A0\t ", "x y", "x y"},
        TrimCase{"lineBreaksStayForBlanksAndTabs", "\n x \n", "x", "\n x \n"},
        TrimCase{"onlySpace", " \t\u2003 ", "", ""},
        // A stray continuation byte is a character of its own: the blank before it is inside.
        TrimCase{"strayContinuationByteAtTheEnd", "a \x80", "a \x80", "a \x80"},
        TrimCase{"illFormedLeadByteAtTheStart", "\xC3 a ", "\xC3 a", "\xC3 a"},
        TrimCase{"empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeText, whitespaceSeparatedDropsEmptyPieces)
{
    EXPECT_EQ(whitespaceSeparated(" photo\u00A0\u00A0editor\n\npro "),
              (std::vector<std::string_view>{"photo", "editor", "pro"}));
    EXPECT_TRUE(whitespaceSeparated("\t\u3000\n").empty());
}

TEST(UnicodeText, firstCharactersCountsWhatAReaderSeesAsOneCharacter)
{
    // An "e" with a combining acute accent, and a family emoji joined by zero-width joiners.
    EXPECT_EQ(firstCharacters("e\u0301te", 2), "e\u0301t");
    // The five code points of the family count as one character, so the second one is the a.
    EXPECT_EQ(firstCharacters("\U0001F468\u200D\U0001F469\u200D\U0001F467ab", 2),
              "\U0001F468\u200D\U0001F469\u200D\U0001F467a");
    // A limit beyond the end gives the whole text.
    EXPECT_EQ(firstCharacters("abc", 10), "abc");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

TEST(UnicodeText, validUTF8RefusesSurrogatesOverlongFormsAndCutSequences)
{
    EXPECT_TRUE(isValidUTF8(""));
    EXPECT_TRUE(isValidUTF8("caf\u00e9 \U0001F600"));
    // In turn: a lead byte with nothing after it, the surrogate U+D800, an overlong slash, a
    // three-byte sequence cut after two, and U+110000, one past the last code point.
    for (const char* broken :
         {"caf\xE9", "\xED\xA0\x80", "\xC0\xAF", "\xE2\x82", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(isValidUTF8(broken)) << broken;
}

TEST(UnicodeText, composedJoinsALetterAndItsAccent)
{
    EXPECT_EQ(composed("Cafe\u0301"), "Caf\u00E9");
}

TEST(UnicodeText, nonEmptyLinesSplitAtEveryLineBreakAndDropEmptyLines)
{
    // CR, LF, U+2028 and U+0085 all end a line, and since empty lines are dropped, CR LF adds none
    // between a and b.
    EXPECT_EQ(nonEmptyLines("a\r\nb\n\nc\u2028d\u0085e\r"),
              (std::vector<std::string_view>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(nonEmptyLines("\n\r\n").empty());
}

TEST(UnicodeText, appendUTF8WritesEveryLengthAndReplacesWhatIsNoCharacter)
{
    std::string out;
    // The first four take one to four bytes; the surrogate and the value past U+10FFFF each come
    // out as U+FFFD.
    for (const char32_t character :
         {U'A', U'\u00E9', U'\u20AC', U'\U0001F600', char32_t{0xD800}, char32_t{0x110000}})
        appendUTF8(out, character);
    EXPECT_EQ(out, "A\u00E9\u20AC\U0001F600\uFFFD\uFFFD");
}

TEST(UnicodeText, containsCharactersMatchesWholeCharactersCanonically)
{
    // "é" written with a combining accent is found in a composed "café"...
    EXPECT_TRUE(containsCharacters("caf\u00e9 noir", "e\u0301 n"));
    // ...but a bare "e" is not found inside it, nor a flag's half inside a flag.
    EXPECT_FALSE(containsCharacters("cafe\u0301", "cafe"));
    // A flag is a pair of regional indicators that counts as one character, so half of it is no
    // match.
    EXPECT_FALSE(containsCharacters("\U0001F1EB\U0001F1F7", "\U0001F1EB"));
    // A match may begin and end inside words: pia[no 1]01.
    EXPECT_TRUE(containsCharacters("piano 101", "no 1"));
    EXPECT_TRUE(containsCharacters("", ""));
}

TEST(UnicodeText, letterRunsKeepAccentsAndSplitAtEverythingElse)
{
    // The hyphen, the blank and the digit end a run, while the combining accent stays with its
    // letter.
    EXPECT_EQ(letterRuns("PDF-Scanner X2 e\u0301t\u00e9"),
              (std::vector<std::string_view>{"PDF", "Scanner", "X", "e\u0301t\u00e9"}));
    EXPECT_TRUE(hasEmojiPresentation(U'\U0001F600'));
    // U+2764 is shown as text unless a variation selector asks for the emoji.
    EXPECT_FALSE(hasEmojiPresentation(U'\u2764'));
    EXPECT_TRUE(isAlphabetic(U'\u00e9'));
    EXPECT_FALSE(isAlphabetic(U'2'));
}

} // namespace
} // namespace tallisk
