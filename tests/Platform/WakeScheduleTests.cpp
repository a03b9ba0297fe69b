/*
 * Checks how a wake time follows from the agent's time, how a timer file is judged to be ours or
 * another's, and what install and remove do with the helper and the stored time. The
 * WakeScheduleTimes tests pass text and times straight to static functions. The others run a
 * WakeSchedule on a temporary preferences file, a timer file and a scripted helper. That helper
 * writes no files, so a timer exists only where a test writes one, and a successful install leaves
 * the timer file as it was.
 */
#include "Platform/WakeSchedule.h"

#include "Platform/FilePreferences.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Kind = WakeState::Kind;

// Stands in for the privileged helper: it records the arguments of each run and gives back a
// preset answer. An empty gone means that the helper is installed; the default answer counts as
// success, since install() then stores its time.
struct ScriptedHelper final : PrivilegedHelper {
    Result answer;
    std::optional<std::string> gone;
    std::vector<std::vector<std::string>> calls;
    Result run(const std::vector<std::string>& arguments) override
    {
        calls.push_back(arguments);
        return answer;
    }
    std::optional<std::string> missing() const override { return gone; }
};

std::string timerAt(std::string_view time)
{
    return "[Unit]\nDescription=Wake\n\n[Timer]\nOnCalendar=*-*-* " + std::string(time) +
           "\nWakeSystem=true\n";
}

class WakeScheduleTest : public ::testing::Test {
protected:
    void writeTimer(std::string_view time)
    {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the test goes on.
        std::ofstream(folder / "wake.timer") << timerAt(time);
    }

    // The order of these members matters: they are built from top to bottom, and wake takes
    // references to preferences and helper and a path inside folder. The folder also goes last.
    testing::TemporaryFolder folder;
    FilePreferences preferences{folder / "preferences.json"};
    ScriptedHelper helper;
    WakeSchedule wake{preferences, helper, folder / "wake.timer"};
};

TEST(WakeScheduleTimes, wakeAMinuteAfterTheAgentAcrossMidnight)
{
    EXPECT_EQ(WakeSchedule::wakeTime({9, 7}), (DailyTime{9, 8}));
    // A minute of 59 carries into the hour, and 23:59 carries past the end of the day to 00:00.
    EXPECT_EQ(WakeSchedule::wakeTime({9, 59}), (DailyTime{10, 0}));
    EXPECT_EQ(WakeSchedule::wakeTime({23, 59}), (DailyTime{0, 0}));
    EXPECT_EQ(WakeSchedule::installArguments({9, 7}), std::vector<std::string>{"09:08"});
}

// A timer is ours when its clock is the stored agent time plus one minute: 09:08 matches a stored
// 09:07, while a stored 10:00 would need 10:01. No timer text at all gives the default state, but
// text without a readable time still counts as another's timer. The seconds may be left out.
TEST(WakeScheduleTimes, stateIsOursOnlyForTheWakeOfTheStoredAgentTime)
{
    EXPECT_EQ(WakeSchedule::state(std::nullopt, DailyTime{9, 7}), WakeState{});
    EXPECT_EQ(WakeSchedule::state(timerAt("09:08:00"), DailyTime{9, 7}).kind, Kind::ours);
    EXPECT_EQ(WakeSchedule::state(timerAt("00:00"), DailyTime{23, 59}).kind, Kind::ours);
    // Another account's schedule, or nothing stored here: another's timer.
    EXPECT_EQ(WakeSchedule::state(timerAt("09:08:00"), DailyTime{10, 0}),
              (WakeState{Kind::other, "OnCalendar=*-*-* 09:08:00"}));
    EXPECT_EQ(WakeSchedule::state(timerAt("09:08:00"), std::nullopt).kind, Kind::other);
    EXPECT_EQ(WakeSchedule::state(std::string("garbage"), DailyTime{9, 7}).kind, Kind::other);
}

