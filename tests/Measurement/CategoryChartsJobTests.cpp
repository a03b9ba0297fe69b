/*
 * Runs the category charts job against a loopback server and an in-memory database, and checks
 * which requests go out, which ranks are saved and whether the day is marked as done. A test
 * tracks apps, sets the lookup and chart answers, calls run(), then compares the report, the
 * request targets and the stored rows. Requests pass from the fetcher through a transport that can
 * drop chart requests to the loopback server. Each run() builds a new job over the same database,
 * so the ranks and the day setting stored there decide what a later run still reads.
 */
#include "Measurement/CategoryChartsJob.h"

#include "Records/ChartRank.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::jsonArray;
using testing::jsonString;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;

constexpr Day kCategoryChartsJobToday{2026, 3, 2};

// One app as the lookup reports it. The genre picks the category whose charts are read, and the
// price picks between free and paid: 0.0 leads to a free chart, 2.99 to a paid one.
struct Listed {
    std::string id;
    long genre;
    double price;
};

// The lookup's answer, in its real shape (trimmed to the fields the job reads and a few more).
std::string lookupAnswer(const std::vector<Listed>& apps)
{
    std::string results;
    for (const Listed& app : apps) {
        if (!results.empty()) results += ",";
        // The id goes in without quotes, so only numeric ids give valid JSON. std::to_string
        // writes six decimals, so 2.99 becomes 2.990000, which still parses as a number.
        results += R"({"wrapperType":"software","kind":"software","trackId":)" + app.id +
                   R"(,"trackName":"App )" + app.id + R"(","primaryGenreId":)" +
                   std::to_string(app.genre) + R"(,"primaryGenreName":"Weather","price":)" +
                   std::to_string(app.price) + R"(,"currency":"USD"})";
    }
    return R"({"resultCount":)" + std::to_string(apps.size()) + R"(,"results":[)" + results + "]}";
}

// A top-chart feed in its real shape, listing these ids in order.
std::string chartFeed(const std::vector<std::string>& ids)
{
    std::string entries;
    for (const std::string& id : ids) {
        if (!entries.empty()) entries += ",";
        // The feed carries no rank number: an entry's position is its rank, so 111 in {5, 111, 6}
        // has to come out as rank 2 of 3.
        entries += R"({"im:name":{"label":)" + jsonString("App " + id) +
                   R"(},"id":{"label":"https://apps.apple.com/us/app/x/id)" + id +
                   R"(?uo=2","attributes":{"im:id":")" + id +
                   R"(","im:bundleId":"com.example.x"}},"im:artist":{"label":"Example"}})";
    }
    return R"({"feed":{"author":{"name":{"label":"iTunes Store"}},"entry":[)" + entries + "]}}";
}

// Used on both sides of a test, to set up the server's answers and to compare the requests sent,
// so the limit of 200 and the order of the segments are part of what is checked.
std::string chartPath(std::string_view country, std::string_view feed, long genre)
{
    return "/" + std::string(country) + "/rss/" + std::string(feed) +
           "/limit=200/genre=" + std::to_string(genre) + "/json";
}

// Loopback requests with the network cut for chart requests once `cutCharts` is set.
class CuttableTransport final : public HTTPTransport {
public:
    explicit CuttableTransport(HTTPTransport& inner) : m_inner(inner) {}
    HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override
    {
        // Lookups still pass when the charts are cut. The throw comes before the inner send, so a
        // cut request does not show up in the server's request list.
        if (cutCharts && request.url.find("/rss/") != std::string::npos)
            throw URLError(URLError::Case::notConnectedToInternet);
        return m_inner.send(request, stop);
    }
    std::atomic<bool> cutCharts = false;

private:
    // Not owned, so the wrapped transport must outlive this object.
    HTTPTransport& m_inner;
};

