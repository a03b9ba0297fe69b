// The main of the programs that time widgets: Qt's offscreen platform and the bundled faces first,
// so every run lays text out the same, then Google Benchmark.
#include "Theme/Typeface.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tallisk::Typeface::registerBundledFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
