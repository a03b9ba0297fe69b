#include "StoreAccess/AppStore/AppStoreWebSearch.h"

#include "StoreAccess/ExpectParseError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using nlohmann::json;
using IDs = std::vector<std::optional<std::string>>;

constexpr std::string_view kSafariUA =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.0 Safari/605.1.15";

struct RequestCase {
    const char* name;
    std::string_view term;
    std::string_view country;
    Store device;
    std::string_view url;
};
void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSearchRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(WebSearchRequest, isBuiltByteForByte)
{
    const auto& c = GetParam();
    const HTTPRequest request = AppStoreWebSearch::request(c.term, c.country, c.device);
    EXPECT_EQ(request.url, c.url);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers, (HTTPHeaders{{"User-Agent", std::string(kSafariUA)}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebSearchRequest,
    ::testing::Values(RequestCase{"mac", "photo editor", "us", Store::mac,
                                  "https://apps.apple.com/us/mac/search?term=photo%20editor"},
                      RequestCase{"iPad", "photo", "fr", Store::iPad,
                                  "https://apps.apple.com/fr/ipad/search?term=photo"},
                      RequestCase{"iPhoneUpperCaseCountry", "c++", "GB", Store::appStore,
                                  "https://apps.apple.com/gb/iphone/search?term=c%2B%2B"},
                      RequestCase{"otherStoreIsIPhone", "x", "de", Store::googlePlay,
                                  "https://apps.apple.com/de/iphone/search?term=x"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string htmlWith(std::string_view block)
{
    return "<html><head><title>x</title></head><body>"
           R"(<script type="application/json" id="serialized-server-data">)" +
           std::string(block) + "</script></body></html>";
}

std::string pageWith(json pageData)
{
    return htmlWith(json{{"data", json::array({{{"data", std::move(pageData)}}})}}.dump());
}

json searched(std::string term)
{
    return {{"instructions", json::array({{{"data", {{"fields", {{"searchTerm", term}}}}}}})}};
}

json items(int count, int first = 1)
{
    json list = json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back({{"lockup", {{"adamId", std::to_string(i)}, {"title", "App"}}}});
    return list;
}

json shelfOf(json shelfItems, std::string type = "searchResult")
{
    return {{"contentType", std::move(type)}, {"items", std::move(shelfItems)}};
}

TEST(AppStoreWebSearch, readsARecordedRankedPage)
{
    const SearchPage page =
        AppStoreWebSearch::page(storeFixture("web-search.html"), "photo editor");
    EXPECT_EQ(page.ids, (std::vector<std::string>{"1234567890", "987654321", "555"}));
    EXPECT_EQ(page.totalCount, 3);
    EXPECT_EQ(page.termEcho, "Photo  Éditor");
    EXPECT_EQ(page.spellCorrection, std::nullopt);
    EXPECT_EQ(page.storefront, std::nullopt);
    EXPECT_EQ(page.top,
              (std::vector<SearchEntry>{{"1234567890", "Photo Editor Pro", "Filters & effects"},
                                        {"987654321", "Snap Edit", std::nullopt},
                                        {"555", "", "Untitled"}}));
    EXPECT_TRUE(page.faces.empty());
}

TEST(AppStoreWebSearch, readsTheTopOfARecordedPage)
{
    EXPECT_EQ(AppStoreWebSearch::parse(storeFixture("web-search.html")),
              (IDs{"1234567890", "987654321", std::nullopt, "1234567890", "555", std::nullopt}));
}

TEST(AppStoreWebSearch, rankedPageKeepsFifteenDistinctApps)
{
    json list = items(3);
    list.push_back(items(1, 2)[0]);
    for (const json& item : items(20, 4))
        list.push_back(item);
    const SearchPage page = AppStoreWebSearch::page(
        pageWith({{"pageMetrics", searched("photo")}, {"shelves", json::array({shelfOf(list)})}}),
        "photo");
    ASSERT_EQ(page.ids.size(), 15u);
    EXPECT_EQ(page.ids.front(), "1");
    EXPECT_EQ(page.ids.back(), "15") << "a repeat is skipped and a later new id still counts";
    EXPECT_EQ(page.top.size(), 15u);
    EXPECT_EQ(page.totalCount, 15);
}

TEST(AppStoreWebSearch, pageWithoutResultShelfIsEmptyButTheTopReadsTheFirstShelf)
{
    const std::string body = pageWith(
        {{"pageMetrics", searched("photo")},
         {"shelves", json::array({shelfOf(items(2), "editorial"), shelfOf(items(1), "other")})}});
    const SearchPage page = AppStoreWebSearch::page(body, "PHOTO");
    EXPECT_TRUE(page.ids.empty());
    EXPECT_TRUE(page.top.empty());
    EXPECT_EQ(page.totalCount, 0);
    EXPECT_EQ(page.termEcho, "photo");
    EXPECT_EQ(AppStoreWebSearch::parse(body), (IDs{"1", "2"}));
}

TEST(AppStoreWebSearch, topOfAnEmptyItemListIsEmpty)
{
    EXPECT_TRUE(
        AppStoreWebSearch::parse(pageWith({{"shelves", json::array({shelfOf(json::array())})}}))
            .empty());
}

struct MalformedCase {
    const char* name;
    std::string body;
    std::optional<ParseError> rankedError; // nothing: the ranked reader reads the page
    std::optional<ParseError> topError;    // nothing: the web-top reader reads the page
};
void PrintTo(const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedWebPage : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedWebPage, throwsItsErrorInEachReader)
{
    const auto& c = GetParam();
    if (c.rankedError)
        EXPECT_TRUE(
            throwsParseError([&] { AppStoreWebSearch::page(c.body, "photo"); }, *c.rankedError));
    else
        EXPECT_NO_THROW(AppStoreWebSearch::page(c.body, "photo"));
    if (c.topError)
        EXPECT_TRUE(throwsParseError([&] { AppStoreWebSearch::parse(c.body); }, *c.topError));
    else
        EXPECT_NO_THROW(AppStoreWebSearch::parse(c.body));
}

const auto kNoBlock = ParseError::missing("serialized-server-data");
const auto kNotJSON = ParseError::malformed("not JSON");

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWebPage,
    ::testing::Values(
        MalformedCase{"noBlock", "<html><body>Not found</body></html>", kNoBlock, kNoBlock},
        MalformedCase{"blockWithoutEnd",
                      R"(<script type="application/json" id="serialized-server-data">{})", kNoBlock,
                      kNoBlock},
        MalformedCase{"otherScriptTag",
                      R"(<script id="serialized-server-data" type="application/json">{}</script>)",
                      kNoBlock, kNoBlock},
        MalformedCase{"blockNotJSON", htmlWith("{data:"), kNotJSON, kNotJSON},
        MalformedCase{"blockIsArray", htmlWith("[1]"), kNoBlock, kNoBlock},
        MalformedCase{"noData", htmlWith("{}"), ParseError::missing("data"),
                      ParseError::missing("data")},
        MalformedCase{"emptyData", htmlWith(R"({"data": []})"), ParseError::missing("data[0]"),
                      ParseError::missing("data[0]")},
        MalformedCase{"firstDataNotObject", htmlWith(R"({"data": [[]]})"),
                      ParseError::missing("data[0]"), ParseError::missing("data[0]")},
        MalformedCase{"noPageData", htmlWith(R"({"data": [{"data": "x"}]})"),
                      ParseError::missing("data[0].data"), ParseError::missing("data[0].data")},
        MalformedCase{"noSearchTerm", pageWith({{"shelves", json::array({shelfOf(items(1))})}}),
                      ParseError::missing("pageMetrics.searchTerm"), std::nullopt},
        MalformedCase{
            "instructionNotObject",
            pageWith({{"pageMetrics",
                       {{"instructions", json::array({searched("photo")["instructions"][0], 1})}}},
                      {"shelves", json::array({shelfOf(items(1))})}}),
            ParseError::missing("pageMetrics.searchTerm"), std::nullopt},
        MalformedCase{"otherTermBeforeShelves", pageWith({{"pageMetrics", searched("video")}}),
                      ParseError::termMismatch("photo", "video"),
                      ParseError::missing("data[0].data.shelves")},
        MalformedCase{"shelvesNotArray",
                      pageWith({{"pageMetrics", searched("photo")}, {"shelves", json::object()}}),
                      ParseError::missing("data[0].data.shelves"),
                      ParseError::missing("data[0].data.shelves")},
        MalformedCase{"noObjectShelf",
                      pageWith({{"pageMetrics", searched("photo")}, {"shelves", {1, "x"}}}),
                      std::nullopt, ParseError::missing("data[0].data.shelves[0]")},
        MalformedCase{
            "resultItemsNotArray",
            pageWith({{"pageMetrics", searched("photo")},
                      {"shelves", json::array({shelfOf(items(1), "editorial"), shelfOf("x")})}}),
            ParseError::missing("searchResult.items"),
            ParseError::missing("data[0].data.shelves[0].items")},
        MalformedCase{"firstShelfWithoutItems",
                      pageWith({{"pageMetrics", searched("photo")},
                                {"shelves", json::array({{{"contentType", "editorial"}}})}}),
                      std::nullopt, ParseError::missing("data[0].data.shelves[0].items")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
