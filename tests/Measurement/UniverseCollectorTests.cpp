/*
 * Runs UniverseCollector against canned store pages, with the fetcher, pacer, circuit breaker and
 * SQLite store wired up as real objects. A search goes through the fetcher to StoreTransport,
 * which answers in-process, and the page read from it ends up in a database in a temporary folder.
 * Tests steer the outcome by giving the transport a special answer, then check the report, the
 * logged lines, the saved lists or the number of requests. One fake sleeper serves as the clock
 * for the whole chain.
 */
#include "Measurement/UniverseCollector.h"

#include "Storage/Statement.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/FakeSleeper.h"
#include "Support/JSONText.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <mutex>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::TemporaryFolder;

// All runs collect for this same day, which is why a second run in a test finds the entries saved
// by the first.
constexpr Day kUniverseCollectorDay{2026, 3, 2};

// The value of a query item of an address, as the request builders encode plain words.
std::string queryValue(const std::string& url, const std::string& name)
{
    // The item must be present in the address, since a failed search isn't handled here.
    const auto at = url.find(name + "=");
    const auto start = at + name.size() + 1;
    // For the last item find gives npos, and the count is then still large enough for substr to
    // take the rest of the address.
    return url.substr(start, url.find('&', start) - start);
}

std::string nativeAnswer(const std::string& term)
{
    // The term is echoed because an answer for another keyword counts as unreadable. The single
    // result, 42, is the list the tests expect to find saved.
    return R"({"pageData": {"term": )" + testing::jsonString(term) +
           R"(, "bubbles": [{"name": "software", "totalCount": 7, "results": [{"id": "42"}]}]},
              "storePlatformData": {"native-search-lockup": {"meta": {"storefront": {"id": "143441"}}}}})";
}

std::string playAnswer(const std::string& term)
{
    // One list section: [3][1][0][0] names it, [22][0] holds one entry with its package and name.
    const std::string entry = R"([[["com.found.app"], null, null, "Found"]])";
    std::string section = R"([null, null, null, [null, [["search_results_cluster_apps_range_0"]]])";
    // The opening text fills indexes 0 to 3 and this loop adds 18 nulls for 4 to 21, so the entry
    // list appended next lands at index 22.
    for (int i = 4; i < 22; ++i)
        section += ", null";
    section += ", [[" + entry + "]]]";
    // The title is the one place where the page repeats the term.
    return "<title>" + term +
           " - Apps on Google Play</title><script>AF_initDataCallback({key: "
           "'ds:4', hash: '1', data:[[null, [" +
           section + "]]], sideChannel: {}});</script>";
}

// Answers every search in-process: readable pages echoing the term, unless `answer` says else.
class StoreTransport final : public HTTPTransport {
public:
    using Answer = std::function<std::optional<HTTPResponse>(const HTTPRequest&)>;

    HTTPResponse send(const HTTPRequest& request, std::stop_token) override
    {
        // The answer is copied under the lock but called after its release, so an answer may
        // throw, take its time or call back into the transport without holding the mutex.
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the answer is known, so requests that end in a 503 or an exception
            // are counted as well.
            m_sent.push_back(request);
            answer = m_answer;
        }
        if (answer)
            if (auto special = answer(request)) return *special;
        if (request.host() == kGooglePlayWebHost)
            return HTTPResponse(200, {}, playAnswer(queryValue(request.url, "q")));
        return HTTPResponse(200, {}, nativeAnswer(queryValue(request.url, "term")));
    }

    void setAnswer(Answer answer)
    {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }

    std::size_t sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent.size();
    }

private:
    mutable std::mutex m_mutex;
    Answer m_answer;
    std::vector<HTTPRequest> m_sent;
};

