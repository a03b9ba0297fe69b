#pragma once

#include <QAbstractEventDispatcher>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

#include <cassert>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tallisk {

// What work without a result answers. Not std::monostate: QCoro's promise stores that as "no value
// yet".
struct WorkDone {
    bool operator==(const WorkDone&) const = default;
};

// The pool that the window's work runs on. Its own, not Qt's global one: Qt's painting hands its
// fills to the global pool and waits for them, so a window whose pool is busy with long reads
// would stop painting, and handling its events (the quit among them), until they end.
inline QThreadPool& workPool()
{
    static QThreadPool pool;
    return pool;
}

namespace WorkerDetail {

template <typename Work>
using Value = std::conditional_t<std::is_void_v<std::invoke_result_t<Work&>>, WorkDone,
                                 std::invoke_result_t<Work&>>;

template <typename Value> using Outcome = std::variant<Value, std::exception_ptr>;

// Suspends the awaiting coroutine, runs the work on the pool and posts the resumption to the
// awaiting thread's event loop, so the coroutine goes on where it started.
template <typename Value> struct Hop {
    std::function<Outcome<Value>()> work;
    std::shared_ptr<std::optional<Outcome<Value>>> outcome =
        std::make_shared<std::optional<Outcome<Value>>>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        auto* home = QAbstractEventDispatcher::instance(QThread::currentThread());
        assert(home && "onWorker needs an event loop on the awaiting thread");
        workPool().start([work = work, outcome = outcome, home, handle] {
            *outcome = work();
            QMetaObject::invokeMethod(
                home, [handle] { handle.resume(); }, Qt::QueuedConnection);
        });
    }
    Outcome<Value> await_resume() { return std::move(**outcome); }
};

template <typename Value>
QCoro::Task<std::optional<Value>> resumeOnOwner(QPointer<const QObject> guard, Hop<Value> hop)
{
    auto outcome = co_await hop;
    if (!guard) co_return std::nullopt;
    if (auto* failure = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*failure);
    co_return std::optional<Value>(std::move(std::get<Value>(outcome)));
}

} // namespace WorkerDetail

// Runs `work` on the window's work pool and resumes the awaiting coroutine on its own thread (the
// main thread, for the window model), so that a database read or a store call never blocks the
// window. An exception thrown by `work` is thrown again on resumption; a void `work` gives
// `WorkDone`.
//
// `owner` is the object the continuation belongs to. When it is gone by the time the work ends,
// the result is none: the caller, typically a member coroutine, must then return without touching
// `this`. `work` runs after the owner may have died, so it captures values and shared handles only,
// never the owner or references into it.
template <typename Work>
QCoro::Task<std::optional<WorkerDetail::Value<Work>>> onWorker(const QObject* owner, Work work)
{
    using Value = WorkerDetail::Value<Work>;
    // This wrapper is no coroutine, and the work reaches the coroutine wrapped in a copyable
    // function: GCC 12 releases a closure passed by value to a coroutine once too often.
    auto shared = std::make_shared<Work>(std::move(work));
    WorkerDetail::Hop<Value> hop;
    hop.work = [shared]() -> WorkerDetail::Outcome<Value> {
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
                (*shared)();
                return Value{};
            } else {
                return (*shared)();
            }
        } catch (...) {
            return std::current_exception();
        }
    };
    return WorkerDetail::resumeOnOwner<Value>(QPointer<const QObject>(owner), std::move(hop));
}

// As `onWorker`, for work that holds its thread for long and meanwhile waits on the awaiting
// thread, whose own work goes to the same pool (a reading that reports each step and waits for
// the page to reload it). The pool is lent one more thread for as long as the work runs, so that
// work never waits behind the one waiting for it, however few threads the pool has.
template <typename Work>
QCoro::Task<std::optional<WorkerDetail::Value<Work>>> onLongWorker(const QObject* owner, Work work)
{
    return onWorker(owner, [work = std::move(work)]() mutable {
        workPool().releaseThread();
        struct GivenBack {
            ~GivenBack() { workPool().reserveThread(); }
        } givenBack;
        return work();
    });
}

// What awaited work answered: its value (none when the owner went, as `onWorker` says), or the
// exception it threw.
template <typename Value> struct Caught {
    std::optional<Value> value;
    std::exception_ptr failure;
};

// Awaits `task` and keeps an exception it throws instead of throwing it again, for the callers that
// turn a failure into a message.
template <typename Value> QCoro::Task<Caught<Value>> caught(QCoro::Task<std::optional<Value>> task)
{
    Caught<Value> result;
    try {
        result.value = co_await std::move(task);
    } catch (...) {
        result.failure = std::current_exception();
    }
    co_return result;
}

} // namespace tallisk
