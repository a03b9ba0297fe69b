// tallisk-shots VIEW: one window showing a named page of the view gallery, for looking at the
// design system in either appearance and language. With TALLISK_SNAPSHOT set it pictures itself
// (scripts/shots.sh, `make shots`).
#include "Base/Environment.h"
#include "Gallery/ViewGallery.h"
#include "Motion/Motion.h"
#include "Snapshot/ScreenshotMode.h"
#include "Strings/Language.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <iostream>

int main(int argc, char** argv)
{
    using namespace tallisk;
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
