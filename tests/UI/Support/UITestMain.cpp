#include "Motion/Motion.h"
#include "Theme/Typeface.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <gmock/gmock.h>

// The window's tests run in one QApplication under the offscreen platform, with the bundled fonts
// registered as the program registers them, so that sizes and pictures are the same on every
// machine.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    tallisk::Typeface::registerBundledFonts();
    tallisk::Motion::setReduceMotion(false);
    const int result = RUN_ALL_TESTS();
    // Work that a test left on a worker (a window's read of the desktop's look) resumes its
    // coroutine through the event loop; delivering those resumptions lets the coroutines end
    // instead of being dropped half-run with the application.
    for (int quiet = 0; quiet < 3;) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        const bool busy =
            QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        quiet = busy ? 0 : quiet + 1;
    }
    return result;
}
