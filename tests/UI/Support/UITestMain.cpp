#include "Model/Support/EventPump.h"
#include "Motion/Motion.h"
#include "Theme/Typeface.h"

#include <QApplication>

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
    // A window's read of the desktop's look, say, may still be on a worker.
    tallisk::testing::endLeftoverWork();
    return result;
}
