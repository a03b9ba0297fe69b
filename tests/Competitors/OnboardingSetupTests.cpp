/*
 * Checks the searches of the first run: how they are spread over one lane per store, how they are
 * ended early, and how an answer is read as the user's own place. One call blocks until its lanes
 * are done, while the other form runs in the background and reports its end through a callback. A
 * lane ends when the answer callback returns false, and a stop request ends the run. The cases use
 * a scripted search service, and in one case the live one against a loopback server.
 */
#include "Competitors/OnboardingSetup.h"

#include "Keeping/RawArchive.h"
#include "Records/Calendar.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

namespace tallisk {
namespace {

CompetitorSearch setupSearch(std::string keyword, Store store, std::string_view country = "us")
{
    return CompetitorSearch{std::move(keyword), Market::on(store, country, "en")};
}

// What the callback was given, from any lane.
struct SetupAnswers {
    // Lanes may call in at the same time, so adding needs the lock. The cases read the keys
    // without it, after the run has ended.
    std::mutex mutex;
    std::vector<std::string> keys;

    void take(const CompetitorSearch& search)
    {
        const std::scoped_lock lock(mutex);
        keys.push_back(search.key());
    }
};

TEST(FirstRunSearches, oneLanePerStoreAndAFalseAnswerEndsOnlyItsStore)
{
    testing::RunKit kit;
    const std::vector searches{
        setupSearch("a", Store::appStore), setupSearch("x", Store::googlePlay),
        setupSearch("b", Store::appStore), setupSearch("y", Store::googlePlay),
        setupSearch("c", Store::appStore), setupSearch("z", Store::googlePlay)};
    SetupAnswers answers;
    OnboardingSetup::discover(searches, kit.search,
                              [&](const CompetitorSearch& search, const SearchResult&) {
                                  answers.take(search);
                                  // False after the first App Store answer: a is sent, b and c are
                                  // not, and the other lane still sends its three, so four
                                  // searches in all.
                                  return search.market.store != Store::appStore;
                              });

    std::vector<std::string> sent;
    for (const auto& call : kit.search.calls()) {
        EXPECT_NE(call.store, Store::iPad);
        EXPECT_NE(call.store, Store::mac);
        sent.push_back(std::string(rawValue(call.store)) + ":" + call.term);
    }
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::string>{"android:x", "android:y", "android:z", "ios:a"}));
    EXPECT_EQ(answers.keys.size(), 4U);

    // Nothing to search: back at once, the callback never called.
    OnboardingSetup::discover({}, kit.search, [](const auto&, const auto&) -> bool {
        ADD_FAILURE() << "called without searches";
        return true;
    });
}

TEST(FirstRunSearches, stopHalfWayOnTheLoopbackStoreSendsNoFurtherSearch)
{
    testing::RunKit kit;
    testing::LoopbackServer server;
    const std::vector<std::string> keywords{"notes", "todo", "memo", "list"};
    for (const auto& keyword : keywords) {
        server.on("GET", "search.itunes.apple.com", testing::nativeSearchTarget(keyword),
                  testing::LoopbackServer::Answer::text(
                      testing::nativeSearchAnswer(keyword, {"11", "123", "22"})));
    }
    testing::LoopbackTransport transport(server);
    testing::FetchRoad road(transport, kit.clock);
    RawArchive archive(kit.folder / "raw");
    LiveSearchService search(road.fetcher, archive,
                             [&] { return Day::of(kit.clock.now(), Calendar::utc()); });

    std::vector<CompetitorSearch> searches;
    for (const auto& keyword : keywords)
        searches.push_back(setupSearch(keyword, Store::appStore));
    std::stop_source stop;
    // No lock is needed: all searches are for one store, so its single lane calls back one at a
    // time.
    std::vector<std::optional<YourPlace>> places;
    OnboardingSetup::discover(
        searches, search,
        [&](const CompetitorSearch&, const SearchResult& result) {
            places.push_back(OnboardingSetup::place({"123"}, result));
            // The callback still returns true, so it is the stop request that ends the run, after
            // 2 of 4 searches; the answer in hand is kept.
            if (places.size() == 2) stop.request_stop();
            return true;
        },
        stop.get_token());

    EXPECT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(places,
              (std::vector<std::optional<YourPlace>>{YourPlace::ranked(2), YourPlace::ranked(2)}));
}

TEST(FirstRunSearches, aRunningDiscoveryStopsWithoutTheCallerWaiting)
{
    testing::RunKit kit;
    // Every search hangs until it is told to stop, as a slow store would.
    kit.search.setOnSearch([](const auto&, std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any woken;
        std::unique_lock lock(mutex);
        // The predicate stays false, so nothing but the stop request ends this wait.
        woken.wait(lock, stop, [] { return false; });
    });
    SetupAnswers answers;
    std::promise<void> finished;
    // Declared after the answers and the promise its callbacks use, so it is destroyed before
    // them. The end must be reported once, as setting the promise twice would throw.
    OnboardingSetup::Discovery discovery(
        {setupSearch("a", Store::appStore), setupSearch("b", Store::appStore),
         setupSearch("x", Store::googlePlay)},
        kit.search,
        [&](const CompetitorSearch& search, const SearchResult&) {
            answers.take(search);
            return true;
        },
        [&] { finished.set_value(); });

    auto done = finished.get_future();
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    discovery.stop();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The searches already sent are handed on; none follows them.
    std::sort(answers.keys.begin(), answers.keys.end());
    EXPECT_EQ(answers.keys, (std::vector<std::string>{"android:us:x", "ios:us:a"}));
    // b waits behind a in the same lane, so the two lanes have sent one search each when the stop
    // comes.
    EXPECT_EQ(kit.search.calls().size(), 2U);
}

TEST(FirstRunSearches, placeOfTheUsersApp)
{
    const auto page =
        SearchResult::page(testing::pageOf({"x", "y", "z"}), std::nullopt, std::nullopt);
    EXPECT_EQ(OnboardingSetup::place({"z"}, page), YourPlace::ranked(3));
    // An absent app carries the number of places looked through, here 3.
    EXPECT_EQ(OnboardingSetup::place({"w"}, page), YourPlace::absent(3));
    // A search that gave no page says nothing of the place, so the result is empty and not absent.
    EXPECT_EQ(OnboardingSetup::place({"z"}, SearchResult::failed(FailureReason::blocked)),
              std::nullopt);
    EXPECT_EQ(OnboardingSetup::place({"z"}, SearchResult::offline()), std::nullopt);
    // z stands first on this page, yet the correction wins: the store answered for another term.
    auto corrected = testing::pageOf({"z"});
    corrected.spellCorrection = "notes";
    EXPECT_EQ(
        OnboardingSetup::place({"z"}, SearchResult::page(corrected, std::nullopt, std::nullopt)),
        YourPlace::corrected("notes"));
}

} // namespace
} // namespace tallisk
