/*
 * Checks both halves of the native search: the request built from a term and a market, and the
 * parsing of the JSON answer into a SearchPage. Parsing is first tried on a recorded answer, then
 * on small ones put together by answer(), bubble() and results(). These helpers join raw JSON
 * text, so a case can place a wrongly shaped piece at the level it wants to test. The malformed
 * cases name the exact ParseError, which also pins the order of checks: the echoed term is
 * compared before the storefront is looked for.
 */
#include "StoreAccess/AppStore/AppStoreNativeSearch.h"

#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using testing::jsonArray;

// Ends in "term=", so the request test only has to append the escaped term to get the full
// expected URL.
constexpr std::string_view kSearchPath =
    "https://search.itunes.apple.com/WebObjects/MZStore.woa/wa/search"
    "?clientApplication=Software&media=software&term=";

// `query` is the escaped term expected after "term=", and `storefront` is the full expected header
// value: the market's storefront id, a comma and a number that depends on the store.
struct AppStoreNativeSearchRequestCase {
    const char* name;
    Market market;
    std::string_view term;
    std::string_view query;
    std::string_view storefront;
};
void PrintTo(const AppStoreNativeSearchRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class NativeSearchRequest : public ::testing::TestWithParam<AppStoreNativeSearchRequestCase> {};

TEST_P(NativeSearchRequest, isBuiltByteForByte)
{
    const HTTPRequest request = AppStoreNativeSearch::request(GetParam().term, GetParam().market);
    EXPECT_EQ(request.url, std::string(kSearchPath) + std::string(GetParam().query));
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    // The header map is compared whole, so an added header fails the test just as a changed one
    // does.
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent", "AppStore/3.0 iOS/18.0 model/iPhone16,2 hwp/t8130 "
                                          "build/22A3354 (6; dt:300) AMS/1"},
                           {"X-Apple-Store-Front", std::string(GetParam().storefront)},
                           {"Accept", "application/json"}}));
}

