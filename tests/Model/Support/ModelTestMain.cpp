#include "Model/Support/EventPump.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

// The window model's tests run in one QCoreApplication: its event loop delivers the posted loads
// and the worker's results, and no display is needed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);
    QCoreApplication application(argc, argv);
    const int result = RUN_ALL_TESTS();
    tallisk::testing::endLeftoverWork();
    return result;
}
