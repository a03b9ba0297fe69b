#pragma once

#include "Work/Worker.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThreadPool>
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

// Lets the work handed to workers finish and the resumptions they posted back run, a few rounds
// deep (a resumption may hand more work on).
inline void settleWorkers(int rounds = 3)
{
    for (int round = 0; round < rounds; ++round) {
        workPool().waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}

// Before a test program ends: work that a test left on a worker resumes its coroutine through the
// event loop, and delivering those resumptions lets the coroutines end (their owners are gone)
// instead of being dropped half-run with the application.
inline void endLeftoverWork()
{
    for (int quiet = 0; quiet < 3;) {
        workPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        const bool busy =
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        quiet = busy ? 0 : quiet + 1;
    }
}

} // namespace tallisk::testing
