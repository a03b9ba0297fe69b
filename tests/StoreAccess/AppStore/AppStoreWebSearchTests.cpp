/*
 * Checks the web search request and two readers of the same results page.
 * AppStoreWebSearch::page() compares the searched term and returns a ranked SearchPage from the
 * searchResult shelf; parse() ignores the term and returns the ids of that shelf, or of the first
 * shelf if there is no such one. The helpers nest: itemList() goes into items(), then shelfOf(),
 * pageData(), webPageWith() and htmlWith(), each taking raw JSON text so that a fault can be put
 * at any level. The malformed cases run each body through both readers, since one may refuse what
 * the other reads.
 */
#include "StoreAccess/AppStore/AppStoreWebSearch.h"

#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using testing::jsonArray;
using testing::jsonString;
using IDs = std::vector<std::optional<std::string>>;

// Compared to the byte with the only header the request carries, so a change of agent in the
// request code needs the same change here.
constexpr std::string_view kAppStoreWebSearchSafariUA =
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/17.0 Safari/605.1.15";

// `country` is passed on as written and may be upper case, `device` decides the path segment
// before "/search", and `url` is the complete expected address.
struct AppStoreWebSearchRequestCase {
    const char* name;
    std::string_view term;
    std::string_view country;
    Store device;
    std::string_view url;
};
void PrintTo(const AppStoreWebSearchRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class WebSearchRequest : public ::testing::TestWithParam<AppStoreWebSearchRequestCase> {};

TEST_P(WebSearchRequest, isBuiltByteForByte)
{
    const auto& c = GetParam();
    const HTTPRequest request = AppStoreWebSearch::request(c.term, c.country, c.device);
    EXPECT_EQ(request.url, c.url);
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent", std::string(kAppStoreWebSearchSafariUA)}}));
}

// Mac and iPad have path segments of their own, and the other stores tried here get "iphone": even
// Store::googlePlay yields a URL and not an error. "GB" is lowered to "gb", and "c++" is escaped
// to c%2B%2B.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebSearchRequest,
    ::testing::Values(
        AppStoreWebSearchRequestCase{"mac", "photo editor", "us", Store::mac,
                                     "https://apps.apple.com/us/mac/search?term=photo%20editor"},
        AppStoreWebSearchRequestCase{"iPad", "photo", "fr", Store::iPad,
                                     "https://apps.apple.com/fr/ipad/search?term=photo"},
        AppStoreWebSearchRequestCase{"iPhoneUpperCaseCountry", "c++", "GB", Store::appStore,
                                     "https://apps.apple.com/gb/iphone/search?term=c%2B%2B"},
        AppStoreWebSearchRequestCase{"otherStoreIsIPhone", "x", "de", Store::googlePlay,
                                     "https://apps.apple.com/de/iphone/search?term=x"}),
    [](const auto& info) { return std::string(info.param.name); });

// The block goes in without escaping or checking, so a case can pass broken JSON and still have a
// well-formed script element around it.
std::string htmlWith(std::string_view block)
{
    return "<html><head><title>x</title></head><body>"
           R"(<script type="application/json" id="serialized-server-data">)" +
           std::string(block) + "</script></body></html>";
}

// The page data and its pieces are JSON text.
std::string webPageWith(std::string_view pageData)
{
    return htmlWith(R"({"data":[{"data":)" + std::string(pageData) + "}]}");
}

// The page metrics of a search for `term`.
std::string searchedInstruction(std::string_view term)
{
    // Kept apart from searched() so that a case can put a second, wrongly shaped instruction after
    // a good one.
    return R"({"data":{"fields":{"searchTerm":)" + jsonString(term) + "}}}";
}

std::string searched(std::string_view term)
{
    return R"({"instructions":[)" + searchedInstruction(term) + "]}";
}

