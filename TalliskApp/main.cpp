// ranquill: the window. Reads the environment and the preferences once, sets the process
// language, registers the bundled fonts and hands over to the application.
#include "TalliskApp.h"

#include "Base/Environment.h"
#include "Motion/Motion.h"
#include "Platform/FilePreferences.h"
#include "Strings/Language.h"
#include "Theme/Typeface.h"

#include <QApplication>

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

    TalliskApp app(environment, preferences);
    return QApplication::exec();
}