// Fields are built in the order they are declared and later ones take earlier ones: server,
// loopback, transport, fetch, and db before scenario. Moving one above what it is built from would
// hand over an object that does not exist yet.
class CategoryCharts : public ::testing::Test {
protected:
    FakeSleeper road; // the fetcher's pacing and retries
    FakeSleeper gaps; // the job's own pauses, alone on their clock
    LoopbackServer server;
    LoopbackTransport loopback{server};
    CuttableTransport transport{loopback};
    // What the fetcher is told when it asks whether the computer is online. It is separate from
    // cutCharts, and the lost-network test changes both together.
    std::atomic<bool> online = true;
    testing::FetchRoad fetch{transport, road, [this](std::stop_token) { return online.load(); }};
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};

    TrackedApp ownWithKeyword(Store store, std::string_view storeID, std::string_view country)
    {
        auto app = scenario.ownApp(store, storeID);
        scenario.track(app, scenario.phrase("weather", Market::on(store, country, "en-us")),
                       kCategoryChartsJobToday);
        return app;
    }
    CategoryChartsJob::Report run()
    {
        // The job sleeps on gaps but takes the time from road, which keeps its 2.5 s pauses apart
        // from the fetcher's own waits.
        CategoryChartsJob job(
            db, fetch.fetcher, gaps, [this] { return road.now(); },
            std::chrono::duration<double>(2.5));
        return job.run(kCategoryChartsJobToday);
    }
    void serveLookup(const std::string& body)
    {
        // Registered without a query, so this one answer serves the lookup of each country,
        // whichever ids it asks for.
        server.on("GET", "*", "/lookup", Answer::text(body));
    }
    void serveChart(std::string_view country, std::string_view feed, long genre, Answer answer)
    {
        server.on("GET", "*", chartPath(country, feed, genre), std::move(answer));
    }
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        // Targets keep their query string and the order of the server's list, which lets the tests
        // check parameters and sequence by index.
        for (const auto& request : server.requests())
            out.push_back(request.target);
        return out;
    }
};

// Three of the five own apps count here, the two iPhone ones and the iPad one. Each needs a
// grossing chart plus a free or paid one, which makes six readings, but 111 and 333 share both of
// theirs, so four chart requests are enough. The Google Play app, the Mac app and the rival
// tracked in Germany must cause no request.
TEST_F(CategoryCharts, readsOwnIPhoneAndIPadAppsOncePerChartWithTheGapBetweenRequests)
{
    const auto phone = ownWithKeyword(Store::appStore, "111", "us");
    const auto twin = ownWithKeyword(Store::appStore, "333", "us"); // same genre, free too
    const auto pad = ownWithKeyword(Store::iPad, "222", "us");      // paid
    ownWithKeyword(Store::googlePlay, "com.example.own", "us");
    ownWithKeyword(Store::mac, "444", "us");
    auto rival = scenario.app(Store::appStore, "999", "Rival");
    scenario.track(rival, scenario.phrase("weather", Market::appStore("de", "de-de")),
                   kCategoryChartsJobToday);

    serveLookup(lookupAnswer({{"111", 6001, 0.0}, {"333", 6001, 0.0}, {"222", 6002, 2.99}}));
    serveChart("us", "topfreeapplications", 6001, Answer::text(chartFeed({"5", "111", "6"})));
    serveChart("us", "topgrossingapplications", 6001, Answer::text(chartFeed({"333"})));
    serveChart("us", "toppaidipadapplications", 6002, Answer::text(chartFeed({"222"})));
    serveChart("us", "topgrossingipadapplications", 6002, Answer::text(chartFeed({"7", "8"})));

    // A chart read without finding the app still counts as a reading: 111 and 222 are both absent
    // from their grossing charts, yet belong to the six.
    EXPECT_EQ(run(), (CategoryChartsJob::Report{6, 1, 0}));

    const auto sent = paths();
    ASSERT_EQ(sent.size(), 5u) << "one lookup, then each chart once";
    EXPECT_EQ(sent[0], "/lookup?id=111,333,222&country=us&entity=software");
    EXPECT_EQ(sent[1], chartPath("us", "topfreeapplications", 6001));
    EXPECT_EQ(sent[2], chartPath("us", "topgrossingapplications", 6001));
    EXPECT_EQ(sent[3], chartPath("us", "toppaidipadapplications", 6002));
    EXPECT_EQ(sent[4], chartPath("us", "topgrossingipadapplications", 6002));
    EXPECT_EQ(gaps.sleeps(), std::vector<FakeSleeper::Seconds>(4, FakeSleeper::Seconds(2.5)))
        << "no pause before the first request, 2.5 s before each later one";

    const auto ranksOf = [&](const TrackedApp& app) {
        return db.chartRanks(*app.id, kCategoryChartsJobToday, kCategoryChartsJobToday);
    };
    const auto phoneRanks = ranksOf(phone);
    ASSERT_EQ(phoneRanks.size(), 2u);
    EXPECT_EQ(phoneRanks[0].chart, ChartKind::topFree);
    EXPECT_EQ(phoneRanks[0].rank, 2);
    EXPECT_EQ(phoneRanks[0].listed, 3);
    EXPECT_EQ(phoneRanks[0].genre, 6001);
    EXPECT_EQ(phoneRanks[0].genreName, "Weather");
    EXPECT_EQ(phoneRanks[1].chart, ChartKind::topGrossing);
    EXPECT_EQ(phoneRanks[1].rank, std::nullopt) << "not among the chart's entries";
    EXPECT_EQ(phoneRanks[1].listed, 1);
    EXPECT_EQ(ranksOf(twin)[1].rank, 1);
    // The rows come back as free, grossing, paid, so a paid app has its grossing row at index 0,
    // while a free app has it at index 1.
    const auto padRanks = ranksOf(pad);
    ASSERT_EQ(padRanks.size(), 2u);
    EXPECT_EQ(padRanks[0].chart, ChartKind::topGrossing);
    EXPECT_EQ(padRanks[1].chart, ChartKind::topPaid);
    EXPECT_EQ(padRanks[1].rank, 1);
    EXPECT_EQ(db.setting(CategoryChartsJob::dayKey), "2026-03-02");

    // The day setting written by the first run ends this one early, with a report of zeros and no
    // sixth request.
    EXPECT_EQ(run(), (CategoryChartsJob::Report{}))
        << "a day read completely costs one setting read";
    EXPECT_EQ(server.requests().size(), 5u);
}

