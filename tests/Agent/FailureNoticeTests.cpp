/*
 * Checks how a failed measurement is told to the user and remembered. Posting a failure writes its
 * reason under the day and sends a notification unless that day was already told, and both facts
 * live in a store of string marks, here in memory. The stored failed days and the notification
 * permission are also read back from damaged or unexpected marks.
 */
#include "Agent/FailureNotice.h"

#include "Platform/FailedDays.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "Support/RecordingSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

const Day kFailureNoticeDay{2026, 3, 2};

TEST(FailureNotice, tellsTheUserOnceADayAndKeepsTheLatestReason)
{
    MemoryHealthMarks marks;
    testing::RecordingSink sink;
    FailureNotice notice(marks);
    notice.post("the disk is full", kFailureNoticeDay, sink);
    // The second failure of a day sends nothing, but its reason replaces the first one stored for
    // that day.
    notice.post("the disk is read-only", kFailureNoticeDay, sink);
    ASSERT_EQ(sink.posted.size(), 1u);
    EXPECT_EQ(sink.posted[0].title, "Ranquill");
    EXPECT_EQ(sink.posted[0].body,
              "Measuring failed: the disk is full. Ranquill tries again within 2 hours.");
    EXPECT_EQ(marks.string("health.failureNotified"), "2026-03-02");
    EXPECT_EQ(FailedDays::read(marks).at("2026-03-02"), "the disk is read-only");

    notice.post("the disk is full", kFailureNoticeDay.adding(1), sink);
    EXPECT_EQ(sink.posted.size(), 2u);
}

TEST(FailureNotice, aNoteNotDeliveredLeavesTheDayToTellAgain)
{
    MemoryHealthMarks marks;
    // An earlier day is already marked as told, so the test can see whether a failed delivery
    // moves the mark.
    marks.set("2026-03-01", "health.failureNotified");
    testing::RecordingSink sink;
    sink.answer = false;
    FailureNotice notice(marks);
    notice.post("the disk is full", kFailureNoticeDay, sink);
    EXPECT_EQ(marks.string("health.failureNotified"), "2026-03-01");
    sink.answer = true;
    notice.post("the disk is full", kFailureNoticeDay, sink);
    // The sink records the refused note as well, hence two. The day is marked only after the
    // second was accepted.
    EXPECT_EQ(sink.posted.size(), 2u);
    EXPECT_EQ(marks.string("health.failureNotified"), "2026-03-02");
}

TEST(FailedDays, keepNinetyDaysOfDayKeysOnly)
{
    MemoryHealthMarks marks;
    // Noting 2 March drops what is more than 90 days old: 2 December is exactly 90 days back and
    // stays, 1 December is 91 and goes. A later day is kept, and a key that isn't a day is
    // removed.
    marks.set(R"({"2025-12-01":"old","2025-12-02":"kept","someday":"x","2026-04-01":"later"})",
              "health.failedDays");
    FailedDays::note(kFailureNoticeDay, "why", marks);
    const auto days = FailedDays::read(marks);
    EXPECT_EQ(days, (std::map<std::string, std::string>{
                        {"2025-12-02", "kept"}, {"2026-03-02", "why"}, {"2026-04-01", "later"}}));

    // Text that can't be parsed reads as no failed days, not as an error.
    marks.set("not json", "health.failedDays");
    EXPECT_TRUE(FailedDays::read(marks).empty());
}

TEST(NotificationPermissions, readsOnlyExactRawValuesAndWritesOnlyChanges)
{
    MemoryHealthMarks marks;
    EXPECT_EQ(NotificationPermissions::read(marks), std::nullopt);
    // The match is case-sensitive, so the capital letter makes this the same as no value.
    marks.set("Allowed", "health.notifications");
    EXPECT_EQ(NotificationPermissions::read(marks), std::nullopt);
    NotificationPermissions::record(NotificationPermission::denied, marks);
    EXPECT_EQ(NotificationPermissions::read(marks), NotificationPermission::denied);
    EXPECT_EQ(NotificationPermissions::advice(NotificationPermission::allowed), std::nullopt);
    EXPECT_TRUE(NotificationPermissions::advice(NotificationPermission::notAsked));
}

} // namespace
} // namespace tallisk
