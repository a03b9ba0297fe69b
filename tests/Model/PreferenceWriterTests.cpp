#include "Work/PreferenceWriter.h"

#include "Model/Support/ThreadNotingPreferences.h"
#include "Platform/FilePreferences.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tallisk {
namespace {

// A choice reads back at once as made, and reaches the store later, on the writer's own thread,
// never the window's; the last of several writes to one key is the one kept.
TEST(PreferenceWriter, readsBackAtOnceAndStoresOffTheWindowsThreadInOrder)
{
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    PreferenceWriter writer(held);
    for (const char* layout : {"grid", "list", "grid"})
        writer.setString("keywords.layout", layout);
    writer.setBoolean("competitors.showAll", true);
    EXPECT_EQ(writer.string("keywords.layout"), "grid");
    EXPECT_EQ(writer.boolean("competitors.showAll"), true);

    writer.flush();
    EXPECT_EQ(store.string("keywords.layout"), "grid");
    EXPECT_EQ(store.boolean("competitors.showAll"), true);
    EXPECT_EQ(store.mainThreadWrites, 0);
    EXPECT_EQ(store.otherThreadWrites, 4);

    // Read again, the store gives a change another process made there.
    store.setString("keywords.layout", "list");
    writer.reread();
    writer.flush();
    EXPECT_EQ(writer.string("keywords.layout"), "list");
    writer.remove("keywords.layout");
    EXPECT_EQ(writer.string("keywords.layout"), std::nullopt);
}

TEST(PreferenceWriter, storesWhatIsStillQueuedWhenItGoes)
{
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    {
        PreferenceWriter writer(held);
        for (int i = 0; i < 50; ++i)
            writer.setString("sidebar.recent", std::to_string(i));
    }
    EXPECT_EQ(store.string("sidebar.recent"), "49");
    EXPECT_EQ(store.mainThreadWrites, 0);
}

// A store whose writes wait until the test lets them go, and which leaves word of what it held
// when it goes.
class GatedPreferences final : public Preferences {
public:
    struct Log {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        int writesBegun = 0;
        std::optional<Value> keptAtTheEnd;
        bool gone = false;
    };

    explicit GatedPreferences(std::shared_ptr<Log> log) : m_log(std::move(log)) {}
    ~GatedPreferences() override
    {
        const std::lock_guard lock(m_log->mutex);
        m_log->keptAtTheEnd = m_values;
        m_log->gone = true;
    }

    std::optional<Value> value(std::string_view key) const override
    {
        const std::lock_guard lock(m_log->mutex);
        if (const auto found = m_values.find(key); found != m_values.end()) return *found;
        return std::nullopt;
    }
    Value values() const override
    {
        const std::lock_guard lock(m_log->mutex);
        return m_values;
    }
    void modify(std::string_view key, const Change& change) override
    {
        std::unique_lock lock(m_log->mutex);
        m_log->writesBegun += 1;
        m_log->changed.notify_all();
        m_log->changed.wait(lock, [this] { return m_log->open; });
        const auto found = m_values.find(key);
        auto next = change(found == m_values.end() ? std::nullopt : std::optional(*found));
        if (next)
            m_values[std::string(key)] = std::move(*next);
        else
            m_values.erase(std::string(key));
    }

private:
    std::shared_ptr<Log> m_log;
    Value m_values = Value::object();
};

// Whoever made the store may let go of it while writes are still queued, or under way on the
// writer's thread: the writer shares the store, which stands until the last write is stored and
// the writer is gone.
TEST(PreferenceWriter, holdsItsStoreUntilItsLastWriteIsStored)
{
    const auto log = std::make_shared<GatedPreferences::Log>();
    auto store = std::make_shared<GatedPreferences>(log);
    const std::weak_ptr<GatedPreferences> watched = store;
    auto writer = std::make_unique<PreferenceWriter>(std::move(store));
    for (const char* recent : {"mine|Habits", "mine|Tides", "mine|Garden"})
        writer->setString("sidebar.recent", recent);
    {
        std::unique_lock lock(log->mutex);
        log->changed.wait(lock, [&] { return log->writesBegun > 0; });
        EXPECT_FALSE(log->gone);
        log->open = true;
        log->changed.notify_all();
    }
    EXPECT_FALSE(watched.expired());
    writer.reset();
    EXPECT_TRUE(watched.expired());
    const std::lock_guard lock(log->mutex);
    EXPECT_EQ(log->writesBegun, 3);
    EXPECT_EQ(log->keptAtTheEnd, Preferences::Value({{"sidebar.recent", "mine|Garden"}}));
}

// A write the store refuses is dropped: nothing is thrown at the window, and once it is dropped
// the key reads what the store kept.
TEST(PreferenceWriter, aRefusedWriteIsDroppedAndTheStoreKeepsItsValue)
{
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    store.setString("appearance", "dark");
    store.mainThreadWrites = 0;
    store.refuses = true;
    PreferenceWriter writer(held);
    EXPECT_NO_THROW(writer.setString("appearance", "light"));
    writer.flush();
    EXPECT_EQ(writer.string("appearance"), "dark");
    EXPECT_EQ(store.mainThreadWrites, 0);
}

// Once made, the writer answers every read from memory, the window's thread never touching the
// store; a fresh read of the store, on the writer's thread, brings other processes' changes in.
TEST(PreferenceWriter, answersFromMemoryAndRereadsTheStoreOnItsOwnThread)
{
    const auto held = std::make_shared<testing::ThreadNotingPreferences>();
    testing::ThreadNotingPreferences& store = *held;
    store.setString("appearance", "dark");
    store.setString("webhook.shown", "slack");
    PreferenceWriter writer(held);
    store.mainThreadReads = 0;
    writer.setString("appearance", "light");
    EXPECT_EQ(writer.string("appearance"), "light");
    EXPECT_EQ(writer.values(),
              Preferences::Value({{"appearance", "light"}, {"webhook.shown", "slack"}}));

    store.setString("webhook.shown", "discord");
    store.setString("switcher.recent", "mine|Habits");
    EXPECT_EQ(writer.string("webhook.shown"), "slack");
    writer.reread();
    writer.flush();
    EXPECT_EQ(writer.string("webhook.shown"), "discord");
    EXPECT_EQ(writer.string("switcher.recent"), "mine|Habits");
    EXPECT_EQ(writer.string("appearance"), "light");
    EXPECT_EQ(store.mainThreadReads, 0);
    EXPECT_GE(store.otherThreadReads, 1);
}

// Over the shared file, a change another process writes there reaches the writer's memory without
// being asked for, also when the file's folder is made only by the window's own first write.
TEST(PreferenceWriter, seesAnotherProcesssChangeToTheFile)
{
    const testing::TemporaryFolder folder;
    const auto file = folder / "config" / "preferences.json";
    FilePreferences otherProcess(file);
    PreferenceWriter writer(std::make_shared<FilePreferences>(file));
    const auto waitFor = [&](const std::function<bool()>& done) {
        const QDeadlineTimer deadline(std::chrono::seconds(20));
        while (!done() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            writer.flush();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    };
    writer.setString("switcher.recent", "mine|Habits");
    writer.flush();
    QCoreApplication::processEvents();
    otherProcess.setString("webhook.shown", "slack");
    EXPECT_TRUE(waitFor([&] { return writer.string("webhook.shown") == "slack"; }));
    otherProcess.remove("webhook.shown");
    EXPECT_TRUE(waitFor([&] { return !writer.string("webhook.shown"); }));
    EXPECT_EQ(writer.string("switcher.recent"), "mine|Habits");
}

} // namespace
} // namespace tallisk
