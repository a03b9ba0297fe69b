/*
 * Checks the request for an app's product page and the reading of that page's HTML into a
 * ProductPageReading. The parser finds one script block, reads its JSON and goes down through
 * data[0].data to the lockup, whose title is required; the other fields come from shelves looked
 * up by name. productPageWith() wraps any server data in a page, pageWithShelves() builds on it
 * with a valid title, and shotShelf() makes the screenshot shelves. A fault on the way to the
 * title throws, while an odd shelf merely leaves its field empty.
 */
#include "StoreAccess/AppStore/AppStoreProductPage.h"

#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace tallisk {
namespace {

using Texts = std::vector<std::string>;

// The failure cases also append to this directly, to make a page whose block is never closed or
// doesn't hold JSON.
constexpr std::string_view kMarker =
    R"(<script type="application/json" id="serialized-server-data">)";

// The server data and the shelves are JSON text.
std::string productPageWith(std::string_view serverData)
{
    return "<html><body>" + std::string(kMarker) + std::string(serverData) +
           "</script></body></html>";
}

// A page whose page data holds the lockup and the given shelves, by name.
std::string pageWithShelves(std::initializer_list<std::pair<std::string_view, std::string>> shelves)
{
    std::string mapping;
    // Shelves are written in the order given, so a test can put the keys out of sorted order and
    // show that the parser doesn't go by position.
    for (const auto& [name, shelf] : shelves) {
        if (!mapping.empty()) mapping += ",";
        mapping += testing::jsonString(name) + ":" + shelf;
    }
    return productPageWith(R"({"data":[{"data":{"lockup":{"title":"Puddle"},"shelfMapping":{)" +
                           mapping + "}}}]}");
}

// An empty list gives a shelf that exists but has no items, which is a different case from a
// missing shelf.
std::string shotShelf(const Texts& templates)
{
    std::string items;
    for (const auto& address : templates) {
        if (!items.empty()) items += ",";
        items += R"({"screenshot":{"template":)" + testing::jsonString(address) + "}}";
    }
    return R"({"items":[)" + items + "]}";
}

TEST(AppStoreProductPage, requestIsTheCountrysPageOfTheApp)
{
    // The country is given in upper case and must come out in lower case in the path.
    const auto request = AppStoreProductPage::request("1234567890", "FR");
    EXPECT_EQ(request.url, "https://apps.apple.com/fr/app/id1234567890");
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.body, std::nullopt);
    // With the size fixed at one, the check of User-Agent below covers the full set of headers.
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers.at("User-Agent"),
              "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like "
              "Gecko) Version/17.0 Safari/605.1.15");
    // Both arguments are escaped as path segments: "/" becomes %2F and "?" becomes %3F, so neither
    // can add a segment or start a query. The dots stay as they are.
    EXPECT_EQ(AppStoreProductPage::request("12/../x", "u?s").url,
              "https://apps.apple.com/u%3Fs/app/id12%2F..%2Fx");
}

TEST(AppStoreProductPage, readsARecordedPage)
{
    const auto reading = AppStoreProductPage::parse(storeFixture("product-page.html"));
    EXPECT_EQ(reading.name, "Puddle – Weather Diary");
    EXPECT_EQ(reading.subtitle, "One line a day");
    // The promotional line and the description stay together here; dividing them needs the
    // lookup's description, which this parser doesn't have.
    EXPECT_EQ(reading.text,
              "Now with widgets!\n\nKeep a diary of the weather.\nEvery day, one line.");
    EXPECT_EQ(reading.version, "4.12.1");
    EXPECT_EQ(reading.rating, 4.7);
    EXPECT_EQ(reading.ratingCount, 12340);
    // The shelf whose key sorts first, items without a screenshot skipped, templates unchanged.
    EXPECT_EQ(reading.screenshots,
              (Texts{"https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/aa/bb/shot1.png/"
                     "{w}x{h}{c}.{f}",
                     "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/aa/bb/shot2.png/"
                     "{w}x{h}{c}.{f}"}));
}

TEST(AppStoreProductPage, aPageWithOnlyTheTitleHasEveryOtherFieldEmpty)
{
    const auto reading = AppStoreProductPage::parse(
        productPageWith(R"({"data":[{"data":{"lockup":{"title":"Puddle"}}}]})"));
    // A missing subtitle is an empty string, while the text, version, rating and count are
    // std::nullopt. The initialiser is positional, so it depends on the member order of
    // ProductPageReading.
    EXPECT_EQ(reading,
              (ProductPageReading{
                  "Puddle", "", std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt}));
}

