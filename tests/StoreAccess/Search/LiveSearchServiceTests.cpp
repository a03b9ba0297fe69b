/*
 * Runs the live search service against a loopback server, from request to parsed result, with the
 * real pacer, circuit breaker, fetcher and archive on a fake clock. The LiveSearch tests run once
 * for each store; the others cover web top, suggestions and lookup. A search answer is archived
 * before it is judged, so unreadable ones are kept too, while the other calls keep nothing. The
 * tests also pin which failures count against a host: three unreadable searches in a row stop it,
 * but unreadable lookups or Play suggestions do not.
 */
#include "StoreAccess/Search/LiveSearchService.h"

#include "Keeping/RawArchive.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/GooglePlay/PlaySuggest.h"
#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using testing::TemporaryFolder;
using Answer = LoopbackServer::Answer;

constexpr Day kLiveSearchServiceToday{2026, 3, 2};
constexpr auto kNativeTarget =
    "/WebObjects/MZStore.woa/wa/"
    "search?clientApplication=Software&media=software&term=photo%20editor";

struct StoreCase {
    const char* name;
    Market market;
    std::string host;
    std::string path;
    std::string fixture;
    std::string firstID;
    std::string target; // path and query as sent
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.name;
}

// The live road of the runtime on a virtual clock: pacing, retries, circuits (in memory), the
// archive in a temporary folder, and a probe that answers what `online` says.
struct LiveSearchServiceRoad {
    FakeSleeper sleeper;
    // Some tests reset this to cut the network. The transport is built from the server, so the
    // server must be declared first.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    LoopbackTransport transport{*server};
    TemporaryFolder folder;
    RawArchive archive{folder / "raw"};
    HostPacer pacer{HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper};
    CircuitBreaker breaker{CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc()};
    bool online = true;
    // Members are built in the order they are declared, so transport, pacer, breaker and sleeper
    // must stand above the fetcher, and the fetcher and archive above the service. The lambdas
    // capture this, so a copied or moved object would still read and change the old one.
    Fetcher fetcher{transport, pacer,   RetryPolicy{},
                    breaker,   sleeper, [this](std::stop_token) { return online; }};
    std::vector<std::string> formatChanges;
    LiveSearchService service{fetcher, archive, [] { return kLiveSearchServiceToday; },
                              [this](const std::string& host) { formatChanges.push_back(host); }};

    std::size_t keptAnswers() const
    {
        // The archive root may not exist until something is stored, and the directory iterator
        // throws on a missing folder.
        if (!std::filesystem::exists(archive.root())) return 0;
        std::size_t files = 0;
        // The walk also visits the folders for day, store and country, so only regular files are
        // counted.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(archive.root()))
            files += entry.is_regular_file() ? 1 : 0;
        return files;
    }
};

// GoogleTest builds a new fixture for each test and parameter, so the circuits, the archive and
// formatChanges start out fresh and no test sees the failures of another.
class LiveSearch : public ::testing::TestWithParam<StoreCase>, protected LiveSearchServiceRoad {
protected:
    void serve(std::vector<Answer> script)
    {
        // A script with one entry serves repeated requests too: several tests below give one
        // answer and search three or four times.
        server->on("GET", "*", GetParam().path, std::move(script));
    }
};

TEST_P(LiveSearch, readsTheAnswerAndKeepsItFirst)
{
    const auto& c = GetParam();
    const auto body = storeFixture(c.fixture);
    auto answer = Answer::text(body);
    // The site in the result comes from this header and not from the body, for the Google Play
    // case as well.
    answer.headers = {{"X-Apple-Application-Site", "ST11"}};
    serve({answer});

    const auto result = service.search("photo editor", c.market);
    const auto* page = std::get_if<SearchResult::Page>(&result.value);
    ASSERT_NE(page, nullptr) << int(result.kind());
    EXPECT_EQ(page->page.ids.front(), c.firstID);
    EXPECT_EQ(page->site, "ST11");
    ASSERT_TRUE(page->rawRef.has_value());
    // The reference begins with the day from the service's clock function, then the store and the
    // country, which gives 2026-03-02/…/us/ for these markets.
    EXPECT_TRUE(page->rawRef->starts_with("2026-03-02/" + std::string(rawValue(c.market.store)) +
                                          "/" + c.market.country + "/"));
    EXPECT_EQ(archive.load(*page->rawRef), body);

    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].host, c.host);
    EXPECT_EQ(requests[0].target, c.target);
    // The iPad case has the same host, path and fixture as the App Store case, so this header is
    // what shows that the iPad store was asked.
    if (c.market.store == Store::iPad) {
        EXPECT_EQ(requests[0].headers.at("x-apple-store-front"), "143441,27");
    }
}

