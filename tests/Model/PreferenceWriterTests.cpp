#include "Work/PreferenceWriter.h"

#include "Model/Support/ThreadNotingPreferences.h"
#include "Platform/FilePreferences.h"
#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tallisk {
namespace {

// A choice reads back at once as made, and reaches the store later, on the writer's own thread,
// never the window's; the last of several writes to one key is the one kept.
TEST(PreferenceWriter, readsBackAtOnceAndStoresOffTheWindowsThreadInOrder)
{
    testing::ThreadNotingPreferences store;
    PreferenceWriter writer(store);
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
    testing::ThreadNotingPreferences store;
    {
        PreferenceWriter writer(store);
        for (int i = 0; i < 50; ++i)
            writer.setString("sidebar.recent", std::to_string(i));
    }
    EXPECT_EQ(store.string("sidebar.recent"), "49");
    EXPECT_EQ(store.mainThreadWrites, 0);
}

// A write the store refuses is dropped: nothing is thrown at the window, and once it is dropped
// the key reads what the store kept.
TEST(PreferenceWriter, aRefusedWriteIsDroppedAndTheStoreKeepsItsValue)
{
    testing::ThreadNotingPreferences store;
    store.setString("appearance", "dark");
    store.mainThreadWrites = 0;
    store.refuses = true;
    PreferenceWriter writer(store);
    EXPECT_NO_THROW(writer.setString("appearance", "light"));
    writer.flush();
    EXPECT_EQ(writer.string("appearance"), "dark");
    EXPECT_EQ(store.mainThreadWrites, 0);
}

// Once made, the writer answers every read from memory, the window's thread never touching the
// store; a fresh read of the store, on the writer's thread, brings other processes' changes in.
TEST(PreferenceWriter, answersFromMemoryAndRereadsTheStoreOnItsOwnThread)
{
    testing::ThreadNotingPreferences store;
    store.setString("appearance", "dark");
    store.setString("webhook.shown", "slack");
    PreferenceWriter writer(store);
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
    FilePreferences store(file);
    FilePreferences otherProcess(file);
    PreferenceWriter writer(store);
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
