/*
 * Checks how AppStoreCharts builds the request for a chart feed, reads the feed, and reads the
 * lookup answer that gives apps their category. Request cases pair a chart, genre, country and
 * store with the expected address, or with none where the store has no such chart. Parsing tests
 * use recorded answers or small JSON texts put together by the helpers. The two parsers differ in
 * strictness: one bad entry fails a whole feed, whereas a lookup record without a usable id or
 * genre is left out.
 */
#include "StoreAccess/AppStore/AppStoreCharts.h"

#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <unordered_set>

namespace tallisk {
namespace {

using testing::jsonArray;
using testing::jsonString;
using Entry = AppStoreCharts::Entry;

// Feeds and their pieces are JSON text.
std::string feedWith(std::string_view entry)
{
    // The entry goes in as raw JSON, neither quoted nor checked, so a case can pass an object, an
    // array or a value of the wrong kind.
    return R"({"feed":{"entry":)" + std::string(entry) + "}}";
}

std::string entryWithID(std::string_view id)
{
    // jsonString adds the quotes, so an empty id gives an empty text rather than a missing key.
    return R"({"id":{"attributes":{"im:id":)" + jsonString(id) + "}}}";
}

std::optional<std::string> artworkOf(std::string_view images)
{
    const auto entry =
        R"({"id":{"attributes":{"im:id":"1"}},"im:image":)" + std::string(images) + "}";
    // The entry needs its id only because parse refuses an entry without one; the images are what
    // is being tested.
    return AppStoreCharts::parse(feedWith(entry)).entries.at(0).artwork;
}

// An empty url means that no request is expected for this store.
struct AppStoreChartsRequestCase {
    const char* name;
    ChartKind kind;
    std::int64_t genre;
    std::string_view country;
    Store store;
    std::optional<std::string_view> url;
};
void PrintTo(const AppStoreChartsRequestCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartRequest : public ::testing::TestWithParam<AppStoreChartsRequestCase> {};

TEST_P(ChartRequest, asksTwoHundredAppsOfOneChart)
{
    const auto& c = GetParam();
    const auto request = AppStoreCharts::request(c.kind, c.genre, c.country, c.store);
    if (!c.url) {
        EXPECT_EQ(request, std::nullopt);
        return;
    }
    // This has to stop the test on failure, because the lines below read through the optional.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->url, *c.url);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->body, std::nullopt);
    EXPECT_EQ(request->headers,
              (HTTPHeaders{{"User-Agent",
                            "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 "
                            "(KHTML, like Gecko) Version/17.0 Safari/605.1.15"}}));
}

// The country is written in lower case, so US becomes us, and a slash inside it becomes %2F:
// "us/../x" stays one part of the path instead of leading to another. For the iPad store the
// chart's name carries ipad, as in toppaidipadapplications. Mac and Google Play expect no request.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRequest,
    ::testing::Values(
        AppStoreChartsRequestCase{
            "freeIPhone", ChartKind::topFree, 6000, "US", Store::appStore,
            "https://itunes.apple.com/us/rss/topfreeapplications/limit=200/genre=6000/json"},
        AppStoreChartsRequestCase{
            "paidIPad", ChartKind::topPaid, 6014, "FR", Store::iPad,
            "https://itunes.apple.com/fr/rss/toppaidipadapplications/limit=200/genre=6014/"
            "json"},
        AppStoreChartsRequestCase{
            "grossingIPhone", ChartKind::topGrossing, 6014, "de", Store::appStore,
            "https://itunes.apple.com/de/rss/topgrossingapplications/limit=200/genre=6014/"
            "json"},
        AppStoreChartsRequestCase{
            "grossingIPad", ChartKind::topGrossing, 7001, "jp", Store::iPad,
            "https://itunes.apple.com/jp/rss/topgrossingipadapplications/limit=200/"
            "genre=7001/json"},
        AppStoreChartsRequestCase{
            "freeIPad", ChartKind::topFree, 6000, "gb", Store::iPad,
            "https://itunes.apple.com/gb/rss/topfreeipadapplications/limit=200/genre=6000/"
            "json"},
        AppStoreChartsRequestCase{
            "countryStaysOnePathPart", ChartKind::topFree, 6000, "us/../x", Store::appStore,
            "https://itunes.apple.com/us%2F..%2Fx/rss/topfreeapplications/limit=200/"
            "genre=6000/json"},
        AppStoreChartsRequestCase{"mac", ChartKind::topFree, 6000, "us", Store::mac, std::nullopt},
        AppStoreChartsRequestCase{"googlePlay", ChartKind::topPaid, 6000, "us", Store::googlePlay,
                                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStoreCharts, chartsOfAnAppFollowItsPrice)
{
    // The argument tells whether the app is paid. It chooses the first chart only; the grossing
    // chart follows in both cases, and the order is part of the result.
    EXPECT_EQ(AppStoreCharts::charts(true),
              (std::array{ChartKind::topPaid, ChartKind::topGrossing}));
    EXPECT_EQ(AppStoreCharts::charts(false),
              (std::array{ChartKind::topFree, ChartKind::topGrossing}));
}

TEST(AppStoreCharts, readsARecordedFeed)
{
    const auto reading = AppStoreCharts::parse(storeFixture("chart-feed.json"));
    // Stops the test on a wrong size, so that the indexes below stay inside the list.
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0],
              (Entry{"1234567890", "Puddle – Weather Diary",
                     "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/icon.png/128x128bb.png",
                     1, "Example Labs"}));
    // Equal greatest heights: the first image wins.
    EXPECT_EQ(reading.entries[1],
              (Entry{"222", "Cloudy", "https://example.invalid/a/first.png/128x128bb.png", 2,
                     std::nullopt}));
    // A height written as a number counts as 0; an empty artist is no developer.
    EXPECT_EQ(reading.entries[2],
              (Entry{"333", "", "https://example.invalid/b/y.png/128x128bb.png", 3, std::nullopt}));
    EXPECT_EQ(reading.ids(), (std::vector<std::string>{"1234567890", "222", "333"}));
    // A rank is the place in the feed counted from 1, so the third entry has rank 3.
    EXPECT_EQ(reading.rank("333"), 3);
    EXPECT_EQ(reading.rank("999"), std::nullopt);
}

TEST(AppStoreCharts, rankIsThePlaceOfTheFirstEntryWithTheId)
{
    const auto reading = AppStoreCharts::parse(
        feedWith(jsonArray({entryWithID("5"), entryWithID("7"), entryWithID("5")})));
    // Id 5 stands at places 1 and 3, and the first of them counts.
    EXPECT_EQ(reading.rank("5"), 1);
    EXPECT_EQ(reading.rank("7"), 2);
    // Ids are compared as exact text, so a blank in front finds nothing.
    EXPECT_EQ(reading.rank(" 7"), std::nullopt);
}

TEST(AppStoreCharts, aFeedWithoutEntriesIsAnEmptyChart)
{
    // A feed object without an entry key is a valid chart with no apps. An entry that is there but
    // null fails instead, as the entryNull case shows.
    const auto reading = AppStoreCharts::parse(R"({"feed":{"author":{}}})");
    EXPECT_TRUE(reading.entries.empty());
    EXPECT_TRUE(reading.ids().empty());
    EXPECT_EQ(reading.rank("1"), std::nullopt);
}

TEST(AppStoreCharts, aSingleEntryObjectIsTheOnlyEntry)
{
    // A lone entry may come as an object instead of an array of one. With nothing but an id, its
    // name is an empty text and its icon and developer are absent.
    const auto reading = AppStoreCharts::parse(feedWith(entryWithID("42")));
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_EQ(reading.entries[0], (Entry{"42", "", std::nullopt, 1, std::nullopt}));
}

TEST(AppStoreCharts, theTallestImageBecomesTheIcon)
{
    // Builds one image object with its height written as text, the form that parse reads as a
    // number.
    const auto image = [](std::string_view label, std::string_view height) {
        return R"({"label":)" + jsonString(label) + R"(,"attributes":{"height":)" +
               jsonString(height) + "}}";
    };
    // Height 100 wins over 53 and 75. The part after the last slash, 100.png, is then replaced by
    // 128x128bb.png, so the icon's address names a fixed size whichever image was chosen.
    EXPECT_EQ(artworkOf(jsonArray({image("https://a.example/s/53.png", "53"),
                                   image("https://a.example/m/75.png", "+75"),
                                   image("https://a.example/l/100.png", "100")})),
              "https://a.example/l/128x128bb.png");
    // Heights that do not read count as 0 and lose to any real height.
    EXPECT_EQ(artworkOf(jsonArray({image("https://a.example/a/x.png", "99999999999999999999"),
                                   image("https://a.example/b/x.png", "1"),
                                   image("https://a.example/c/x.png", "12px")})),
              "https://a.example/b/128x128bb.png");
    // Images without a label text are left out; with none left there is no icon.
    EXPECT_EQ(artworkOf(R"([{"attributes":{"height":"100"}}])"), std::nullopt);
    // A label without "/" is used as it stands when it is an address at all.
    EXPECT_EQ(artworkOf(jsonArray({image("icon.png", "10")})), "icon.png");
    // The blank keeps this text from being an address, so there is no icon.
    EXPECT_EQ(artworkOf(jsonArray({image("no address", "10")})), std::nullopt);
    // A list holding anything but objects is no list of images.
    EXPECT_EQ(artworkOf(jsonArray({image("https://a.example/l/100.png", "100"), R"("x")"})),
              std::nullopt);
}

TEST(AppStoreCharts, entriesHashAlikeWhenEqual)
{
    const Entry entry{"1", "A", "https://a.example/i.png", 1, "Dev"};
    // Equal entries must give equal hashes, or the set could keep both copies. Here the two copies
    // count once and the entry without artwork counts as another, which makes 2.
    std::unordered_set<Entry> entries{entry, entry, Entry{"1", "A", std::nullopt, 1, "Dev"}};
    EXPECT_EQ(entries.size(), 2u);
}

// Pairs a feed text with the exact error it must raise, including the name of the place where
// reading failed.
struct AppStoreChartsFailureCase {
    const char* name;
    std::string body;
    ParseError error;
};
void PrintTo(const AppStoreChartsFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartFailure : public ::testing::TestWithParam<AppStoreChartsFailureCase> {};

TEST_P(ChartFailure, throwsTheExactParseError)
{
    EXPECT_TRUE(throwsParseError([] { AppStoreCharts::parse(GetParam().body); }, GetParam().error));
}

// Text that is not JSON and an entry that is neither an object nor an array are malformed. A
// parent of the wrong kind counts as missing, as when feed is an array. In emptyId and
// entryNotObject the first entry is good, yet the second fails the whole feed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFailure,
    ::testing::Values(
        AppStoreChartsFailureCase{"notJSON", "<rss/>", ParseError::malformed("not JSON")},
        AppStoreChartsFailureCase{"topLevelArray", "[]", ParseError::missing("root")},
        AppStoreChartsFailureCase{"noFeed", R"({"entry":[]})", ParseError::missing("feed")},
        AppStoreChartsFailureCase{"feedNotObject", R"({"feed":[]})", ParseError::missing("feed")},
        AppStoreChartsFailureCase{"entryText", feedWith(R"("x")"),
                                  ParseError::malformed("feed.entry")},
        AppStoreChartsFailureCase{"entryNull", feedWith("null"),
                                  ParseError::malformed("feed.entry")},
        AppStoreChartsFailureCase{"emptyId",
                                  feedWith(jsonArray({entryWithID("1"), entryWithID("")})),
                                  ParseError::missing("entry.id.attributes.im:id")},
        AppStoreChartsFailureCase{"idWithoutAttributes", feedWith(R"({"id":{"label":"x"}})"),
                                  ParseError::missing("entry.id.attributes.im:id")},
        AppStoreChartsFailureCase{"idNotText", feedWith(R"({"id":{"attributes":{"im:id":5}}})"),
                                  ParseError::missing("entry.id.attributes.im:id")},
        AppStoreChartsFailureCase{"entryNotObject", feedWith(jsonArray({entryWithID("1"), "2"})),
                                  ParseError::missing("entry.id.attributes.im:id")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppStoreCharts, categoriesReadThePrimaryGenreAndPrice)
{
    const auto categories = AppStoreCharts::categories(storeFixture("lookup.json"));
    EXPECT_EQ(categories, (std::map<std::string, AppCategory>{
                              {"1234567890", AppCategory{6001, "Weather", false}},
                              {"987654321", AppCategory{6000, std::nullopt, true}}}));
}

TEST(AppStoreCharts, categoriesSkipRecordsWithoutIntegerIdAndGenre)
{
    // Record 1 comes twice and the later one wins: genre 6002 and paid. Record 2 has its price as
    // text, so it counts as not paid. Record 3 has no genre and record 4 has its id as text, so
    // both are left out.
    const auto categories = AppStoreCharts::categories(R"({"results":[
        {"trackId":1,"primaryGenreId":6000,"price":0},
        {"trackId":2,"primaryGenreId":6000,"price":"0.99"},
        {"trackId":3},
        {"trackId":"4","primaryGenreId":6000},
        {"trackId":1,"primaryGenreId":6002,"price":0.99}]})");
    EXPECT_EQ(categories,
              (std::map<std::string, AppCategory>{{"1", AppCategory{6002, std::nullopt, true}},
                                                  {"2", AppCategory{6000, std::nullopt, false}}}));
}

TEST(AppStoreCharts, categoriesFailOnAnAnswerOfAnotherShape)
{
    EXPECT_TRUE(throwsParseError([] { AppStoreCharts::categories("nope"); },
                                 ParseError::malformed("not JSON")));
    EXPECT_TRUE(
        throwsParseError([] { AppStoreCharts::categories("[1]"); }, ParseError::missing("root")));
    // Null in place of the list is an error, while the empty list below is a valid answer that
    // gives no categories.
    EXPECT_TRUE(throwsParseError([] { AppStoreCharts::categories(R"({"results":null})"); },
                                 ParseError::missing("results")));
    EXPECT_TRUE(AppStoreCharts::categories(R"({"results":[]})").empty());
}

} // namespace
} // namespace tallisk