TEST_P(LiveSearch, answerWithoutSiteFieldHasNoSite)
{
    serve({Answer::text(storeFixture(GetParam().fixture))});
    const auto result = service.search("photo editor", GetParam().market);
    ASSERT_EQ(result.kind(), SearchResult::Case::page);
    EXPECT_EQ(std::get<SearchResult::Page>(result.value).site, std::nullopt);
}

TEST_P(LiveSearch, answerForAnotherTermIsInvalidKeptAndNeverStopsTheHost)
{
    // The fixtures answer "photo editor", so a search for "video editor" gets a page that can be
    // read but belongs to another term. Four rounds go one past the three that would stop the host
    // if these counted as unreadable.
    serve({Answer::text(storeFixture(GetParam().fixture))});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(service.search("video editor", GetParam().market),
                  SearchResult::failed(FailureReason::invalidResponse));
    EXPECT_EQ(keptAnswers(), 4u);
    EXPECT_EQ(breaker.state(GetParam().host), CircuitState::closed());
    EXPECT_TRUE(formatChanges.empty());
}

TEST_P(LiveSearch, theThirdUnreadableAnswerStopsTheHost)
{
    serve({Answer::text("<html><body>We changed everything</body></html>")});
    const auto& market = GetParam().market;
    // The first two failures are reported as invalidResponse. The third trips the circuit, so its
    // own result is already formatChanged, and the callback gets the host once.
    EXPECT_EQ(service.search("photo editor", market),
              SearchResult::failed(FailureReason::invalidResponse));
    EXPECT_EQ(service.search("photo editor", market),
              SearchResult::failed(FailureReason::invalidResponse));
    EXPECT_TRUE(formatChanges.empty());
    EXPECT_EQ(service.search("photo editor", market),
              SearchResult::failed(FailureReason::formatChanged));
    EXPECT_EQ(formatChanges, std::vector<std::string>{GetParam().host});
    EXPECT_EQ(keptAnswers(), 3u) << "unreadable answers are kept too";

    // Stopped for the day: the fetcher refuses without sending.
    EXPECT_EQ(service.search("photo editor", market),
              SearchResult::failed(FailureReason::formatChanged));
    // Four searches but three requests: the last one was refused before it reached the network.
    EXPECT_EQ(server->requests().size(), 3u);
}

TEST_P(LiveSearch, aReadableAnswerBetweenUnreadableOnesStartsTheCountAgain)
{
    const auto unreadable = Answer::text("{}");
    const auto readable = Answer::text(storeFixture(GetParam().fixture));
    // Four of the five answers are unreadable, but the third one resets the count, so it goes 1,
    // 2, 0, 1, 2 and never reaches three.
    serve({unreadable, unreadable, readable, unreadable, unreadable});
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(service.search("photo editor", GetParam().market),
                  SearchResult::failed(FailureReason::formatChanged));
    EXPECT_EQ(breaker.state(GetParam().host), CircuitState::closed());
}

TEST_P(LiveSearch, serverErrorsAreTransient)
{
    serve({Answer::withStatus(503)});
    EXPECT_EQ(service.search("photo editor", GetParam().market),
              SearchResult::failed(FailureReason::transient));
    // An error status leaves nothing in the archive, unlike a page that arrived but could not be
    // read.
    EXPECT_EQ(keptAnswers(), 0u);
}

TEST_P(LiveSearch, refusalsBlockTheSample)
{
    serve({Answer::withStatus(429)});
    EXPECT_EQ(service.search("photo editor", GetParam().market),
              SearchResult::failed(FailureReason::blocked));
    // One search refused with 429 is enough to stop the host, where unreadable pages need three.
    EXPECT_EQ(breaker.state(GetParam().host), CircuitState::stopped(FailureReason::blocked));
    EXPECT_EQ(keptAnswers(), 0u);
}

