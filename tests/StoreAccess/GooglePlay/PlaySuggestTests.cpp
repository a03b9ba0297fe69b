/*
 * Checks how the request for Play Store suggestions is built and how its answer is read, with no
 * network involved. The request tests compare URL, headers and form body with literal text, so a
 * change in escaping shows at once. The reading tests feed the parser a recorded answer or lines
 * made with answerLine, and pin which line counts: the first that holds a list for the call. A
 * body without such a line has to throw, while an empty list is a valid result.
 */
#include "StoreAccess/GooglePlay/PlaySuggest.h"

#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using testing::jsonString;
using Texts = std::vector<std::string>;

// One line of an answer: the call's result, JSON text itself, goes as a string in the envelope.
std::string answerLine(std::string_view result, std::string_view call = "IJ4APc")
{
    // The result is JSON inside a JSON string, so a reader has to parse twice: first the line,
    // then its third element.
    return R"([["wrb.fr",)" + jsonString(call) + "," + jsonString(result) +
           R"(,null,null,null,"generic"]])";
}

TEST(PlaySuggest, requestPostsTheEnvelopeAsAFormField)
{
    // The arguments differ in case from what is sent: EN-us must become hl=en-us, and us must
    // become gl=US.
    const auto request = PlaySuggest::request("cal", "EN-us", "us");
    EXPECT_EQ(request.url, "https://play.google.com/_/PlayStoreUi/data/batchexecute"
                           "?rpcids=IJ4APc&hl=en-us&gl=US&rt=c");
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent",
                            "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/537.36 "
                            "(KHTML, like Gecko) Chrome/141.0.0.0 Safari/537.36"},
                           {"Content-Type", "application/x-www-form-urlencoded;charset=UTF-8"}}));
    // [[["IJ4APc","[[null,[\"cal\"],[10],[2],4]]",null,"generic"]]]
    EXPECT_EQ(request.body, "f.req=%5B%5B%5B%22IJ4APc%22%2C%22%5B%5Bnull%2C%5B%5C%22cal%5C%22%5D%2C"
                            "%5B10%5D%2C%5B2%5D%2C4%5D%5D%22%2Cnull%2C%22generic%22%5D%5D%5D");
}

struct BodyCase {
    const char* name;
    std::string_view prefix;
    std::string_view encodedPrefix; // the prefix as it appears inside the encoded body
};
void PrintTo(const BodyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SuggestBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(SuggestBody, encodesThePrefixTwiceInJSONThenAsAFormValue)
{
    const std::string before = "f.req=%5B%5B%5B%22IJ4APc%22%2C%22%5B%5Bnull%2C%5B%5C%22";
    const std::string after =
        "%5C%22%5D%2C%5B10%5D%2C%5B2%5D%2C4%5D%5D%22%2Cnull%2C%22generic%22%5D"
        "%5D%5D";
    EXPECT_EQ(PlaySuggest::request(GetParam().prefix, "en", "us").body,
              before + std::string(GetParam().encodedPrefix) + after);
}

// Each prefix is escaped as JSON twice and then percent-encoded. For a\b the arguments hold a\\b
// and the envelope a\\\\b, hence four %5C. A line feed becomes \n, then \\n, hence %5C%5Cn. The
// lone byte FF is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD.
INSTANTIATE_TEST_SUITE_P(
    Cases, SuggestBody,
    ::testing::Values(
        // Letters, marks and numbers of any script stay as they are.
        BodyCase{"accentedLetter", "café", "café"},
        BodyCase{"otherScripts", "日本ü\u0301٣", "日本ü\u0301٣"},
        BodyCase{"unreservedMarks", "a-b.c_d~e", "a-b.c_d~e"},
        BodyCase{"spacePlusSlash", "a b+c/d", "a%20b%2Bc%2Fd"},
        // A quotation mark is \" in the arguments, then \\\" inside the envelope.
        BodyCase{"quotationMark", "say \"hi\"", "say%20%5C%5C%5C%22hi%5C%5C%5C%22"},
        BodyCase{"backslash", "a\\b", "a%5C%5C%5C%5Cb"},
        // A symbol or punctuation outside ASCII goes as its UTF-8 bytes.
        BodyCase{"emojiAndDash", "🙂–", "%F0%9F%99%82%E2%80%93"},
        BodyCase{"lineFeed", "a\nb", "a%5C%5Cnb"},
        BodyCase{"illFormedBytes", "a\xFF", "a%EF%BF%BD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaySuggest, readsARecordedAnswer)
{
    EXPECT_EQ(PlaySuggest::parse(storeFixture("play-suggest.txt")),
              (Texts{"calendar", "calculator", "calendar"}));
}

TEST(PlaySuggest, theFirstElementAnsweringTheCallWins)
{
    // The first line ends in CRLF and the two answers are parted by U+2028 alone, so this also
    // covers line ends other than a plain line feed.
    const std::string body = ")]}'\r\n" + answerLine(R"([[[["first"]]]])") + "\u2028" +
                             answerLine(R"([[[["second"]]]])");
    EXPECT_EQ(PlaySuggest::parse(body), Texts{"first"});
}

TEST(PlaySuggest, anEmptyListIsAnAnswer)
{
    // Here [0][0] is a list without entries, so the parser returns no texts instead of throwing; a
    // null in that place is passed over.
    EXPECT_EQ(PlaySuggest::parse(answerLine("[[[]]]")), Texts{});
}

TEST(PlaySuggest, unreadableLinesAndResultsArePassedOver)
{
    const std::string body = "[[\"wrb.fr\",\"IJ4APc\",\"[[[[\\\"cut\n" + // a line cut off
                             std::string("[[\"wrb.fr\",\"IJ4APc\",\"not json\"]]\n") +
                             answerLine("[[null]]") + "\n" +                  // [0][0] is null
                             answerLine(R"([[[["other"]]]])", "xyz") + "\n" + // another call
                             "  " + answerLine(R"([[[["indented"]]]])") +
                             "\n" +                          // not at line start
                             "[[\"wrb.fr\",\"IJ4APc\"]]\v" + // too short
                             answerLine(R"([[[["found"]]]])") + "\n";
    EXPECT_EQ(PlaySuggest::parse(body), Texts{"found"});
}

TEST(PlaySuggest, anAnswerWithoutTheCallFails)
{
    // In order: nothing at all, a line for something else, a line cut off, a result whose [0][0]
    // is a string, and bytes that are not UTF-8. They must all end in the same error, which names
    // the missing call.
    const std::vector<std::string> bodies{"", ")]}'\n\n42\n[[\"di\",7]]\n",
                                          "[[\"wrb.fr\",\"IJ4APc\",\"[[[[\\\"cut\n",
                                          answerLine(R"([["not a list"]])"), "\xFF\xFE"};
    for (const auto& body : bodies) {
        EXPECT_TRUE(throwsParseError([&] { PlaySuggest::parse(body); },
                                     ParseError::missing("wrb.fr IJ4APc")))
            << body;
    }
}

} // namespace
} // namespace tallisk
