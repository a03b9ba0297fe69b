// tallisk-shots VIEW: one window showing a named page of the view gallery, for looking at the
// design system in either appearance and language. With TALLISK_SNAPSHOT set it pictures itself
// (scripts/shots.sh, `make shots`), on a still clock: the same view gives the same picture at
// every run. `tallisk-shots --list` names the pages;
// `tallisk-shots --previews FOLDER` draws the screens' offscreen previews there, in the
// interface language of TALLISK_LANGUAGE.
#include "Base/Environment.h"
#include "KeywordScreen/KeywordGallery.h"
#include "PreviewRenderer/PreviewRenderer.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Calendar.h"
#include "StillClock.h"
#include "StoreHistoryScreen/StoreHistoryGallery.h"
#include "TodayScreen/TodayGallery.h"
#include "ViewGallery.h"
#include "Motion/Motion.h"
#include "Snapshot/ScreenshotMode.h"
#include "Strings/Language.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Each preview of the screens that exist, named "preview-<screen>-<language>.png". Answers the
// program's exit status: 1 when a picture could not be written.
int writePreviews(const std::filesystem::path& folder)
{
    using namespace tallisk;
    const std::string language(rawValue(Strings::language()));
    const auto file = [&](std::string_view screen) {
        return folder / ("preview-" + std::string(screen) + "-" + language + ".png");
    };
    const std::vector<std::pair<std::string_view, std::function<void(std::filesystem::path)>>>
        previews{
            {"today", [](auto to) { PreviewRenderer::today(todayGalleryModel(), 1180, 1600, to); }},
            {"keyword",
             [](auto to) {
                 PreviewRenderer::keyword(keywordGalleryModel(), Calendar::utc(), 1180, 1600, to);
             }},
            {"traffic",
             [](auto to) {
                 PreviewRenderer::storeHistory(storeHistoryGalleryModel(), 1180, 1200, to);
             }},
            {"connections", [](auto to) { PreviewRenderer::storeConnections(760, 640, to); }},
            {"assistant", [](auto to) { PreviewRenderer::aiAssistant(760, 360, to); }},
        };
    int status = 0;
    for (const auto& [screen, draw] : previews) {
        const auto to = file(screen);
        try {
            draw(to);
            std::cout << to.string() << "\n";
        } catch (const std::exception& failure) {
            std::cerr << "tallisk-shots: " << failure.what() << "\n";
            status = 1;
        }
    }
    return status;
}

} // namespace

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
    // A picture shows its views settled, whenever the snapshot's delay happens to end; a person
    // looking at the gallery sees it move.
    const bool previews = argc > 2 && std::string_view(argv[1]) == "--previews";
    std::optional<StillClock> still;
    if (previews || ScreenshotSettings::from(environment)) still.emplace();
    if (previews) return writePreviews(argv[2]);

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