// A transient failure for the keywords named, through the fetcher's whole backoff table.
StoreTransport::Answer failing(std::set<std::string> keywords)
{
    // Captures the set by value, because the lambda is stored in the transport and outlives this
    // call.
    return [keywords](const HTTPRequest& request) -> std::optional<HTTPResponse> {
        const auto term = request.host() == kGooglePlayWebHost ? queryValue(request.url, "q")
                                                               : queryValue(request.url, "term");
        if (keywords.contains(term)) return HTTPResponse(503, {}, "");
        return std::nullopt;
    };
}

// Members are built in declaration order and refer to earlier ones, so keep the sleeper ahead of
// its users and the folder ahead of the store. Destruction runs in reverse, closing the store
// before its folder goes.
class Collector : public ::testing::Test {
protected:
    using Report = UniverseCollector::Report;

    Report run(const std::vector<UniverseEntry>& entries,
               std::optional<std::chrono::system_clock::time_point> until = {})
    {
        return collector.run(entries, kUniverseCollectorDay, until,
                             [this](const std::string& line) {
                                 // The lock lets the collector log from more than one thread.
                                 std::lock_guard lock(logMutex);
                                 lines.push_back(line);
                             });
    }

    FakeSleeper sleeper;
    StoreTransport transport;
    HostPacer pacer{HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper};
    CircuitBreaker breaker{CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc()};
    Fetcher fetcher{transport, pacer,   RetryPolicy{},
                    breaker,   sleeper, [](std::stop_token) { return true; }};
    TemporaryFolder folder;
    UniverseStore store{folder / "universe.sqlite"};
    UniverseCollector collector{fetcher, store, 3, [this] { return sleeper.now(); }};
    std::mutex logMutex;
    std::vector<std::string> lines;
};

std::vector<UniverseEntry> appStoreEntries(int count, const std::string& prefix = "k")
{
    std::vector<UniverseEntry> entries;
    // Odd numbers become ios and even ones ipad, so k1 is an ios entry and k2 an ipad one. Both
    // belong to the family reported under Store::appStore.
    for (int i = 1; i <= count; ++i)
        entries.push_back(
            {i % 2 ? Store::appStore : Store::iPad, "us", "en", prefix + std::to_string(i)});
    return entries;
}

TEST_F(Collector, savesBothFamiliesAndASecondRunSkipsWhatWasSaved)
{
    auto entries = appStoreEntries(2);
    entries.push_back({Store::googlePlay, "us", "en-us", "clock"});
    transport.setAnswer(failing({"k2"}));
    auto first = run(entries);
    EXPECT_EQ(first.saved, 2);
    EXPECT_EQ(first.failed, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"ipad|us|en|k2: transient"});
    EXPECT_EQ(store.lists(kUniverseCollectorDay).at("android|us|en-us|clock"),
              std::vector<std::string>{"com.found.app"});
    EXPECT_EQ(store.lists(kUniverseCollectorDay).at("ios|us|en|k1"),
              std::vector<std::string>{"42"});

    transport.setAnswer({});
    // Read after the first run, so the requests spent on the failing k2 don't blur the count. A
    // failed entry isn't saved, hence k2 alone is searched again.
    const auto before = transport.sent();
    EXPECT_EQ(run(entries), (Report{1, 0, 2, {}}));
    EXPECT_EQ(transport.sent(), before + 1);
    EXPECT_EQ(run(entries), (Report{0, 0, 3, {}}));
    EXPECT_EQ(transport.sent(), before + 1) << "nothing left to search";
}

TEST_F(Collector, aDeadlineAlreadyPastStopsEachFamilyBeforeItsFirstSearch)
{
    auto entries = appStoreEntries(1);
    entries.push_back({Store::googlePlay, "us", "en", "clock"});
    // The deadline equals the collector's own clock reading, so reaching it is enough to stop. The
    // entries left over count as neither failed nor skipped.
    EXPECT_EQ(run(entries, sleeper.now()),
              (Report{0, 0, 0, {{Store::appStore, "deadline"}, {Store::googlePlay, "deadline"}}}));
    EXPECT_EQ(transport.sent(), 0u);
}

