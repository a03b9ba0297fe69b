/*
 * Covers the notes and tags a user attaches to keywords, from single tags to lookups over all
 * notes. clean normalizes one tag, split cuts a typed line into tags, and sorted and same compare
 * without regard to case. KeywordNotes stores each note under a concept, and a phrase reaches it
 * through conceptOfPhrase, so phrases of one concept share one note.
 */
#include "Records/KeywordNotes.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Tags = std::vector<std::string>;

struct CleanCase {
    const char* name;
    std::string text;
    // Empty when nothing but white space was given, so a blank tag is never an empty string.
    std::optional<std::string> cleaned;
};
// GoogleTest finds this overload through the namespace of CleanCase, and a failure then names the
// case instead of dumping its bytes.
void PrintTo(const CleanCase& c, std::ostream* os)
{
    *os << c.name;
}

class CleanTag : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanTag, joinsWordsByOneBlankAndKeepsThirtyTwoCharacters)
{
    EXPECT_EQ(KeywordTags::clean(GetParam().text), GetParam().cleaned);
}

// The limit applies after white space is joined. In the accent and flag case, 30 letters, the
// accented e and the flag make 32 characters, so the z is cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanTag,
    ::testing::Values(CleanCase{"spacedWords", "  App   ideas ", "App ideas"},
                      CleanCase{"lineBreaksAndOtherSpaces", "a\nb\r\n\u00A0c\u2028d", "a b c d"},
                      CleanCase{"onlyWhiteSpace", " \t\n\r\u3000", std::nullopt},
                      CleanCase{"empty", "", std::nullopt},
                      CleanCase{"fortyLetters", std::string(40, 'x'), std::string(32, 'x')},
                      // The cut leaves a blank as the 32nd character, which then goes.
                      CleanCase{"cutAtABlank", std::string(31, 'a') + " bcd", std::string(31, 'a')},
                      // Characters, not bytes nor code points: an accent built of two code points
                      // and a flag of two regional indicators each count once.
                      CleanCase{"userPerceivedCharacters",
                                std::string(30, 'a') + "e\u0301\U0001F1EB\U0001F1F7z",
                                std::string(30, 'a') + "e\u0301\U0001F1EB\U0001F1F7"},
                      CleanCase{"multiByteLetters", std::string("é") + std::string(40, 'y'),
                                std::string("é") + std::string(31, 'y')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordTags, splitKeepsTheFirstFormOfEachTagInTextOrder)
{
    // Commas and semicolons separate, a line break does not: it turns into a blank inside the tag.
    // Empty pieces vanish, and "SEO" yields to the earlier "seo".
    EXPECT_EQ(KeywordTags::split("seo, SEO; ideas,,  "), (Tags{"seo", "ideas"}));
    EXPECT_EQ(KeywordTags::split("a b\nc"), (Tags{"a b c"}));
    EXPECT_EQ(KeywordTags::split(" ;, "), Tags{});
}

TEST(KeywordTags, sortedDropsCaseTwinsAndOrdersByLowerCaseCodePoints)
{
    // Comparing in lower case puts "apple" before "Banana" in the next check, where raw code
    // points would put the capital first.
    EXPECT_EQ(KeywordTags::sorted(Tags{"beta", "Alpha", "alpha"}), (Tags{"Alpha", "beta"}));
    // No locale collation: "é" sorts after "z".
    EXPECT_EQ(KeywordTags::sorted(Tags{"été", "Zoo", "apple", "Banana"}),
              (Tags{"apple", "Banana", "Zoo", "été"}));
    EXPECT_TRUE(KeywordTags::same("SEO", "seo"));
    EXPECT_TRUE(KeywordTags::same("ÉTÉ", "été"));
    // same ignores case only; a trailing blank still makes a difference, so tags are to be cleaned
    // beforehand.
    EXPECT_FALSE(KeywordTags::same("seo ", "seo"));
}

TEST(KeywordNote, hasNoteOnlyWithTextBesidesWhiteSpace)
{
    EXPECT_FALSE((KeywordNote{" \n\t", {"tag"}}.hasNote()));
    EXPECT_FALSE(KeywordNote{}.hasNote());
    EXPECT_TRUE((KeywordNote{"\nx\n", {}}.hasNote()));
}

TEST(KeywordNotes, looksNotesAndTagsUpThroughThePhrasesConcept)
{
    KeywordNotes notes;
    notes.byConcept[1] = KeywordNote{"first", {"Photo", "seo"}};
    notes.byConcept[2] = KeywordNote{"", {"photo", "Video"}};
    notes.conceptOfPhrase = {{10, 1}, {11, 1}, {20, 2}, {30, 3}};

    EXPECT_EQ(notes.phraseNote(11).note, "first");
    EXPECT_EQ(notes.phraseNote(30), KeywordNote{}); // a concept without a note
    EXPECT_EQ(notes.phraseNote(99), KeywordNote{}); // a phrase not listed
    // Concept 1 comes first, so its "Photo" wins over the "photo" of concept 2.
    EXPECT_EQ(notes.allTags(), (Tags{"Photo", "seo", "Video"}));
    const std::vector<std::int64_t> phrases{20, 20, 99};
    // Only the concepts of the given phrases count, which is why concept 2's own spelling appears
    // here. The repeated phrase adds nothing, nor does the unlisted one.
    EXPECT_EQ(notes.tags(phrases), (Tags{"photo", "Video"}));

    // Without a tag to filter by, every phrase matches, even one that is not listed.
    EXPECT_TRUE(notes.matches(99, std::nullopt));
    EXPECT_TRUE(notes.matches(10, "PHOTO"));
    EXPECT_FALSE(notes.matches(20, "seo"));
    EXPECT_FALSE(notes.matches(99, "photo"));
}

} // namespace
} // namespace tallisk