// Items of apps `first`, `first` + 1, ... as JSON text without the brackets.
std::string itemList(int count, int first = 1)
{
    // The range is half open: itemList(20, 4) gives ids 4 to 23. The brackets are left out so that
    // several runs can be joined by commas into one array.
    std::string list;
    for (int i = first; i < first + count; ++i) {
        if (i > first) list += ",";
        list += R"({"lockup":{"adamId":")" + std::to_string(i) + R"(","title":"App"}})";
    }
    return list;
}

std::string items(int count, int first = 1)
{
    return "[" + itemList(count, first) + "]";
}

// The default type is the one both readers look for. page() passes over a shelf of another type,
// and parse() falls back to the first shelf only when no searchResult shelf exists.
std::string shelfOf(std::string_view shelfItems, std::string_view type = "searchResult")
{
    return R"({"contentType":)" + jsonString(type) + R"(,"items":)" + std::string(shelfItems) + "}";
}

// Neither argument is checked, which lets a case pass "{}" where the shelves array belongs.
std::string pageData(std::string_view pageMetrics, std::string_view shelves)
{
    return R"({"pageMetrics":)" + std::string(pageMetrics) + R"(,"shelves":)" +
           std::string(shelves) + "}";
}

// A ranked page for "photo" whose second result carries `id`, as text or as a bare number.
std::string resultsWithID(std::string_view id, bool asText = true)
{
    const std::string adam = asText ? jsonString(id) : std::string(id);
    // A good item comes first, so an error shows that the reader went on past it, and that one bad
    // id refuses the page instead of being skipped.
    const std::string list = "[" + itemList(1) + R"(,{"lockup":{"adamId":)" + adam + "}}]";
    return webPageWith(pageData(searched("photo"), jsonArray({shelfOf(list)})));
}

TEST(AppStoreWebSearch, readsARecordedRankedPage)
{
    const SearchPage page =
        AppStoreWebSearch::page(storeFixture("web-search.html"), "photo editor");
    // Repeats and items without an id are left out here. parse() keeps them, as the next test
    // shows on the same fixture.
    EXPECT_EQ(page.ids, (std::vector<std::string>{"1234567890", "987654321", "555"}));
    // The number of ids kept, not a figure from the store.
    EXPECT_EQ(page.totalCount, 3);
    // The page was asked for "photo editor", so the term comparison overlooks case, accent and
    // repeated spaces, while the echo keeps them.
    EXPECT_EQ(page.termEcho, "Photo  Éditor");
    EXPECT_EQ(page.spellCorrection, std::nullopt);
    EXPECT_EQ(page.storefront, std::nullopt);
    // 555 has no name but still gets its entry, so here `top` lines up with `ids` one to one.
    EXPECT_EQ(page.top,
              (std::vector<SearchEntry>{{"1234567890", "Photo Editor Pro", "Filters & effects"},
                                        {"987654321", "Snap Edit", std::nullopt},
                                        {"555", "", "Untitled"}}));
    EXPECT_TRUE(page.faces.empty());
}

TEST(AppStoreWebSearch, readsTheTopOfARecordedPage)
{
    // Each item keeps its place: one without an id becomes std::nullopt and the second 1234567890
    // stays, so an index in this list is a position on the page.
    EXPECT_EQ(AppStoreWebSearch::parse(storeFixture("web-search.html")),
              (IDs{"1234567890", "987654321", std::nullopt, "1234567890", "555", std::nullopt}));
}

TEST(AppStoreWebSearch, rankedPageKeepsFifteenDistinctApps)
{
    // The items are 1, 2, 3, then 2 again, then 4 to 23. If the repeat used up a place, the
    // fifteenth would be 14 and not 15.
    const std::string list = "[" + itemList(3) + "," + itemList(1, 2) + "," + itemList(20, 4) + "]";
    const SearchPage page = AppStoreWebSearch::page(
        webPageWith(pageData(searched("photo"), jsonArray({shelfOf(list)}))), "photo");
    ASSERT_EQ(page.ids.size(), 15u);
    EXPECT_EQ(page.ids.front(), "1");
    EXPECT_EQ(page.ids.back(), "15") << "a repeat is skipped and a later new id still counts";
    EXPECT_EQ(page.top.size(), 15u);
    // The total follows the cut: 23 distinct apps were on the page, and 15 are counted.
    EXPECT_EQ(page.totalCount, 15);
}