// The same market gives "143441,29" for the iPhone and "143441,27" for the iPad. Without a
// storefront id the header is still sent, with nothing before the comma. A space becomes %20 and a
// plus %2B, since a bare plus in a query is commonly read as a space. The term is sent as typed:
// "é" keeps its accent as the two UTF-8 bytes C3 A9, and the escaped & and = can't start another
// parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, NativeSearchRequest,
    ::testing::Values(
        AppStoreNativeSearchRequestCase{"iPhone", Market(Store::appStore, "us", "en", "143441"),
                                        "photo editor", "photo%20editor", "143441,29"},
        AppStoreNativeSearchRequestCase{"iPad", Market(Store::iPad, "us", "en", "143441"), "photo",
                                        "photo", "143441,27"},
        AppStoreNativeSearchRequestCase{"noStorefront",
                                        Market(Store::appStore, "xx", "en", std::nullopt), "photo",
                                        "photo", ",29"},
        AppStoreNativeSearchRequestCase{"plusSign", Market(Store::appStore, "fr", "fr", "143442"),
                                        "c++ ide", "c%2B%2B%20ide", "143442,29"},
        AppStoreNativeSearchRequestCase{"termNotNormalised",
                                        Market(Store::appStore, "fr", "fr", "143442"), "Café&Co=1",
                                        "Caf%C3%A9%26Co%3D1", "143442,29"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStoreNativeSearch, readsARecordedAnswer)
{
    const SearchPage page =
        AppStoreNativeSearch::parse(storeFixture("native-search.json"), "photo editor", "143441");
    // These are the ids in the store's order. The other collections are sparser: 555 has a face
    // but no entry in `top`, and 42 has neither, so a position in `ids` can't be used as an index
    // into `top`.
    EXPECT_EQ(page.ids,
              (std::vector<std::string>{"1234567890", "987654321", "555", "42", "1500000001"}));
    // Taken from the answer itself, as only five ids were read.
    EXPECT_EQ(page.totalCount, 1200);
    EXPECT_EQ(page.spellCorrection, "photo editor");
    // The request was for "photo editor", so the term check has to overlook case, the accent and
    // the doubled space, or this answer would be refused as a mismatch.
    EXPECT_EQ(page.termEcho, "Photo  Éditor") << "the echo keeps the store's own writing";
    EXPECT_EQ(page.storefront, "143441");
    EXPECT_EQ(page.top,
              (std::vector<SearchEntry>{{"1234567890", "Photo Editor Pro", "Filters & effects"},
                                        {"987654321", "Snap Edit", std::nullopt},
                                        {"1500000001", "Margin Notes", std::nullopt}}));
    // ASSERT stops the test here if a face is missing. Together with the four ids looked up below,
    // the size shows that 42 has no face.
    ASSERT_EQ(page.faces.size(), 4u);
    const AppFace& first = page.faces.at("1234567890");
    EXPECT_EQ(first.icon, "https://is1-ssl.mzstatic.com/image/thumb/Purple116/v4/aa/bb/cc/"
                          "AppIcon.png/128x128bb.png");
    EXPECT_EQ(first.rating, 4.0);
    EXPECT_EQ(first.ratingCount, 15234);
    const AppFace& second = page.faces.at("987654321");
    EXPECT_EQ(second.icon, std::nullopt);
    EXPECT_EQ(second.rating, 4.65);
    EXPECT_EQ(second.ratingCount, std::nullopt) << "88.5 is no count";
    // An app about which nothing could be read into a face still gets one, with its members at
    // their defaults.
    EXPECT_EQ(page.faces.at("555"), AppFace{});
    const AppFace& unrated = page.faces.at("1500000001");
    EXPECT_EQ(unrated.rating, std::nullopt) << "a 0 from nobody's ratings is no rating";
    // The count of 0 is kept although the rating beside it is dropped.
    EXPECT_EQ(unrated.ratingCount, 0);
}

// An answer for "photo" with these bubbles (JSON text; none: no bubbles member).
std::string answer(std::optional<std::string_view> bubbles,
                   std::optional<std::string_view> storefront = "143441")
{
    // The term is fixed, so an answer built here passes the term check only when it is parsed for
    // "photo".
    std::string root = R"({"pageData":{"term":"photo")";
    if (bubbles) root += R"(,"bubbles":)" + std::string(*bubbles);
    root += "}";
    // Without a storefront the whole storePlatformData member is left out, not just the id inside
    // it.
    if (storefront)
        root += R"(,"storePlatformData":{"native-search-lockup":{"meta":{"storefront":{"id":)" +
                testing::jsonString(*storefront) + "}}}}";
    return root + "}";
}

// A bubble's results: ids 1001, 1002, ...
std::string results(int count)
{
    // Counting from 1001 keeps the ids distinct and well under the length limit: results(251) runs
    // from 1001 to 1251, so the cap is the only rule it breaks. A count of 0 gives "[]".
    std::string list = "[";
    for (int i = 1; i <= count; ++i) {
        if (i > 1) list += ",";
        list += R"({"id":")" + std::to_string(1000 + i) + R"("})";
    }
    return list + "]";
}

// The name is escaped but `results` goes in verbatim, so a case can pass "{}" where an array
// belongs.
std::string bubble(std::string_view name, std::string_view results)
{
    return R"({"name":)" + testing::jsonString(name) + R"(,"results":)" + std::string(results) +
           "}";
}

TEST(AppStoreNativeSearch, withoutExpectedStorefrontTakesAnAnswerWithoutLockup)
{
    // The storefront is missing from the answer and none is expected either. With an expected
    // storefront the same gap is an error, as the noLockup case shows.
    const auto body = answer(jsonArray({bubble("software", results(2))}), std::nullopt);
    const SearchPage page = AppStoreNativeSearch::parse(body, "photo", std::nullopt);
    EXPECT_EQ(page.ids, (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(page.totalCount, 2) << "no totalCount: the number of ids";
    EXPECT_TRUE(page.top.empty());
    EXPECT_TRUE(page.faces.empty());
    EXPECT_EQ(page.storefront, std::nullopt);
}

TEST(AppStoreNativeSearch, noBubblesIsAPageWithoutResults)
{
    // The third form has an element that is not an object, and this makes the whole array count as
    // no bubbles. Were the software bubble still used, its lack of results would be an error
    // instead of an empty page.
    const std::optional<std::string_view> noBubbles[] = {std::nullopt, "[]",
                                                         R"([{"name":"software"},1])"};
    for (const auto& bubbles : noBubbles) {
        const SearchPage page = AppStoreNativeSearch::parse(answer(bubbles), "photo", "143441");
        EXPECT_TRUE(page.ids.empty()) << bubbles.value_or("no bubbles");
        EXPECT_EQ(page.totalCount, 0);
        EXPECT_EQ(page.termEcho, "photo");
        EXPECT_EQ(page.storefront, "143441");
    }
}

TEST(AppStoreNativeSearch, takesTheFirstBubbleWhenNoneIsSoftware)
{
    // Only the first bubble is read: "more" would have added 1002.
    const auto body = answer(jsonArray({bubble("apps", results(1)), bubble("more", results(2))}));
    EXPECT_EQ(AppStoreNativeSearch::parse(body, "photo", "143441").ids,
              std::vector<std::string>{"1001"});
}

TEST(AppStoreNativeSearch, acceptsExactlyTheCap)
{
    // The overCap case below holds the other side of this limit, where 251 results are refused
    // outright and not cut down to 250.
    const auto body = answer(jsonArray({bubble("software", results(250))}));
    EXPECT_EQ(AppStoreNativeSearch::parse(body, "photo", "143441").ids.size(), 250u);
}

// Each body is parsed for the term "photo" and the storefront "143441", so a case aimed at a later
// check must carry both to get that far.
struct AppStoreNativeSearchMalformedCase {
    const char* name;
    std::string body;
    ParseError error;
};
void PrintTo(const AppStoreNativeSearchMalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

// Wraps a raw result list in an otherwise acceptable answer, so that the list is the only thing
// that can be refused.
std::string withResults(std::string_view list)
{
    return answer(jsonArray({bubble("software", list)}));
}

class MalformedNativeAnswer : public ::testing::TestWithParam<AppStoreNativeSearchMalformedCase> {};

TEST_P(MalformedNativeAnswer, throwsItsError)
{
    // GetParam() is a static member, so the lambda needs no capture.
    EXPECT_TRUE(throwsParseError(
        [] { AppStoreNativeSearch::parse(GetParam().body, "photo", "143441"); }, GetParam().error));
}

// Valid JSON that is not an object is reported as a missing root, not as "not JSON". The
// storefront has to be a text equal to the expected one: the number 143441 counts as missing and
// "143441-1" as a mismatch. In resultsNotArray the software bubble stands second and is still the
// one chosen, while the path in the error reads bubbles[0]. One bad or repeated id refuses the
// whole answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedNativeAnswer,
    ::testing::Values(
        AppStoreNativeSearchMalformedCase{"html", "<html>busy</html>",
                                          ParseError::malformed("not JSON")},
        AppStoreNativeSearchMalformedCase{"emptyBody", "", ParseError::malformed("not JSON")},
        AppStoreNativeSearchMalformedCase{"textFragment", R"("photo")",
                                          ParseError::missing("root")},
        AppStoreNativeSearchMalformedCase{"array", "[]", ParseError::missing("root")},
        AppStoreNativeSearchMalformedCase{"noPageData", "{}", ParseError::missing("pageData")},
        AppStoreNativeSearchMalformedCase{"pageDataNotObject", R"({"pageData": []})",
                                          ParseError::missing("pageData")},
        AppStoreNativeSearchMalformedCase{"termNotText", R"({"pageData": {"term": 5}})",
                                          ParseError::missing("pageData.term")},
        AppStoreNativeSearchMalformedCase{"otherTermBeforeStorefront",
                                          R"({"pageData": {"term": "video"}})",
                                          ParseError::termMismatch("photo", "video")},
        AppStoreNativeSearchMalformedCase{"noLockup", R"({"pageData": {"term": "photo"}})",
                                          ParseError::missing("storefront")},
        AppStoreNativeSearchMalformedCase{"storefrontIdNumber",
                                          R"({"pageData": {"term": "photo"}, "storePlatformData":
                         {"native-search-lockup": {"meta": {"storefront": {"id": 143441}}}}})",
                                          ParseError::missing("storefront")},
        AppStoreNativeSearchMalformedCase{"otherStorefront", answer("[]", "143441-1"),
                                          ParseError::storefrontMismatch("143441", "143441-1")},
        AppStoreNativeSearchMalformedCase{
            "resultsNotArray",
            answer(jsonArray({bubble("apps", results(1)), bubble("software", "{}")})),
            ParseError::missing("bubbles[0].results")},
        AppStoreNativeSearchMalformedCase{"idNumber", withResults(R"([{"id":123}])"),
                                          ParseError::malformed("result without id")},
        AppStoreNativeSearchMalformedCase{"resultNotObject", withResults(R"(["123"])"),
                                          ParseError::malformed("result without id")},
        AppStoreNativeSearchMalformedCase{"idOfThirteenDigits",
                                          withResults(R"([{"id":"1234567890123"}])"),
                                          ParseError::malformed("result id 1234567890123")},
        AppStoreNativeSearchMalformedCase{"idWithLetter", withResults(R"([{"id":"12a"}])"),
                                          ParseError::malformed("result id 12a")},
        AppStoreNativeSearchMalformedCase{"emptyId", withResults(R"([{"id":""}])"),
                                          ParseError::malformed("result id ")},
        AppStoreNativeSearchMalformedCase{"duplicate", withResults(R"([{"id":"1"},{"id":"1"}])"),
                                          ParseError::malformed("duplicate results")},
        AppStoreNativeSearchMalformedCase{"overCap", withResults(results(251)),
                                          ParseError::malformed("251 results, more than 250")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
