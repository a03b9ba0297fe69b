/*
 * Runs the health marks, small texts stored under string keys, against a version held in memory
 * and one laid over a preferences file. The parameterized fixture builds one of the two and hands
 * it out through the common interface, so the same expectations bind both. A separate test covers
 * what only the preferences version can meet, a key holding another type. A last one asks for the
 * free space of a folder.
 */
#include "Platform/HealthMarks.h"

#include "Platform/DiskSpace.h"
#include "Platform/FilePreferences.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// Both forms of the marks behave alike; the preferences form over a file in a fresh folder.
class Marks : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        // The parameter chooses the form: true for preferences, false for memory.
        if (GetParam()) {
            m_preferences = std::make_unique<FilePreferences>(m_folder / "preferences.json");
            m_marks = std::make_unique<PreferencesHealthMarks>(*m_preferences);
        } else {
            m_marks = std::make_unique<MemoryHealthMarks>();
        }
    }

    HealthMarks& marks() { return *m_marks; }

    // Members are destroyed in reverse order, so the marks go before the preferences they refer
    // to, and the preferences before the folder holding their file. Keep this order.
    testing::TemporaryFolder m_folder;
    std::unique_ptr<FilePreferences> m_preferences;
    std::unique_ptr<HealthMarks> m_marks;
};

TEST_P(Marks, setReadAndRemove)
{
    // Removing a mark that was never set is accepted and leaves it absent.
    marks().set(std::nullopt, "health.failureNotified");
    EXPECT_EQ(marks().string("health.failureNotified"), std::nullopt);
    marks().set("2026-03-05", "health.failureNotified");
    EXPECT_EQ(marks().string("health.failureNotified"), "2026-03-05");
    marks().set(std::nullopt, "health.failureNotified");
    EXPECT_EQ(marks().string("health.failureNotified"), std::nullopt);
}

TEST_P(Marks, modifySeesTheCurrentTextAndCanRemoveIt)
{
    marks().set("a", "health.failedDays");
    // The callback gets the stored "a" and returns "ab", which replaces it; returning nullopt, as
    // below, removes the mark.
    marks().modify("health.failedDays",
                   [](std::optional<std::string> current) { return current.value_or("") + "b"; });
    EXPECT_EQ(marks().string("health.failedDays"), "ab");
    marks().modify("health.failedDays",
                   [](const std::optional<std::string>&) { return std::nullopt; });
    EXPECT_EQ(marks().string("health.failedDays"), std::nullopt);
}

// The name generator makes a failure show "memory" or "preferences" instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Forms, Marks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "preferences" : "memory"; });

TEST(PreferencesHealthMarks, aValueOfAnotherTypeReadsAsAbsent)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    PreferencesHealthMarks marks(preferences);
    preferences.setBoolean("health.notifications", true);
    EXPECT_EQ(marks.string("health.notifications"), std::nullopt);
    // The starting text tells a callback that was never called from one called with nullopt.
    std::optional<std::string> seen = "not called";
    marks.modify("health.notifications", [&](std::optional<std::string> current) {
        seen = current;
        return std::optional<std::string>("allowed");
    });
    EXPECT_EQ(seen, std::nullopt);
    // The write replaces the boolean with a text, so the odd type does not block the key.
    EXPECT_EQ(preferences.string("health.notifications"), "allowed");
}

TEST(DiskSpace, answersForAFolderAndNotForAMissingOne)
{
    testing::TemporaryFolder folder;
    const auto available = DiskSpace::available(folder.path());
    ASSERT_TRUE(available.has_value());
    EXPECT_GT(*available, 0);
    // A missing folder gives nullopt, which a caller can tell from a full disk.
    EXPECT_EQ(DiskSpace::available(folder / "missing"), std::nullopt);
}

} // namespace
} // namespace tallisk
