#include "Niches/NicheFinder.h"

#include "Records/HostDayState.h"
#include "Storage/DatabaseCircuitStore.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using NicheFinder::Ending;
using NicheFinder::Phase;
using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;

// Handed to the finder as today. Using the same day for several runs is what lets a later one
// continue the earlier one.
constexpr Day kNicheToday{2026, 3, 2};

// A top-chart feed in its real shape, listing these apps in order.
std::string chartFeed(const std::vector<std::pair<std::string, std::string>>& apps)
{
    std::string entries;
    for (const auto& [id, name] : apps) {
        if (!entries.empty()) entries += ",";
        // The name goes through jsonString so that quotes in it can't break the feed; the id is
        // inserted as it is and must be plain text. The maker is derived from the id, so different
        // apps have different developers and a word in two names isn't taken for one developer's
        // brand.
        entries += R"({"im:name":{"label":)" + testing::jsonString(name) +
                   R"(},"id":{"label":"https://apps.apple.com/us/app/x/id)" + id +
                   R"(?uo=2","attributes":{"im:id":")" + id +
                   R"(","im:bundleId":"com.example.x"}},"im:artist":{"label":"Maker )" + id +
                   R"("}})";
    }
    return R"({"feed":{"author":{"name":{"label":"iTunes Store"}},"entry":[)" + entries + "]}}";
}

std::string chartPath(std::string_view feed)
{
    // Country and genre are written out here and must match the fixture's niche, "us" and 6013, or
    // the server has no answer for the requested path.
    return "/us/rss/" + std::string(feed) + "/limit=200/genre=6013/json";
}

// A search page of ten apps with these rating counts.
SearchPage pageWithRatings(const std::vector<std::int64_t>& counts)
{
    SearchPage page;
    for (const auto count : counts) {
        // The id is built from the size before the push, giving r0, r1 and so on. The same id then
        // links the entries in ids, top and faces.
        const std::string id = "r" + std::to_string(page.ids.size());
        page.ids.push_back(id);
        page.top.push_back({id, "Result " + id, std::nullopt});
        page.faces[id] = AppFace{"https://example.com/" + id + ".png", 4.5, count};
    }
    return page;
}

// Searches answered in call order from a script (a page of weak apps where it has none); every
// suggestion list is the same few phrases.
class NicheStore final : public SearchService {
public:
    // One entry is used up per search. An empty entry means "answer this call with the default
    // page", which lets a script place a success between failures.
    std::deque<std::optional<SearchResult>> byCall;
    std::vector<std::string> searched;
    std::function<void()> onSearch;

    SearchResult search(std::string_view term, const Market&, const FetchScope&) override
    {
        searched.emplace_back(term);
        // Called after the term is recorded and before the answer is returned, so a callback sees
        // the current search in the count and acts while it is still in flight.
        if (onSearch) onSearch();
        std::optional<SearchResult> answer;
        if (!byCall.empty()) {
            answer = byCall.front();
            byCall.pop_front();
        }
        if (answer) return *answer;
        return SearchResult::page(pageWithRatings({5, 8, 12, 40, 60, 70, 80, 90, 95, 99}),
                                  std::nullopt, std::nullopt);
    }
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view, std::string_view, const FetchScope&) override
    {
        return std::nullopt;
    }
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>&,
                                                    std::string_view, const FetchScope&) override
    {
        return {};
    }
    std::optional<std::vector<std::string>> suggestions(std::string_view, const Market&,
                                                        const FetchScope&) override
    {
        return std::vector<std::string>{"sleep sounds", "sleep", "sounds", "white noise"};
    }
};

class NicheReading : public ::testing::Test {
protected:
    // The order of these members matters: transport is built on server, and road on transport and
    // clock, so each must be declared after what it refers to.
    FakeSleeper clock;
    LoopbackServer server;
    LoopbackTransport transport{server};
    testing::FetchRoad road{transport, clock};
    TalliskDatabase db = TalliskDatabase::inMemory();
    NicheStore store;
    std::vector<NicheFinder::Progress> progress;
    NicheFinder::Niche niche = *NicheFinder::niche(Store::appStore, "us", 6013);