TEST(AppStoreWebSearch, pageWithoutResultShelfIsEmptyButTheTopReadsTheFirstShelf)
{
    // Neither shelf has the type searchResult, so the readers part ways: page() sees a search
    // without results, and parse() falls back to the first shelf.
    const std::string body = webPageWith(
        pageData(searched("photo"),
                 jsonArray({shelfOf(items(2), "editorial"), shelfOf(items(1), "other")})));
    // The term differs from the page's "photo" in case only, which must not count as a mismatch.
    const SearchPage page = AppStoreWebSearch::page(body, "PHOTO");
    EXPECT_TRUE(page.ids.empty());
    EXPECT_TRUE(page.top.empty());
    EXPECT_EQ(page.totalCount, 0);
    EXPECT_EQ(page.termEcho, "photo");
    // Ids 1 and 2 come from the editorial shelf; the second shelf holds only 1, so the result
    // shows which one was read.
    EXPECT_EQ(AppStoreWebSearch::parse(body), (IDs{"1", "2"}));
}

TEST(AppStoreWebSearch, topOfAnEmptyItemListIsEmpty)
{
    // The page data has no pageMetrics, which parse() doesn't need. An empty items array is a
    // valid answer, unlike a missing one.
    EXPECT_TRUE(
        AppStoreWebSearch::parse(webPageWith(R"({"shelves":[)" + shelfOf("[]") + "]}")).empty());
}

