#include "Work/PreferenceWriter.h"

#include "Model/Support/ThreadNotingPreferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

    // Once stored, a read goes to the store, and sees a change another process made there.
    store.setString("keywords.layout", "list");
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

} // namespace
} // namespace tallisk
