// ranquill: the window. Reads the environment and the preferences once, sets the process
// language, registers the bundled fonts and hands over to the application.
#include "QuitOnSignal.h"
#include "TalliskApp.h"

#include "Base/Environment.h"
#include "Motion/Motion.h"
#include "Platform/FilePreferences.h"
#include "Strings/Language.h"
#include "Theme/Typeface.h"
#include "Work/WindowWork.h"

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
    auto app = std::make_unique<TalliskApp>(environment, preferences);
    const int status = QApplication::exec();
    if (!app->finish()) {
        // Work that outlived its stop request is abandoned, as in a process that is killed: the
        // database keeps everything it committed, and the program does not hang on it. Nothing is
        // freed on the way out, not even the loggers, since that work may still use any of it.
        spdlog::warn("Quit: work still running after {} ms is abandoned", kQuitLimit.count());
        spdlog::default_logger_raw()->flush();
        std::_Exit(status);
    }
    app.reset();
    return status;
}
