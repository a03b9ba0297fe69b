// ranquill: the window. Reads the environment and the preferences once, sets the process
// language, registers the bundled fonts and hands over to the application.
#include "QuitOnSignal.h"
#include "TalliskApp.h"

#include "Base/Environment.h"
#include "Motion/Motion.h"
#include "Platform/FilePreferences.h"
#include "Strings/Language.h"
#include "Theme/Typeface.h"

#include <QApplication>

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    using namespace tallisk;
    const Environment environment = processEnvironment();
    const auto preferences = std::make_shared<FilePreferences>(
        FilePreferences::location(environment, AppIdentity::current()));
    // Once for the whole process: every text after this answers in that language.
    Strings::setProcessLanguage(languageChoice::forThisProcess(
        environment, preferences->string(languageChoice::storageKey)));

    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(Brand::name.data(), qsizetype(Brand::name.size())));
    Typeface::registerBundledFonts();
    Motion::setReduceMotion(Motion::reduceMotionFrom(environment));

    const QuitOnSignal quitOnSignal;
    int status = 0;
    bool ended = false;
    {
        TalliskApp app(environment, preferences);
        status = QApplication::exec();
        ended = app.finish();
    }
    if (!ended) {
        // Work that outlived its stop request is abandoned, as in a process that is killed: the
        // database keeps everything it committed, and the program does not hang on it.
        spdlog::warn("Quit: work still running after {} ms is abandoned",
                     TalliskApp::kQuitLimit.count());
        spdlog::shutdown();
        std::_Exit(status);
    }
    return status;
}