    void serveCharts()
    {
        // Four chart entries but three apps, since app 2 is in both charts. "Sleep Sounds" is
        // shared by two names with different makers, which makes it a candidate phrase.
        server.on("GET", "*", chartPath("topfreeapplications"),
                  Answer::text(chartFeed({{"1", "Sleep Sounds"}, {"2", "Sleep Sounds Pro"}})));
        server.on("GET", "*", chartPath("toppaidapplications"),
                  Answer::text(chartFeed({{"2", "Sleep Sounds Pro"}, {"3", "White Noise Box"}})));
    }
    Ending run(std::stop_token stop = {})
    {
        // The one fake clock is both the sleeper and the source of the current time. Progress
        // reports are appended and not cleared between runs, so front() is the first report of the
        // first run.
        const NicheFinder::Finder finder(db, road.fetcher, store, clock,
                                         [this] { return clock.now(); });
        return finder.run(
            niche, kNicheToday, [this](const NicheFinder::Progress& p) { progress.push_back(p); },
            std::move(stop));
    }
    std::vector<std::string> paths() const
    {
        // Targets in the order the server received them. Searches go to the scripted store
        // instead, so only chart requests can be seen here.
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(request.target);
        return out;
    }
};

TEST_F(NicheReading, readsBothChartsApartThenSearchesEachPhraseOnceAndScoresIt)
{
    serveCharts();
    EXPECT_EQ(run(), Ending::finished);

    EXPECT_EQ(paths(), (std::vector<std::string>{chartPath("topfreeapplications"),
                                                 chartPath("toppaidapplications")}));
    const auto gaps = clock.sleeps();
    // Looks for the gap anywhere in the list, because other waits may be recorded beside it.
    EXPECT_NE(std::find(gaps.begin(), gaps.end(), FakeSleeper::Seconds(2.5)), gaps.end())
        << "the paid chart waits 2.5 s after the free one";

    const auto result = NicheFinder::latest(db, niche);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->run.apps, 3) << "an app in both charts counts once";
    EXPECT_TRUE(result->run.finished());
    // In a finished run the number of searched phrases has reached the number chosen.
    EXPECT_EQ(result->run.searched, result->run.phrases);
    EXPECT_GT(result->run.scored, 0);
    std::vector<std::string> terms;
    for (const auto& phrase : result->phrases)
        terms.push_back(phrase.term);
    EXPECT_EQ(store.searched.size(), terms.size()) << "each phrase searched once";
    EXPECT_EQ(progress.front(), (NicheFinder::Progress{Phase::readingCharts, 0, 2}));
}

TEST_F(NicheReading, aStoppedReadingGoesOnTheSameDayUnderTheSameRun)
{
    serveCharts();
    std::stop_source stop;
    store.onSearch = [&] {
        // The stop is requested from inside the second search. That search still returns its page
        // and is saved, so the run ends with 2 phrases searched, not 1.
        if (store.searched.size() == 2) stop.request_stop();
    };
    EXPECT_EQ(run(stop.get_token()), Ending::stopped);
    const auto first = NicheFinder::latest(db, niche);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->run.end, NicheFinder::Run::End::stopped);
    EXPECT_EQ(first->run.searched, 2) << "the search in flight is kept";

    store.onSearch = nullptr;
    // The store's list of searches grows over both runs, so the second run's share is the
    // difference from this count.
    const auto before = store.searched.size();
    EXPECT_EQ(run(), Ending::finished);
    const auto second = NicheFinder::latest(db, niche);
    // The same run id shows that the second call continued the stored run instead of adding
    // another.
    EXPECT_EQ(second->run.id, first->run.id);
    EXPECT_EQ(store.searched.size() - before, static_cast<std::size_t>(first->run.phrases - 2))
        << "only the phrases not searched yet";
    EXPECT_EQ(paths().size(), 2u) << "the charts are not read again";

    EXPECT_EQ(run(), Ending::finished) << "a finished reading of the day is final";
    EXPECT_EQ(NicheFinder::latest(db, niche)->run.id, first->run.id);
}

