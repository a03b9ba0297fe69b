/*
 * Runs one category reading through the screen's own buttons: start, stop in the middle, continue,
 * and finish for the day. A loopback server answers the chart feeds, while searches go to an
 * in-process store that holds its callers on a condition variable. The test thread clicks and
 * spins the event loop while a worker sits inside the search, so the two share the store's count
 * and release flag under one mutex. The order matters: wait for a search to begin, stop, release,
 * then wait for the reading to finish.
 */
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "NicheScreen/NicheControls.h"
#include "NicheScreen/NicheRunLines.h"
#include "Pages/Niche/NicheModel.h"
#include "Agent/Runtime.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Language.h"
#include "Theme/QtText.h"

#include "Model/Support/ModelDataFolder.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include <qcoro/qcorotask.h>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;

// A top-chart feed in its real shape, listing these apps in order.
std::string flowChartFeed(const std::vector<std::pair<std::string, std::string>>& apps)
{
    std::string entries;
    for (const auto& app : apps) {
        const std::string& id = app.first;
        if (!entries.empty()) entries += ",";
        // Only the name is escaped. The id goes in raw, three times, so it must hold nothing that
        // JSON would need escaped, such as a quote.
        entries += R"({"im:name":{"label":)" + testing::jsonString(app.second) +
                   R"(},"id":{"label":"https://apps.apple.com/us/app/x/id)" + id +
                   R"(?uo=2","attributes":{"im:id":")" + id +
                   R"(","im:bundleId":"com.example.x"}},"im:artist":{"label":"Maker )" + id +
                   R"("}})";
    }
    return R"({"feed":{"author":{"name":{"label":"iTunes Store"}},"entry":[)" + entries + "]}}";
}

// Answers every search with ten weak apps; the first search waits until the test lets it go, or
// the reading is stopped, so the test can stop the reading in the middle.
class HeldStore final : public SearchService {
public:
    SearchResult search(std::string_view, const Market&, const FetchScope& scope) override
    {
        // A unique_lock, because the wait below has to let go of the mutex while it sleeps;
        // otherwise searches() and release() would block.
        std::unique_lock lock(m_mutex);
        ++m_searches;
        m_changed.notify_all();
        // Returns when release() has set the flag or a stop is requested. Which of the two
        // happened is not looked at, so a stopped search still hands back a full page.
        m_changed.wait(lock, scope.stop, [this] { return m_released; });
        SearchPage page;
        // Ids run from 500 to 509, apart from the chart's 1 to 3, so no result is also a chart
        // app.
        for (int at = 0; at < 10; ++at) {
            const std::string id = std::to_string(500 + at);
            page.ids.push_back(id);
            page.top.push_back({id, "Result " + id, std::nullopt});
            page.faces[id] = AppFace{"https://example.com/" + id + ".png", 4.5, 20};
        }
        return SearchResult::page(page, std::nullopt, std::nullopt);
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
        return std::vector<std::string>{"sleep sounds", "white noise"};
    }

    int searches()
    {
        // The count is raised on the worker's thread, so even this plain read needs the lock.
        const std::lock_guard lock(m_mutex);
        return m_searches;
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    // The _any kind, since std::condition_variable has no wait that takes a stop token.
    std::condition_variable_any m_changed;
    int m_searches = 0;
    // Never goes back to false: after one release, later searches pass the wait at once, which the
    // continued reading needs.
    bool m_released = false;
};

// Spins the event loop until `done` holds or 10 seconds pass.
template <typename Done> bool spinUntil(Done done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass handles pending events for at most 10 milliseconds, then asks again, so queued
    // model updates reach the controls while the test waits.
    while (!done() && std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

TEST(NicheReadingFlow, readsStopsAndContinuesTheSameDayThenRestsUntilTomorrow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    // Both charts list the same three apps, under the genre 6013 that the test chooses below.
    for (const char* feed : {"topfreeapplications", "toppaidapplications"})
        data->server().on(
            "GET", "*", "/us/rss/" + std::string(feed) + "/limit=200/genre=6013/json",
            Answer::text(flowChartFeed(
                {{"1", "Sleep Sounds"}, {"2", "Sleep Sounds Pro"}, {"3", "White Noise Box"}})));
    // The reading's worker keeps the store with the data folder: when an assertion ends the test
    // early, the model's end stops the held search, and the worker ends with the store still there.
    const auto held = std::make_shared<HeldStore>();
    HeldStore& store = *held;
    NicheModel::Services services;
    services.db = &data->db();
    services.fetcher = &data->core().fetcher();
    services.search = held.get();
    services.sleeper = &data->core().sleeper();
    services.today = [] { return testing::ModelDataFolder::today(); };
    services.now = [] { return std::chrono::system_clock::now(); };
    // The services above hold raw pointers into these two objects; this pair shares their
    // ownership, so they last as long as the services do.
    services.keep = std::make_shared<
        std::pair<std::shared_ptr<testing::ModelDataFolder>, std::shared_ptr<HeldStore>>>(data,
                                                                                          held);
    NicheModel model(std::move(services), "us");
    QCoro::waitFor(model.load());
    NicheControls controls(model, [] {});

    QCoro::waitFor(model.choose(6013));
    ASSERT_TRUE(controls.readButton().isEnabled());
    controls.readButton().click();
    // Once the count is above 0, the worker has entered the search and cannot leave it before a
    // stop or the release, so the click below lands in mid-reading.
    ASSERT_TRUE(spinUntil([&] { return store.searches() > 0; }));
    ASSERT_NE(controls.progressLine(), nullptr);
    controls.progressLine()->stopButton().click();
    // Comes after the stop: released earlier, the reading could run to its end before the click.
    store.release();
    QCoro::waitFor(model.finished());

    EXPECT_EQ(controls.readButton().text(), "Continue");
    EXPECT_TRUE(controls.readButton().isEnabled());
    ASSERT_NE(controls.endingLine(), nullptr);
    EXPECT_TRUE(controls.endingLine()->line().text.starts_with("Stopped after "));

    // The same button now takes up the stopped reading. When that ends, the button is disabled,
    // the stopped line is gone and the time of the reading shows instead.
    controls.readButton().click();
    QCoro::waitFor(model.finished());
    EXPECT_EQ(controls.readButton().text(), "Read the Category");
    EXPECT_FALSE(controls.readButton().isEnabled());
    EXPECT_EQ(controls.readButton().toolTip(),
              plainToolTip("Read today: one reading a day for each country and category."));
    EXPECT_EQ(controls.endingLine(), nullptr);
    ASSERT_TRUE(controls.lastReading().has_value());
    EXPECT_TRUE(controls.lastReading()->startsWith("Read today at "));
}

} // namespace
} // namespace tallisk
