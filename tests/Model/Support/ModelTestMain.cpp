#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <gmock/gmock.h>

// The window model's tests run in one QCoreApplication: its event loop delivers the posted loads
// and the worker's results, and no display is needed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Work that a test left on a worker resumes its coroutine through the event loop; delivering
    // those resumptions lets the coroutines end (their models are gone) instead of being dropped
    // half-run with the application.
    for (int quiet = 0; quiet < 3;) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        const bool busy =
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        quiet = busy ? 0 : quiet + 1;
    }
    return result;
}