TEST_F(NicheReading, aThirdFailedSearchInARowEndsItUnanswered)
{
    serveCharts();
    const auto failed = SearchResult::failed(FailureReason::transient);
    // The failures count 1, then the empty entry succeeds and sets the count back to 0, then 1, 2,
    // 3 ends the run at the fifth search. Without the reset the third failure would already come
    // at the fourth.
    store.byCall = {failed, std::nullopt, failed, failed, failed};
    EXPECT_EQ(run(), Ending::unanswered);
    EXPECT_EQ(store.searched.size(), 5u) << "a success in between starts the count again";
    const auto result = NicheFinder::latest(db, niche);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->run.end, NicheFinder::Run::End::unanswered);
    EXPECT_EQ(result->run.searched, 1) << "failed searches leave their phrases unsearched";
}

TEST_F(NicheReading, theStoreAskingToSlowDownBlocksTheDay)
{
    serveCharts();
    // One blocked answer ends the run at once, whereas transient failures are tolerated until
    // three come in a row.
    store.byCall = {SearchResult::failed(FailureReason::blocked)};
    EXPECT_EQ(run(), Ending::blocked);
    EXPECT_EQ(NicheFinder::latest(db, niche)->run.end, NicheFinder::Run::End::blocked);

    // Once a circuit of the niche has opened today, nothing starts, not even a run row.
    TalliskDatabase fresh = TalliskDatabase::inMemory();
    HostDayState opened;
    opened.openings = 1;
    // The opening is stored under the search host and the day passed to run() below. Both have to
    // match, because the finder looks the state up before it starts anything.
    DatabaseCircuitStore(fresh).save(std::string(kAppStoreSearchHost), kNicheToday, opened);
    const NicheFinder::Finder finder(fresh, road.fetcher, store, clock,
                                     [this] { return clock.now(); });
    EXPECT_EQ(finder.run(niche, kNicheToday, [](const NicheFinder::Progress&) {}), Ending::blocked);
    EXPECT_TRUE(fresh.nicheRuns(10).empty());
}

TEST_F(NicheReading, aBlockedFreeChartEndsTheReadingBeforeThePaidOne)
{
    // Only the free chart is given an answer; the path check below shows that the paid one isn't
    // requested after the 429.
    server.on("GET", "*", chartPath("topfreeapplications"), Answer::withStatus(429));
    EXPECT_EQ(run(), Ending::blocked);
    EXPECT_EQ(paths(), std::vector<std::string>{chartPath("topfreeapplications")});
    // The run is stored even though it was blocked, but its app count stays empty: 0 would claim
    // that a chart had been read and held nothing.
    EXPECT_EQ(NicheFinder::latest(db, niche)->run.apps, std::nullopt);
}

TEST(NicheOfACountry, onlyTheIPhoneAndIPadAppStoreWithAStoreFront)
{
    EXPECT_TRUE(NicheFinder::niche(Store::iPad, "fr", 6014));
    // A niche needs a supported store and a known country together. Each of these three lines
    // breaks one of the two, and the result is empty rather than a niche that couldn't be read.
    EXPECT_FALSE(NicheFinder::niche(Store::mac, "us", 6014));
    EXPECT_FALSE(NicheFinder::niche(Store::googlePlay, "us", 6014));
    EXPECT_FALSE(NicheFinder::niche(Store::appStore, "zz", 6014));
    EXPECT_EQ(NicheFinder::categories().size(), 45u);
    // Checking an entry by its index pins the order of the list as well as the pair itself.
    EXPECT_EQ(NicheFinder::categories()[15], (NicheFinder::Category{7001, 6014}));
}

} // namespace
} // namespace tallisk
