// tallisk-shots VIEW: one window showing a named page of the view gallery, for looking at the
// design system in either appearance and language. With TALLISK_SNAPSHOT set it pictures itself
// (scripts/shots.sh, `make shots`). `tallisk-shots --list` names the pages.
#include "Base/Environment.h"
#include "ViewGallery.h"
#include "Motion/Motion.h"
#include "Snapshot/ScreenshotMode.h"
#include "Strings/Language.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    using namespace tallisk;
    // `--list`: the gallery's page names, one a line, for scripts/shots.sh.
    if (argc > 1 && std::string_view(argv[1]) == "--list") {
        for (const QString& name : ViewGallery::names())
            std::cout << name.toStdString() << "\n";
        return 0;
    }
    const Environment environment = processEnvironment();
    Strings::setProcessLanguage(languageChoice::forThisProcess(environment, std::nullopt));

    QApplication application(argc, argv);
    Typeface::registerBundledFonts();
    Motion::setReduceMotion(Motion::reduceMotionFrom(environment));
    applyAppearance(Appearance::light);

    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("palette");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Tallisk · ") + name);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    QWidget* view = ViewGallery::make(name, scroll);
    if (view == nullptr) {
        std::cerr << "tallisk-shots: no view named " << name.toStdString() << "; the views are "
                  << ViewGallery::names().join(QStringLiteral(", ")).toStdString() << "\n";
        return 2;
    }
    scroll->setWidget(view);
    layout->addWidget(scroll);
    window.resize(960, 680);
    window.show();
    ScreenshotMode::startIfAsked(environment);
    return QApplication::exec();
}