TEST_F(CategoryCharts, aLaterRunOfTheDayReadsOnlyWhatIsMissing)
{
    const auto phone = ownWithKeyword(Store::appStore, "111", "us");
    // The result can be dropped because the French rows below are stored under phone.id, which
    // relies on both calls giving the same app.
    ownWithKeyword(Store::appStore, "111", "fr");
    // Grossing already read in the US, but neither free nor paid: still pending there. France is
    // done.
    const auto at = road.now();
    // These rows play an earlier, incomplete run of the day, with the day setting still unwritten.
    // The job has to find out from the rows what is left: an app is done in a country once it has
    // its grossing rank and a free or paid one.
    db.saveChartRanks(std::vector<ChartRank>{{kCategoryChartsJobToday, *phone.id, "us",
                                              ChartKind::topGrossing, 6001, "Weather", 4, 200, at},
                                             {kCategoryChartsJobToday, *phone.id, "fr",
                                              ChartKind::topGrossing, 6001, "Weather", 4, 200, at},
                                             {kCategoryChartsJobToday, *phone.id, "fr",
                                              ChartKind::topFree, 6001, "Weather", 9, 200, at}});
    serveLookup(lookupAnswer({{"111", 6001, 0.0}}));
    serveChart("us", "topfreeapplications", 6001, Answer::text(chartFeed({"111"})));

    // Only the newly read rank is counted, not the three stored beforehand.
    EXPECT_EQ(run(), (CategoryChartsJob::Report{1, 1, 0}));
    const auto sent = paths();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], chartPath("us", "topfreeapplications", 6001))
        << "the grossing chart is not asked again";
    EXPECT_EQ(db.setting(CategoryChartsJob::dayKey), "2026-03-02");
}