TEST(AppStoreProductPage, onlyTheFirstPhoneShelfIsTried)
{
    // The "a" shelf sorts first although it is written second. It is empty, and the parser must
    // not go on to the "b" shelf to fill the gap.
    const auto emptyFirst = AppStoreProductPage::parse(
        pageWithShelves({{"product_media_phone_b", shotShelf({"https://a.example/b.png"})},
                         {"product_media_phone_a", shotShelf({})}}));
    EXPECT_TRUE(emptyFirst.screenshots.empty());

    // "product_media_pad_" sorts before both phone keys, so this also shows that the choice is
    // made among phone shelves alone.
    const auto sortedFirst = AppStoreProductPage::parse(
        pageWithShelves({{"product_media_phone_b", shotShelf({"https://a.example/b.png"})},
                         {"product_media_phone_a", shotShelf({"https://a.example/a.png"})},
                         {"product_media_pad_", shotShelf({"https://a.example/pad.png"})}}));
    EXPECT_EQ(sortedFirst.screenshots, Texts{"https://a.example/a.png"});
}

TEST(AppStoreProductPage, shelvesOfAnotherShapeLeaveTheirFieldsOut)
{
    // Each shelf fails in its own way: "Version 5" has no dotted number, the rating is text, 10.5
    // is not a whole count, and the screenshot items are not an array. None of this throws,
    // because the title could be read.
    const auto reading = AppStoreProductPage::parse(pageWithShelves({
        // Items that are not all objects count as none.
        {"description", R"({"items":[{"paragraph":{"text":"Hi"}},1]})"},
        {"mostRecentVersion", R"({"items":[{"primarySubtitle":"Version 5"}]})"},
        {"productRatings", R"({"items":[{"ratingAverage":"4.5","totalNumberOfRatings":10.5}]})"},
        {"product_media_phone_", R"({"items":"none"})"},
    }));
    EXPECT_EQ(reading.text, std::nullopt);
    EXPECT_EQ(reading.version, std::nullopt);
    EXPECT_EQ(reading.rating, std::nullopt);
    EXPECT_EQ(reading.ratingCount, std::nullopt);
    EXPECT_TRUE(reading.screenshots.empty());
}

TEST(AppStoreProductPage, versionNumberIsTheFirstDottedNumber)
{
    // A match needs digits on both sides of a dot, so "5" and "1. 2" give nothing. The leftmost
    // match wins over a longer one: "v2.0 then 3.1.4" gives "2.0".
    EXPECT_EQ(AppStoreProductPage::versionNumber("Version 4.12.1"), "4.12.1");
    EXPECT_EQ(AppStoreProductPage::versionNumber("Version 5"), std::nullopt);
    EXPECT_EQ(AppStoreProductPage::versionNumber("v2.0 then 3.1.4"), "2.0");
    EXPECT_EQ(AppStoreProductPage::versionNumber("1. 2"), std::nullopt);
    EXPECT_EQ(AppStoreProductPage::versionNumber(""), std::nullopt);
}

struct AppStoreProductPageFailureCase {
    const char* name;
    std::string body;
    ParseError error;
};
void PrintTo(const AppStoreProductPageFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProductPageFailure : public ::testing::TestWithParam<AppStoreProductPageFailureCase> {};

TEST_P(ProductPageFailure, throwsTheExactParseError)
{
    EXPECT_TRUE(
        throwsParseError([] { AppStoreProductPage::parse(GetParam().body); }, GetParam().error));
}

// An unclosed block is reported like an absent one, and so is a block whose JSON is an array. From
// noData onward each page gets a little further, and the error names the first level that is
// missing or of the wrong type: data, data[0], data[0].data, lockup and lockup.title.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductPageFailure,
    ::testing::Values(
        AppStoreProductPageFailureCase{"noBlock", "<html><script>{}</script></html>",
                                       ParseError::missing("serialized-server-data")},
        AppStoreProductPageFailureCase{"unclosedBlock", std::string(kMarker) + "{}",
                                       ParseError::missing("serialized-server-data")},
        AppStoreProductPageFailureCase{"notJSON", std::string(kMarker) + "{oops</script>",
                                       ParseError::malformed("not JSON")},
        AppStoreProductPageFailureCase{"arrayBlock", productPageWith("[]"),
                                       ParseError::missing("serialized-server-data")},
        AppStoreProductPageFailureCase{"noData", productPageWith("{}"),
                                       ParseError::missing("data")},
        AppStoreProductPageFailureCase{"emptyData", productPageWith(R"({"data":[]})"),
                                       ParseError::missing("data[0]")},
        AppStoreProductPageFailureCase{"firstNotObject", productPageWith(R"({"data":[1]})"),
                                       ParseError::missing("data[0]")},
        AppStoreProductPageFailureCase{"noPageData", productPageWith(R"({"data":[{}]})"),
                                       ParseError::missing("data[0].data")},
        AppStoreProductPageFailureCase{"noLockup", productPageWith(R"({"data":[{"data":{}}]})"),
                                       ParseError::missing("lockup")},
        AppStoreProductPageFailureCase{
            "titleNotText", productPageWith(R"({"data":[{"data":{"lockup":{"title":1}}}]})"),
            ParseError::missing("lockup.title")}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
