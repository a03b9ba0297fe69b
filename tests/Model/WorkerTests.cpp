/*
 * Checks how work is handed to another thread and how its result comes back: the callable runs off
 * the main thread, and the awaiting coroutine resumes on the main one with an optional value, or
 * with the error the work threw. If the owner is destroyed first, the answer is empty. The clock
 * test at the end covers the timed wait.
 */
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>

namespace tallisk {
namespace {

// QCoro's waitFor does not pass an exception on, so the failing task is awaited here.
QCoro::Task<> awaitWorkerFailure(QCoro::Task<std::optional<int>> task, std::exception_ptr& failure)
{
    try {
        co_await task;
    } catch (...) {
        // Kept through the reference, so the caller's variable must outlive the task. Here it
        // does, as waitFor returns before the test reads it.
        failure = std::current_exception();
    }
}

TEST(OnWorker, runsOffTheMainThreadAndResumesOnIt)
{
    QObject owner;
    const auto* mainThread = QThread::currentThread();

    const auto workThread =
        QCoro::waitFor(onWorker(&owner, [] { return QThread::currentThread(); }));

    ASSERT_TRUE(workThread.has_value());
    EXPECT_NE(*workThread, mainThread);
    EXPECT_EQ(QThread::currentThread(), mainThread);
}

TEST(OnWorker, throwsTheWorksErrorOnResumption)
{
    QObject owner;

    std::exception_ptr failure;

    QCoro::waitFor(awaitWorkerFailure(
        onWorker(&owner, []() -> int { throw std::runtime_error("busy"); }), failure));

    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
}

TEST(OnWorker, answersNoneOnceTheOwnerIsGone)
{
    auto owner = std::make_unique<QObject>();
    // The latch and the flag are shared with the work, which may still hold them when the test
    // body is done.
    auto release = std::make_shared<std::latch>(1);
    auto finished = std::make_shared<std::atomic<bool>>(false);

    auto task = onWorker(owner.get(), [release, finished] {
        // Holds the work back until the owner has been destroyed. Without the latch the work could
        // finish first, and the test would pass or fail by chance.
        release->wait();
        finished->store(true);
        return std::string("read");
    });
    owner.reset();
    release->count_down();

    EXPECT_FALSE(QCoro::waitFor(task).has_value());
    // Losing the owner drops the result but doesn't cancel the work, which still runs to its end.
    EXPECT_TRUE(finished->load());
}

TEST(OnWorker, voidWorkAnswersPresence)
{
    QObject owner;
    int ran = 0;

    // Void work has no value to return, so an engaged optional is what says it ran.
    EXPECT_TRUE(QCoro::waitFor(onWorker(&owner, [&ran] { ++ran; })).has_value());
    EXPECT_EQ(ran, 1);
}

TEST(SystemModelClock, resumesOnceTheWaitIsOver)
{
    SystemModelClock clock;
    const auto start = std::chrono::steady_clock::now();

    QCoro::waitFor(clock.sleep(std::chrono::milliseconds(20)));

    // Coarse timers may fire a little early, never at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
}

} // namespace
} // namespace tallisk
