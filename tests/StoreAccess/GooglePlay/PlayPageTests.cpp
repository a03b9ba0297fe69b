/*
 * Tests the shared groundwork for Google Play pages: spotting an error page, cutting the data
 * block of a given key out of the HTML and decoding it, and telling whether a text is a package
 * name. A block that is not found is reported as a server error if the page reads like one, and
 * otherwise as missing.
 */
#include "StoreAccess/GooglePlay/PlayPage.h"

#include "Records/JSONCoding.h"
#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

TEST(PlayPage, serverErrorReadsTheStatusOfAGoogleErrorPage)
{
    EXPECT_EQ(PlayPage::serverError("<title>Error 502 (Server Error)!!1</title>"), 502);
    // The 404 is passed over and the 503 further on is taken.
    EXPECT_EQ(PlayPage::serverError("x Error 404 (Not Found) then Error 503 (y"), 503);
    // A status counts only as three digits followed by a space and a bracket, so "500(" and "5000
    // (" are both turned down.
    EXPECT_EQ(PlayPage::serverError("Error 500(no space)"), std::nullopt);
    EXPECT_EQ(PlayPage::serverError("Error 5000 ("), std::nullopt);
    EXPECT_EQ(PlayPage::serverError("<html>fine</html>"), std::nullopt);
}

std::string blockPage(std::string_view key, std::string_view data)
{
    return "<html><script nonce=\"n\">AF_initDataCallback({key: '" + std::string(key) +
           "', hash: '1', data:" + std::string(data) + ", sideChannel: {}});</script></html>";
}

TEST(PlayPage, dataBlockDecodesTheBlockOfItsKey)
{
    // Two blocks stand one after the other, so the reader must neither stop at the first nor run
    // from one into the next.
    const std::string page = blockPage("ds:3", "[0]") + blockPage("ds:4", R"([[["com.a"]], null])");
    EXPECT_EQ(PlayPage::dataBlock("ds:4", page), parseJSON(R"([[["com.a"]], null])"));
    // The data may be any JSON value; whether it has to be an array is left to the caller.
    EXPECT_EQ(PlayPage::dataBlock("ds:5", blockPage("ds:5", "42")), 42);
    EXPECT_EQ(PlayPage::dataBlock("ds:5", blockPage("ds:5", R"("text")")), "text");
}

TEST(PlayPage, dataBlockFailures)
{
    EXPECT_TRUE(throwsParseError(
        [] { PlayPage::dataBlock("ds:4", "<title>Error 502 (Server Error)!!1</title>"); },
        ParseError::serverError(502)));
    EXPECT_TRUE(throwsParseError([] { PlayPage::dataBlock("ds:4", blockPage("ds:5", "[]")); },
                                 ParseError::missing("ds:4")));
    // The key and the data are there, but without ", sideChannel" after them the end of the data
    // is unknown, so the block counts as missing. Data that is found but does not parse is
    // malformed instead.
    EXPECT_TRUE(throwsParseError(
        [] { PlayPage::dataBlock("ds:4", "AF_initDataCallback({key: 'ds:4', data:[1]});"); },
        ParseError::missing("ds:4")));
    EXPECT_TRUE(throwsParseError([] { PlayPage::dataBlock("ds:4", blockPage("ds:4", "[1,")); },
                                 ParseError::malformed("not JSON")));
}

struct PackageCase {
    const char* name;
    std::string_view text;
    bool isPackage;
};
void PrintTo(const PackageCase& c, std::ostream* os)
{
    *os << c.name;
}

class PackageName : public ::testing::TestWithParam<PackageCase> {};

TEST_P(PackageName, isAReversedDomainOfPlainWords)
{
    EXPECT_EQ(PlayPage::isPackage(GetParam().text), GetParam().isPackage);
}

// At least two pieces are needed, joined by single dots and made of ASCII letters, digits and
// underscores. Only the first piece is barred from starting with a digit: com.1app passes and
// 1com.app does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageName,
    ::testing::Values(
        PackageCase{"threeWords", "com.example.app", true},
        PackageCase{"underscoreAndDigit", "com.my_app2", true},
        PackageCase{"singleWord", "example", false}, PackageCase{"twoDots", "com..app", false},
        PackageCase{"leadingDot", ".com.app", false}, PackageCase{"trailingDot", "com.app.", false},
        PackageCase{"firstPieceStartsWithDigit", "1com.app", false},
        PackageCase{"laterPieceMayStartWithDigit", "com.1app", true},
        PackageCase{"hyphen", "com.my-app", false},
        PackageCase{"nonASCIILetter", "com.café", false}, PackageCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
