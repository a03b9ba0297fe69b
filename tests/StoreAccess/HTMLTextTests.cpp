/*
 * Checks the text helpers that prepare a fetched page for reading: decoding bytes as UTF-8,
 * cutting out the title or a script body, and decoding entities. Entities and bytes are tested
 * through tables of input and expected output, the cutting functions through short pages. The
 * cutting functions give nullopt when a start or end tag is missing, which callers must keep apart
 * from an empty text.
 */
#include "StoreAccess/HTMLScript.h"
#include "StoreAccess/HTMLText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

struct EntityCase {
    const char* name;
    std::string_view text;
    std::string_view decoded;
};
void PrintTo(const EntityCase& c, std::ostream* os)
{
    *os << c.name;
}

class HTMLEntities : public ::testing::TestWithParam<EntityCase> {};

TEST_P(HTMLEntities, decodeInOnePass)
{
    EXPECT_EQ(HTMLText::decodeEntities(GetParam().text), GetParam().decoded);
}

// A name runs from the ampersand to the next semicolon, within a limited length. #00000065 has
// nine characters and is read as A. In &abcdefghij&amp; the semicolon is too far away, so the scan
// moves on and still decodes the later &amp;. In &a&amp; the name is a&amp, which is unknown, so
// the whole text stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEntities,
    ::testing::Values(EntityCase{"noAmpersand", "Photo Editor", "Photo Editor"},
                      EntityCase{"ampersandWithoutSemicolon", "A&B Apps", "A&B Apps"},
                      EntityCase{"namedEntities", "&lt;b&gt; &quot;x&quot; &apos;y&apos; &amp;",
                                 "<b> \"x\" 'y' &"},
                      EntityCase{"nbspIsNoBreakSpace", "a&nbsp;b", "a\u00A0b"},
                      EntityCase{"escapedEntityDecodedOnce", "&amp;lt;", "&lt;"},
                      EntityCase{"unknownName", "&copy; 2024", "&copy; 2024"},
                      EntityCase{"namesAreCaseSensitive", "&AMP;", "&AMP;"},
                      EntityCase{"surrogateStays", "&#xD800;", "&#xD800;"},
                      EntityCase{"numericWithoutDigits", "&#; &#x;", "&#; &#x;"},
                      EntityCase{"beyondUnicode", "&#x110000; &#99999999999;",
                                 "&#x110000; &#99999999999;"},
                      EntityCase{"signIsNoDigit", "&#+65;", "&#+65;"},
                      EntityCase{"hexAndDecimalEmoji", "&#x1F600;&#X1f600;&#128512;",
                                 "\U0001F600\U0001F600\U0001F600"},
                      EntityCase{"typographicApostrophe", "It&#8217;s", "It\u2019s"},
                      EntityCase{"nameOfTenIsNoEntity", "&abcdefghij;", "&abcdefghij;"},
                      EntityCase{"scanResumesAfterLongName", "&abcdefghij&amp;", "&abcdefghij&"},
                      EntityCase{"nameOfNineIsRead", "&#00000065;", "A"},
                      EntityCase{"shortNameSwallowsAmpersand", "&a&amp;", "&a&amp;"},
                      EntityCase{"trailingAmpersand", "Q&", "Q&"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HTMLText, manyLoneAmpersandsStayLinear)
{
    // No semicolon follows, so a search to the end of the text from each ampersand would take
    // about 20 billion steps. The limit on the name length prevents that.
    const std::string text(200000, '&');
    EXPECT_EQ(HTMLText::decodeEntities(text), text);
}

TEST(HTMLText, titleIsTheFirstLowerCaseTitleElement)
{
    EXPECT_EQ(HTMLText::title("<html><title id=\"t\">Photo &amp; Video </title><title>2</title>"),
              "Photo & Video ");
    // An empty element gives an empty string. The cases below give nullopt: a tag in capitals, no
    // closing tag, and an opening tag that never ends.
    EXPECT_EQ(HTMLText::title("<title></title>"), "");
    EXPECT_EQ(HTMLText::title("<TITLE>Shout</TITLE>"), std::nullopt);
    EXPECT_EQ(HTMLText::title("<title>Unfinished"), std::nullopt);
    EXPECT_EQ(HTMLText::title("<title"), std::nullopt);
}

TEST(HTMLScript, bodyRunsFromTheMarkerToTheNextScriptEnd)
{
    const std::string page = R"(<script id="a">one</script><script id="b"> {"x":1} </script>)";
    // The marker is matched exactly, and the text between it and the end tag comes back untrimmed,
    // with both spaces.
    EXPECT_EQ(HTMLScript::body(R"(<script id="b">)", page), R"( {"x":1} )");
    EXPECT_EQ(HTMLScript::body(R"(<script id="a">)", page), "one");
    EXPECT_EQ(HTMLScript::body(R"(<script id="c">)", page), std::nullopt);
    EXPECT_EQ(HTMLScript::body(R"(<script id="b">)", R"(<script id="b">{})"), std::nullopt);
    EXPECT_EQ(HTMLScript::body(R"(<SCRIPT ID="B">)", page), std::nullopt);
}

struct UTF8Case {
    const char* name;
    std::string_view bytes;
    std::string_view text;
};
void PrintTo(const UTF8Case& c, std::ostream* os)
{
    *os << c.name;
}

class PageBytes : public ::testing::TestWithParam<UTF8Case> {};

TEST_P(PageBytes, decodeAsUTF8ReplacingEachIllFormedPart)
{
    EXPECT_EQ(HTMLText::decodeUTF8(GetParam().bytes), GetParam().text);
}

// One U+FFFD stands for the longest start of a valid sequence. E2 82 could still go on, so it
// counts as one part. After E0 the byte 80 is not allowed, so E0 80 makes two parts, and ED A0 80
// makes three. The z also ends the \x escape before it; a hex digit there would be taken into the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageBytes,
    ::testing::Values(UTF8Case{"valid", "caf\xC3\xA9 \xF0\x9F\x98\x80", "café 😀"},
                      UTF8Case{"loneContinuation", "a\x80z", "a\uFFFDz"},
                      UTF8Case{"truncatedSequenceIsOnePart", "a\xE2\x82z", "a\uFFFDz"},
                      UTF8Case{"overlongIsTwoParts", "\xE0\x80", "\uFFFD\uFFFD"},
                      UTF8Case{"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
                      UTF8Case{"latin1", "caf\xE9", "caf\uFFFD"},
                      UTF8Case{"truncatedAtEnd", "ok\xF0\x9F\x98", "ok\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