TEST(WakeScheduleTimes, aTimerClockOutsideTheDayIsNoTime)
{
    EXPECT_EQ(WakeSchedule::clock(timerAt("23:59:00")), (DailyTime{23, 59}));
    for (const char* time : {"24:00:00", "23:60", "-5:-1", "99999999:0"})
        EXPECT_EQ(WakeSchedule::clock(timerAt(time)), std::nullopt) << time;
}

// Moving needs three things together: a timer that is ours, a stored time, and a new time that
// differs from it. Each refusal below lacks one of them.
TEST(WakeScheduleTimes, needsMovingOnlyOursForAnotherTime)
{
    const WakeState ours{Kind::ours, {}};
    EXPECT_TRUE(WakeSchedule::needsMoving(ours, DailyTime{9, 7}, {10, 0}));
    EXPECT_FALSE(WakeSchedule::needsMoving(ours, DailyTime{9, 7}, {9, 7}));
    EXPECT_FALSE(WakeSchedule::needsMoving(ours, std::nullopt, {10, 0}));
    EXPECT_FALSE(WakeSchedule::needsMoving({}, DailyTime{9, 7}, {10, 0}));
    EXPECT_FALSE(WakeSchedule::needsMoving({Kind::other, "x"}, DailyTime{9, 7}, {10, 0}));
}

TEST_F(WakeScheduleTest, storedTimeReadsOnlyTwoNumbers)
{
    wake.store(DailyTime{9, 7});
    EXPECT_EQ(preferences.string("wake.schedule"), "09:07");
    EXPECT_EQ(wake.stored(), (DailyTime{9, 7}));
    // A time of day outside 00:00 to 23:59 is no time, however large its numbers.
    for (const char* text :
         {"9", "09:07:00", "nine:seven", "", "24:00", "23:60", "-5:-1", "99999999:0"}) {
        preferences.setString("wake.schedule", text);
        EXPECT_EQ(wake.stored(), std::nullopt) << text;
    }
    // A value of another type under the same key reads as no time instead of failing.
    preferences.setBoolean("wake.schedule", true);
    EXPECT_EQ(wake.stored(), std::nullopt);
    wake.store(std::nullopt);
    // Storing no time removes the key itself; an empty string would still be a value here.
    EXPECT_FALSE(preferences.value("wake.schedule"));
}

TEST_F(WakeScheduleTest, installAsksTheHelperThenRemembersTheAgentTime)
{
    wake.install({23, 59});
    // The two sides get different times: the helper is given the wake time 00:00, the preferences
    // keep the agent time 23:59.
    EXPECT_EQ(helper.calls, std::vector<std::vector<std::string>>{{"00:00"}});
    EXPECT_EQ(wake.stored(), (DailyTime{23, 59}));

    // Moving ours to a new agent time.
    writeTimer("00:00:00");
    // The timer's 00:00 is one minute after the stored 23:59, which makes it ours and lets the
    // next install replace it.
    EXPECT_EQ(wake.read().kind, Kind::ours);
    wake.install({10, 0});
    EXPECT_EQ(helper.calls.back(), std::vector<std::string>{"10:01"});
    EXPECT_EQ(wake.stored(), (DailyTime{10, 0}));
}

TEST_F(WakeScheduleTest, anotherTimerIsNeverReplaced)
{
    writeTimer("06:30:00");
    try {
        wake.install({9, 7});
        FAIL() << "installed over another timer";
    } catch (const WakeError& error) {
        EXPECT_EQ(error.errorCase(), WakeError::Case::taken);
        EXPECT_EQ(error.detail(), "OnCalendar=*-*-* 06:30:00");
    }
    // The refusal comes before the helper is run, so the user isn't asked to authorise a change
    // that can't be made.
    EXPECT_TRUE(helper.calls.empty());

    // Removing forgets the stored time and leaves the other timer alone.
    preferences.setString("wake.schedule", "09:07");
    wake.remove();
    EXPECT_TRUE(helper.calls.empty());
    EXPECT_EQ(wake.stored(), std::nullopt);
}