TEST_F(Collector, aStreakOfFailuresStopsOnlyItsFamily)
{
    auto entries = appStoreEntries(4);
    entries.push_back({Store::googlePlay, "us", "en", "clock"});
    transport.setAnswer(failing({"k1", "k2", "k3", "k4"}));
    const auto report = run(entries);
    // The third failure ends the family, so k4 isn't tried and has no line. The streak runs across
    // ios and ipad entries, while Google Play still saves its page.
    EXPECT_EQ(report,
              (Report{1, 3, 0, {{Store::appStore, "3 failures in a row, the last: transient"}}}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ios|us|en|k1: transient", "ipad|us|en|k2: transient",
                                        "ios|us|en|k3: transient"}));
}

TEST_F(Collector, aSavedPageEndsTheStreak)
{
    // k3 succeeds between two pairs of failures, so the longest streak is two and all five entries
    // are tried.
    transport.setAnswer(failing({"k1", "k2", "k4", "k5"}));
    EXPECT_EQ(run(appStoreEntries(5)), (Report{1, 4, 0, {}}));
}

TEST_F(Collector, aPageThatCannotBeKeptNeitherFeedsNorEndsTheStreak)
{
    // A second connection drops the table beneath the open store, so pages are still fetched but
    // can't be saved.
    Connection file((folder / "universe.sqlite").string(), Connection::Mode::readWrite,
                    std::chrono::seconds{1});
    file.execute("DROP TABLE serp");
    transport.setAnswer(failing({"k1", "k3", "k4"}));
    const auto report = run(appStoreEntries(5));
    EXPECT_EQ(report.saved, 0);
    // k1, k3 and k4 make the streak of three, and k2 is the fourth failure. Had k2 fed the streak,
    // the run would have stopped at k3 with three failures; had it ended the streak, k5 would have
    // been tried too.
    EXPECT_EQ(report.failed, 4);
    EXPECT_EQ(report.stopped.at(Store::appStore), "3 failures in a row, the last: transient");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1].starts_with("ipad|us|en|k2: not kept, ")) << lines[1];
}

TEST_F(Collector, theNetworkGoneStopsTheFamilyWithoutCountingIt)
{
    auto entries = appStoreEntries(2);
    entries.push_back({Store::googlePlay, "us", "en", "clock"});
    entries.push_back({Store::googlePlay, "us", "en", "watch"});
    transport.setAnswer([](const HTTPRequest& request) -> std::optional<HTTPResponse> {
        if (request.host() == kGooglePlayWebHost)
            throw URLError(URLError::Case::notConnectedToInternet);
        return std::nullopt;
    });
    // The lost connection shows up as the reason for stopping, not as a failure or a logged line,
    // and the App Store entries are saved regardless.
    EXPECT_EQ(run(entries), (Report{2, 0, 0, {{Store::googlePlay, "offline"}}}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Collector, anAnswerForAnotherKeywordIsUnreadable)
{
    transport.setAnswer([](const HTTPRequest&) -> std::optional<HTTPResponse> {
        return HTTPResponse(200, {}, nativeAnswer("something else"));
    });
    const auto outcome = collector.search({Store::appStore, "us", "en", "clock"});
    const auto* failed = std::get_if<UniverseCollector::Outcome::Failed>(&outcome.value);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->why.starts_with("unreadable (")) << failed->why;
    EXPECT_EQ(collector.search({Store::mac, "us", "en", "clock"}),
              (UniverseCollector::Outcome{
                  UniverseCollector::Outcome::Failed{"the Mac App Store isn't collected"}}));
}

TEST_F(Collector, tellsProgressEveryHundredEntries)
{
    const auto report = run(appStoreEntries(250));
    EXPECT_EQ(report.saved, 250);
    // Without failures the log holds progress alone, and the end at 250 gets no line because it
    // isn't a multiple of 100.
    EXPECT_EQ(lines, (std::vector<std::string>{"App Store: 100 of 250", "App Store: 200 of 250"}));
}

} // namespace
} // namespace tallisk