TEST_P(LiveSearch, aDeadNetworkIsOffline)
{
    // No server any more: every connection is refused, and the probe finds no network.
    server.reset();
    online = false;
    // Being offline is a result of its own, not a failed search with a reason.
    EXPECT_EQ(service.search("photo editor", GetParam().market), SearchResult::offline());
    EXPECT_EQ(keptAnswers(), 0u);
}

// The first two cases differ only in name and market. In the Google Play case the market's en-us
// has to be sent as hl=en-US, and us as gl=US.
INSTANTIATE_TEST_SUITE_P(
    Stores, LiveSearch,
    ::testing::Values(StoreCase{"appStore", Market::on(Store::appStore, "us", "en"),
                                "search.itunes.apple.com", "/WebObjects/MZStore.woa/wa/search",
                                "native-search.json", "1234567890", kNativeTarget},
                      StoreCase{"iPad", Market::on(Store::iPad, "us", "en"),
                                "search.itunes.apple.com", "/WebObjects/MZStore.woa/wa/search",
                                "native-search.json", "1234567890", kNativeTarget},
                      StoreCase{"mac", Market::on(Store::mac, "us", "en"), "apps.apple.com",
                                "/us/mac/search", "web-search.html", "1234567890",
                                "/us/mac/search?term=photo%20editor"},
                      StoreCase{"googlePlay", Market::on(Store::googlePlay, "us", "en-us"),
                                "play.google.com", "/store/search", "play-search.html",
                                "com.photo.editor",
                                "/store/search?q=photo%20editor&c=apps&hl=en-US&gl=US"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LiveSearchService, webTopReadsTheIPhoneWebSearchWithoutKeepingIt)
{
    LiveSearchServiceRoad road;
    road.server->on("GET", "*", "/gb/iphone/search", Answer::text(storeFixture("web-search.html")));
    // The country is given as GB, but the path served above is /gb/, so it has to be lowered on
    // the way.
    const auto top = road.service.webTop("anything", "GB");
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->front(), "1234567890");
    EXPECT_EQ(road.keptAnswers(), 0u);

    road.server->on("GET", "*", "/fr/iphone/search", Answer::text("no page"));
    // Unreadable pages count here as they do for a search, and under the plain host name. The Mac
    // search uses the same host, so a failing web top can stop that too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(road.service.webTop("anything", "fr"), std::nullopt);
    EXPECT_EQ(road.breaker.state("apps.apple.com"),
              CircuitState::stopped(FailureReason::formatChanged));
    EXPECT_EQ(road.formatChanges, std::vector<std::string>{"apps.apple.com"});
}

TEST(LiveSearchService, suggestionsGoToTheirOwnCircuit)
{
    LiveSearchServiceRoad road;
    const auto hints = "/WebObjects/MZSearchHints.woa/wa/hints";
    road.server->on("GET", "*", hints, Answer::text(storeFixture("hints.plist")));
    EXPECT_EQ(road.service.suggestions("pho", Market::on(Store::mac, "us", "en")), std::nullopt);
    EXPECT_TRUE(road.server->requests().empty()) << "the Mac App Store has no hints";

    const auto found = road.service.suggestions("pho", Market::on(Store::appStore, "zz", "en"));
    ASSERT_TRUE(found.has_value());
    EXPECT_FALSE(found->empty());
    ASSERT_EQ(road.server->requests().size(), 1u);
    EXPECT_EQ(road.transport.sent().back(), AppleHints::request("pho", ""))
        << "a market without store front sends an empty one";

    // Setting the same route again replaces its earlier answer.
    road.server->on("GET", "*", hints, Answer::withStatus(429));
    EXPECT_EQ(road.service.suggestions("pho", Market::on(Store::appStore, "us", "en")),
              std::nullopt);
    // The circuit's key is the host plus /suggest, so refused suggestions leave searches on the
    // same host running. The circuit is open here, whereas a refused search ends up stopped.
    EXPECT_EQ(road.breaker.state("search.itunes.apple.com/suggest").kind(),
              CircuitState::Case::open);
    EXPECT_EQ(road.breaker.state("search.itunes.apple.com"), CircuitState::closed());
    EXPECT_EQ(road.keptAnswers(), 0u);
}

TEST(LiveSearchService, lookupReadsTheAppsItDescribes)
{
    LiveSearchServiceRoad road;
    EXPECT_TRUE(road.service.lookupApps({}, "us").empty());
    EXPECT_TRUE(road.server->requests().empty()) << "no ids, no request";

    road.server->on("GET", "*", "/lookup", Answer::text(storeFixture("lookup.json")));
    // The fixture does not describe 555, so that id is simply absent from the result. The three
    // ids share one request.
    const std::vector<std::string> ids{"1234567890", "987654321", "555"};
    const auto readings = road.service.lookupApps(ids, "US");
    EXPECT_EQ(readings, ITunesLookup::parse(storeFixture("lookup.json")));
    EXPECT_EQ(readings.at("1234567890").name, "Puddle – Weather Diary");
    EXPECT_FALSE(readings.contains("555"));
    ASSERT_EQ(road.transport.sent().size(), 1u);
    EXPECT_EQ(road.transport.sent().back(), ITunesLookup::request(ids, "US"));
    EXPECT_EQ(road.keptAnswers(), 0u);
}

TEST(LiveSearchService, aFailedLookupIsEmptyAndNeverStopsTheHost)
{
    LiveSearchServiceRoad road;
    road.server->on("GET", "*", "/lookup", Answer::text("<html>down for maintenance</html>"));
    // Three of these would stop a host if they counted as unreadable searches. The four requests
    // received show that none was held back.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(road.service.lookupApps({"1"}, "us").empty());
    EXPECT_EQ(road.server->requests().size(), 4u);
    EXPECT_EQ(road.breaker.state("itunes.apple.com"), CircuitState::closed());
    EXPECT_TRUE(road.formatChanges.empty());

    road.server->on("GET", "*", "/lookup", Answer::withStatus(503));
    EXPECT_TRUE(road.service.lookupApps({"1"}, "us").empty());

    road.server.reset();
    road.online = false;
    // Unreadable text, a 503 and a dead network all give the same empty map, so a caller cannot
    // tell a failed lookup from unknown apps.
    EXPECT_TRUE(road.service.lookupApps({"1"}, "us").empty());
    EXPECT_EQ(road.keptAnswers(), 0u);
}

TEST(LiveSearchService, playSuggestionsAskInTheMarketsLanguageOnTheirOwnCircuit)
{
    LiveSearchServiceRoad road;
    const auto batch = "/_/PlayStoreUi/data/batchexecute";
    const auto market = Market::on(Store::googlePlay, "br", "pt-br");
    road.server->on("POST", "*", batch, Answer::text(storeFixture("play-suggest.txt")));
    EXPECT_EQ(road.service.suggestions("cal", market),
              (std::vector<std::string>{"calendar", "calculator", "calendar"}));
    ASSERT_EQ(road.transport.sent().size(), 1u);
    // The whole request is compared, body included. The language stays in lower case here,
    // hl=pt-br, while the search page is asked with a raised region such as en-US.
    EXPECT_EQ(road.transport.sent().back(),
              PlaySuggest::request("cal", market.playLanguage(), "br"));
    EXPECT_NE(road.transport.sent().back().url.find("hl=pt-br&gl=BR"), std::string::npos)
        << road.transport.sent().back().url;

    // An answer that does not read gives nothing, and does not count against the host.
    road.server->on("POST", "*", batch, Answer::text(")]}'\n[]"));
    // Three in a row would stop the host for a search; here the circuit must stay closed and
    // formatChanges empty.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(road.service.suggestions("cal", market), std::nullopt);
    EXPECT_EQ(road.breaker.state("play.google.com/suggest"), CircuitState::closed());
    EXPECT_TRUE(road.formatChanges.empty());

    road.server->on("POST", "*", batch, Answer::withStatus(429));
    EXPECT_EQ(road.service.suggestions("cal", market), std::nullopt);
    // A refusal does count, but only on the suggestion circuit; the one that searches use stays
    // closed.
    EXPECT_EQ(road.breaker.state("play.google.com/suggest").kind(), CircuitState::Case::open);
    EXPECT_EQ(road.breaker.state("play.google.com"), CircuitState::closed());
    EXPECT_EQ(road.keptAnswers(), 0u);
}

} // namespace
} // namespace tallisk
