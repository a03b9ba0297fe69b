#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <type_traits>
#include <utility>

namespace tallisk {

namespace MainThreadCallDetail {

template <typename Value> struct Answer {
    std::mutex mutex;
    std::condition_variable_any settled;
    std::optional<Value> value;
    bool ended = false;
};

// Ends the call when the last holder lets go: after the call answered, or when the posted call
// is dropped unrun because the application is going away.
template <typename Value> struct Ender {
    std::shared_ptr<Answer<Value>> answer;
    ~Ender()
    {
        std::lock_guard lock(answer->mutex);
        answer->ended = true;
        answer->settled.notify_all();
    }
};

template <typename Value, typename Object> using Call = std::function<QCoro::Task<Value>(Object&)>;

template <typename Value, typename Object>
QCoro::Task<> answerOnMain(QPointer<Object> object, std::shared_ptr<Call<Value, Object>> call,
                           std::shared_ptr<Ender<Value>> ender)
{
    if (!object) co_return;
    auto value = co_await (*call)(*object);
    std::lock_guard lock(ender->answer->mutex);
    ender->answer->value = std::move(value);
}

} // namespace MainThreadCallDetail

// For a worker that has to ask the main thread something and wait for the answer: runs
// `call(object)`, a coroutine answering `Value`, on the main thread and blocks the worker until it
// answers. None when `object` is gone before the call runs, when `stop` is requested first (the
// call may still run, but its answer is dropped), or when the application drops the call.
template <typename Value, typename Object>
std::optional<Value>
awaitOnMain(QPointer<Object> object,
            std::type_identity_t<MainThreadCallDetail::Call<Value, Object>> call,
            std::stop_token stop)
{
    using namespace MainThreadCallDetail;
    auto answer = std::make_shared<Answer<Value>>();
    {
        auto ender = std::make_shared<Ender<Value>>();
        ender->answer = answer;
        auto shared = std::make_shared<Call<Value, Object>>(std::move(call));
        // Posted to the application object, which outlives every model: the object itself may
        // be deleted on the main thread while this is on its way.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [object, shared, ender] {
                static_cast<void>(answerOnMain<Value>(object, shared, ender));
            },
            Qt::QueuedConnection);
    }
    std::unique_lock lock(answer->mutex);
    if (!answer->settled.wait(lock, stop, [&] { return answer->ended; })) return std::nullopt;
    return std::move(answer->value);
}

} // namespace tallisk