// The ranked reader is run for the term "photo"; the top reader takes no term, so term faults
// appear in `rankedError` alone.
struct AppStoreWebSearchMalformedCase {
    const char* name;
    std::string body;
    std::optional<ParseError> rankedError; // nothing: the ranked reader reads the page
    std::optional<ParseError> topError;    // nothing: the web-top reader reads the page
};
void PrintTo(const AppStoreWebSearchMalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedWebPage : public ::testing::TestWithParam<AppStoreWebSearchMalformedCase> {};

TEST_P(MalformedWebPage, throwsItsErrorInEachReader)
{
    const auto& c = GetParam();
    // Both readers run even if the first check fails, because EXPECT macros don't leave the test.
    // They are also written so that an else after them belongs to the outer if, which is why the
    // branches work without braces.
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

// Used where both readers stop at the script block, before their paths divide.
const auto kNoBlock = ParseError::missing("serialized-server-data");
const auto kNotJSON = ParseError::malformed("not JSON");

// The opening tag is matched as text, so the same attributes in another order count as no block.
// One instruction that is not an object makes the search term count as missing, even beside a good
// one. A term mismatch is reported before missing shelves. With no object among the shelves,
// page() gives an empty result but parse() has nothing to read and throws. In resultItemsNotArray
// the first shelf is sound, yet parse() fails too, because it prefers the searchResult shelf; its
// error still says shelves[0]. An id of -42 is refused alike as text and as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWebPage,
    ::testing::Values(
        AppStoreWebSearchMalformedCase{"noBlock", "<html><body>Not found</body></html>", kNoBlock,
                                       kNoBlock},
        AppStoreWebSearchMalformedCase{
            "blockWithoutEnd", R"(<script type="application/json" id="serialized-server-data">{})",
            kNoBlock, kNoBlock},
        AppStoreWebSearchMalformedCase{
            "otherScriptTag",
            R"(<script id="serialized-server-data" type="application/json">{}</script>)", kNoBlock,
            kNoBlock},
        AppStoreWebSearchMalformedCase{"blockNotJSON", htmlWith("{data:"), kNotJSON, kNotJSON},
        AppStoreWebSearchMalformedCase{"blockIsArray", htmlWith("[1]"), kNoBlock, kNoBlock},
        AppStoreWebSearchMalformedCase{"noData", htmlWith("{}"), ParseError::missing("data"),
                                       ParseError::missing("data")},
        AppStoreWebSearchMalformedCase{"emptyData", htmlWith(R"({"data": []})"),
                                       ParseError::missing("data[0]"),
                                       ParseError::missing("data[0]")},
        AppStoreWebSearchMalformedCase{"firstDataNotObject", htmlWith(R"({"data": [[]]})"),
                                       ParseError::missing("data[0]"),
                                       ParseError::missing("data[0]")},
        AppStoreWebSearchMalformedCase{"noPageData", htmlWith(R"({"data": [{"data": "x"}]})"),
                                       ParseError::missing("data[0].data"),
                                       ParseError::missing("data[0].data")},
        AppStoreWebSearchMalformedCase{"noSearchTerm",
                                       webPageWith(R"({"shelves":[)" + shelfOf(items(1)) + "]}"),
                                       ParseError::missing("pageMetrics.searchTerm"), std::nullopt},
        AppStoreWebSearchMalformedCase{
            "instructionNotObject",
            webPageWith(pageData(R"({"instructions":[)" + searchedInstruction("photo") + ",1]}",
                                 jsonArray({shelfOf(items(1))}))),
            ParseError::missing("pageMetrics.searchTerm"), std::nullopt},
        AppStoreWebSearchMalformedCase{"otherTermBeforeShelves",
                                       webPageWith(R"({"pageMetrics":)" + searched("video") + "}"),
                                       ParseError::termMismatch("photo", "video"),
                                       ParseError::missing("data[0].data.shelves")},
        AppStoreWebSearchMalformedCase{"shelvesNotArray",
                                       webPageWith(pageData(searched("photo"), "{}")),
                                       ParseError::missing("data[0].data.shelves"),
                                       ParseError::missing("data[0].data.shelves")},
        AppStoreWebSearchMalformedCase{
            "noObjectShelf", webPageWith(pageData(searched("photo"), R"([1,"x"])")), std::nullopt,
            ParseError::missing("data[0].data.shelves[0]")},
        AppStoreWebSearchMalformedCase{
            "resultItemsNotArray",
            webPageWith(pageData(searched("photo"),
                                 jsonArray({shelfOf(items(1), "editorial"), shelfOf(R"("x")")}))),
            ParseError::missing("searchResult.items"),
            ParseError::missing("data[0].data.shelves[0].items")},
        AppStoreWebSearchMalformedCase{
            "firstShelfWithoutItems",
            webPageWith(pageData(searched("photo"), R"([{"contentType":"editorial"}])")),
            std::nullopt, ParseError::missing("data[0].data.shelves[0].items")},
        // Texts no app id can be are refused, as the native search refuses them.
        AppStoreWebSearchMalformedCase{"negativeID", resultsWithID("-42"),
                                       ParseError::malformed("result id -42"),
                                       ParseError::malformed("result id -42")},
        AppStoreWebSearchMalformedCase{"negativeNumberID", resultsWithID("-42", false),
                                       ParseError::malformed("result id -42"),
                                       ParseError::malformed("result id -42")},
        AppStoreWebSearchMalformedCase{"emptyID", resultsWithID(""),
                                       ParseError::malformed("result id "),
                                       ParseError::malformed("result id ")},
        AppStoreWebSearchMalformedCase{"pathID", resultsWithID("../../x y"),
                                       ParseError::malformed("result id ../../x y"),
                                       ParseError::malformed("result id ../../x y")},
        AppStoreWebSearchMalformedCase{"thirteenDigits", resultsWithID("1234567890123"),
                                       ParseError::malformed("result id 1234567890123"),
                                       ParseError::malformed("result id 1234567890123")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
