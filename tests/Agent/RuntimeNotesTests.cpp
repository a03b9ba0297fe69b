#include "Agent/Runtime.h"

#include "AlertDelivery/AlertChoices.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "Records/Alert.h"

#include "Support/FakeSleeper.h"
#include "Support/LogCapture.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RecordingSink.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tallisk {
namespace {

const Day kNotesRuntimeToday{2026, 3, 2};

// The daily job tells the urgent alerts through the sink of the process that runs it, and reads
// the user's topic switches at each delivery.
TEST(RuntimeNotes, theDailyJobTellsUrgentAlertsThroughItsSinkAndHonoursTheSwitches)
{
    testing::TemporaryFolder folder;
    testing::FakeSleeper clock;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    MemoryHealthMarks marks;
    AlertChoices choices;
    choices.set(AlertTopic::storeProblems, false);
    choices.save(marks);
    Runtime runtime(
        DataPaths{folder / "data", folder / "logs"}, Calendar::utc(),
        TalliskDatabase::backgroundBusyTimeout, clock, transport,
        [](std::stop_token) { return true; }, marks);
    const auto raise = [&](AlertKind kind, const char* message) {
        runtime.db().raise(
            Alert{std::nullopt, kNotesRuntimeToday, kind, "subject", message, clock.now(), false});
    };
    raise(AlertKind::appNotFound, "Notes isn't found on the App Store any more.");
    raise(AlertKind::hostBlocked, "The App Store blocked the searches.");
    testing::RecordingSink sink;
    auto job = runtime.agentJob(sink);

    job.run(RunTrigger::schedule);

    ASSERT_FALSE(sink.posted.empty());
    EXPECT_EQ(sink.posted[0], (Note{"Ranquill", "Notes isn't found on the App Store any more."}));
    EXPECT_TRUE(runtime.db().unnotifiedAlerts().empty());
}

// The window's own measuring posts to the log: the note is kept there and nothing counts as told.
TEST(RuntimeNotes, theLogSinkKeepsTheNoteInOneLineAndTellsNothing)
{
    testing::LogCapture log;
    LogSink sink;
    EXPECT_FALSE(sink.post(Note{"Ranquill", "Two days were not measured."}));
    EXPECT_EQ(log.lines(), "[note] Ranquill: Two days were not measured.\n");
}

} // namespace
} // namespace tallisk