TEST_F(CategoryCharts, nothingToReadSendsNothingAndMarksTheDay)
{
    ownWithKeyword(Store::googlePlay, "com.example.own", "us");
    ownWithKeyword(Store::mac, "444", "us");
    EXPECT_EQ(run(), (CategoryChartsJob::Report{}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(db.setting(CategoryChartsJob::dayKey), "2026-03-02");
}

struct CategoryChartsJobFailureCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    Answer lookup;
    Answer freeChart;
    CategoryChartsJob::Report expected;
    // Zero failures alone do not mark a day: the lost-network test ends with none and still leaves
    // it open.
    bool dayMarked;
};

// GoogleTest finds this overload through the namespace of its argument and prints the name instead
// of the struct's bytes.
void PrintTo(const CategoryChartsJobFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class CategoryChartFailures : public CategoryCharts,
                              public ::testing::WithParamInterface<CategoryChartsJobFailureCase> {};

TEST_P(CategoryChartFailures, areCountedAndLeaveTheDayOpenForALaterRun)
{
    const auto& c = GetParam();
    ownWithKeyword(Store::appStore, "111", "us");
    ownWithKeyword(Store::appStore, "333", "us");
    server.on("GET", "*", "/lookup", c.lookup);
    serveChart("us", "topfreeapplications", 6001, c.freeChart);
    serveChart("us", "topgrossingapplications", 6001, Answer::text(chartFeed({"111"})));

    EXPECT_EQ(run(), c.expected);
    EXPECT_EQ(db.setting(CategoryChartsJob::dayKey).has_value(), c.dayMarked);
}

// A failed lookup counts once for the country, although two apps wait for it. With only the free
// chart unreadable, the grossing chart still gives two readings: 111 is ranked and 333 is stored
// as not listed. In the last case the 2 stands for 111 in both charts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryChartFailures,
    ::testing::Values(
        CategoryChartsJobFailureCase{"lookupFails", Answer::withStatus(503),
                                     Answer::text(chartFeed({})),
                                     CategoryChartsJob::Report{0, 0, 1}, false},
        CategoryChartsJobFailureCase{"lookupUnreadable", Answer::text("<html>maintenance</html>"),
                                     Answer::text(chartFeed({})),
                                     CategoryChartsJob::Report{0, 0, 1}, false},
        // One unreadable chart, one failure for each of the two apps that needed it.
        CategoryChartsJobFailureCase{
            "chartUnreadable", Answer::text(lookupAnswer({{"111", 6001, 0}, {"333", 6001, 0}})),
            Answer::text(R"({"feed":{"entry":[{"im:name":{"label":"x"}}]}})"),
            CategoryChartsJob::Report{2, 1, 2}, false},
        // The lookup does not know 333 in this country: nothing to read for it, nothing failed.
        CategoryChartsJobFailureCase{
            "appNotInTheStoreThere", Answer::text(lookupAnswer({{"111", 6001, 0}})),
            Answer::text(chartFeed({"111"})), CategoryChartsJob::Report{2, 1, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryCharts, lostNetworkKeepsAndCountsTheRanksAlreadyGathered)
{
    const auto phone = ownWithKeyword(Store::appStore, "111", "us");
    serveLookup(lookupAnswer({{"111", 6001, 0.0}}));
    serveChart("us", "topfreeapplications", 6001, Answer::text(chartFeed({"111"})));
    // The network goes as the job pauses before the grossing chart.
    gaps.setOnSleep([&](FakeSleeper::Seconds) {
        // The first pause comes before the free chart and the second before the grossing one, so
        // at a count of 2 the free rank has already been read and the next request is the one that
        // fails.
        if (gaps.sleeps().size() == 2) {
            transport.cutCharts = true;
            online = false;
        }
    });

    EXPECT_EQ(run(), (CategoryChartsJob::Report{1, 1, 0})) << "the saved rank is counted";
    ASSERT_EQ(db.chartRanks(*phone.id, kCategoryChartsJobToday, kCategoryChartsJobToday).size(),
              1u);
    EXPECT_FALSE(db.setting(CategoryChartsJob::dayKey).has_value());
}

TEST_F(CategoryCharts, thirdUnreadableChartStopsTheChartsCircuitForTheDay)
{
    const std::vector<std::string> countries{"de", "fr", "gb", "us"};
    for (const auto& country : countries)
        ownWithKeyword(Store::appStore, "111", country);
    serveLookup(lookupAnswer({{"111", 6001, 0.0}}));
    // The body is valid JSON without a feed object, so the request itself succeeds and only
    // reading the chart fails.
    for (const auto& country : countries)
        for (const char* feed : {"topfreeapplications", "topgrossingapplications"})
            serveChart(country, feed, 6001, Answer::text(R"({"feedback":[]})"));

    // Four countries with two charts each make eight readings, and those never requested count as
    // failed too.
    EXPECT_EQ(run(), (CategoryChartsJob::Report{0, 0, 8}))
        << "every app chart left without a reading";
    std::vector<std::string> charts;
    for (const auto& path : paths())
        if (path.find("/rss/") != std::string::npos) charts.push_back(path);
    EXPECT_EQ(charts.size(), 3u) << "the third unreadable chart stops the charts circuit";
    // Three chart requests plus one lookup for each of the four countries make seven.
    EXPECT_EQ(paths().size(), 7u) << "the lookups go on: their circuit is another";
}

} // namespace
} // namespace tallisk
