#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace tallisk::testing {

// Runs the main thread's events (worker results, posted loads) until `done` holds; false when it
// still does not after ten seconds, which only a fault explains.
inline bool pumpUntil(const std::function<bool()>& done)
{
    QTimer tick;
    tick.start(5);
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

} // namespace tallisk::testing
