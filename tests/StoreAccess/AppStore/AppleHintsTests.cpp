#include "StoreAccess/AppStore/AppleHints.h"

#include "StoreAccess/ExpectParseError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

std::string xmlPlist(std::string_view content)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)" +
           std::string(content) + "</plist>\n";
}

TEST(AppleHints, requestCarriesPrefixAndStorefront)
{
    const HTTPRequest request = AppleHints::request("photo", "143441");
    EXPECT_EQ(request.url, "https://search.itunes.apple.com/WebObjects/MZSearchHints.woa/wa/"
                           "hints?clientApplication=Software&term=photo");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent", "AppStore/3.0 iOS/18.0 model/iPhone16,2 hwp/t8130 "
                                          "build/22A3354 (6; dt:300) AMS/1"},
                           {"X-Apple-Store-Front", "143441-1,29"}}));
}

TEST(AppleHints, requestEncodesPlusAndSpaceAndKeepsAnEmptyStorefront)
{
    const HTTPRequest request = AppleHints::request("c+ e", "");
    EXPECT_TRUE(request.url.ends_with("?clientApplication=Software&term=c%2B%20e")) << request.url;
    EXPECT_EQ(request.headers.at("X-Apple-Store-Front"), "-1,29");
}

TEST(AppleHints, binaryAndXMLAnswersReadAlike)
{
    const std::vector<std::string> expected{"photo editor", "photo collage", "photo editor", "",
                                            "photö – 日本"};
    EXPECT_EQ(AppleHints::parse(storeFixture("hints.plist")), expected);
    EXPECT_EQ(AppleHints::parse(storeFixture("hints.bplist")), expected);
}

TEST(AppleHints, termsThatAreNotUTF8ReadAsText)
{
    const auto body =
        xmlPlist("<dict><key>hints</key><array><dict><key>term</key><string>caf\xE9</string>"
                 "</dict></array></dict>");
    EXPECT_EQ(AppleHints::parse(body), std::vector<std::string>{"caf\uFFFD"});
}

TEST(AppleHints, emptyHintsAreNoError)
{
    EXPECT_TRUE(AppleHints::parse(xmlPlist("<dict><key>hints</key><array/></dict>")).empty());
}

struct HintsCase {
    const char* name;
    std::string body;
    ParseError error;
};
void PrintTo(const HintsCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedHints : public ::testing::TestWithParam<HintsCase> {};

TEST_P(MalformedHints, throwTheirError)
{
    EXPECT_TRUE(throwsParseError([] { AppleHints::parse(GetParam().body); }, GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedHints,
    ::testing::Values(
        HintsCase{"empty", "", ParseError::malformed("not a plist")},
        HintsCase{"html", "<html><body>Busy</body></html>", ParseError::malformed("not a plist")},
        HintsCase{"json", R"({"hints": [{"term": "photo"}]})",
                  ParseError::malformed("not a plist")},
        HintsCase{"truncatedBinary", storeFixture("hints.bplist").substr(0, 60),
                  ParseError::malformed("not a plist")},
        HintsCase{"rootIsArray", xmlPlist("<array><dict/></array>"), ParseError::missing("hints")},
        HintsCase{"noHints", xmlPlist("<dict><key>other</key><array/></dict>"),
                  ParseError::missing("hints")},
        HintsCase{"hintsIsDictionary", xmlPlist("<dict><key>hints</key><dict/></dict>"),
                  ParseError::missing("hints")},
        HintsCase{"textAmongHints",
                  xmlPlist("<dict><key>hints</key><array><dict><key>term</key><string>a</string>"
                           "</dict><string>b</string></array></dict>"),
                  ParseError::missing("hints")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