TEST_F(WakeScheduleTest, removeAsksTheHelperOnlyForOurs)
{
    wake.store(DailyTime{9, 7});
    wake.remove();
    // With no timer file there is nothing for the helper to switch off, yet the stored time is
    // still forgotten.
    EXPECT_TRUE(helper.calls.empty());
    EXPECT_EQ(wake.stored(), std::nullopt);

    wake.store(DailyTime{9, 7});
    writeTimer("09:08:00");
    wake.remove();
    // Now the timer at 09:08 belongs to the stored 09:07, so removal goes through the helper,
    // whose argument is "off".
    EXPECT_EQ(helper.calls, std::vector<std::vector<std::string>>{{"off"}});
    EXPECT_EQ(wake.stored(), std::nullopt);
}

TEST_F(WakeScheduleTest, aHelperNotInstalledIsNamedWithoutAPrompt)
{
    helper.gone = std::string(WakeSchedule::helperPath);
    try {
        wake.install({9, 7});
        FAIL() << "a missing helper was not reported";
    } catch (const WakeError& error) {
        EXPECT_EQ(error.errorCase(), WakeError::Case::helperMissing);
        EXPECT_EQ(error.detail(), "/usr/libexec/ranquill/ranquill-wake");
    }
    // The check with missing() comes before run(), and a failed install stores no time.
    EXPECT_TRUE(helper.calls.empty());
    EXPECT_EQ(wake.stored(), std::nullopt);
}

// One answer of the helper with the error it must become. Status 126 gives cancelled with no
// detail; the other statuses give refused, with the helper's output as detail once the white space
// around it is trimmed.
struct WakeScheduleFailureCase {
    const char* name;
    PrivilegedHelper::Result answer;
    WakeError::Case expected;
    std::string detail;
};

class WakeHelperFailure : public ::testing::TestWithParam<WakeScheduleFailureCase> {};

TEST_P(WakeHelperFailure, leavesTheStoredTimeAsItWas)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    ScriptedHelper helper;
    helper.answer = GetParam().answer;
    WakeSchedule wake(preferences, helper, folder / "wake.timer");
    wake.store(DailyTime{9, 7});
    // The timer must match the stored 09:07. Otherwise install would stop at taken and remove
    // would only forget the time, and neither would reach the failing helper.
    std::ofstream(folder / "wake.timer") << timerAt("09:08:00");

    // Install comes first and remove second, on the same objects, so the second attempt also
    // relies on the first having left the stored time alone.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            attempt == 0 ? wake.install({10, 0}) : wake.remove();
            FAIL() << "the helper's failure was not thrown";
        } catch (const WakeError& error) {
            EXPECT_EQ(error.errorCase(), GetParam().expected);
            EXPECT_EQ(error.detail(), GetParam().detail);
        }
        // The preference changes only after the helper has succeeded; otherwise a timer still in
        // place at 09:08 would no longer be recognised as ours.
        EXPECT_EQ(wake.stored(), (DailyTime{9, 7}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WakeHelperFailure,
    ::testing::Values(
        WakeScheduleFailureCase{
            "dismissed",
            {126, "Error executing command as another user: Request dismissed\n"},
            WakeError::Case::cancelled,
            ""},
        WakeScheduleFailureCase{
            "notAuthorized",
            {127, "Error executing command as another user: Not authorized\n\n"},
            WakeError::Case::refused,
            "Error executing command as another user: Not authorized"},
        WakeScheduleFailureCase{"helperFailed",
                                {1, "  Failed to enable unit\n"},
                                WakeError::Case::refused,
                                "Failed to enable unit"},
        WakeScheduleFailureCase{"noPkexec",
                                {-1, "No such file or directory"},
                                WakeError::Case::refused,
                                "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
