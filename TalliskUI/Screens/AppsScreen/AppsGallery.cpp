#include "AppsScreen/AppsGallery.h"

#include "AppsScreen/AppsScreen.h"
#include "Controls/CharterField.h"
#include "GalleryKit.h"
#include "Strings/Apps.h"
#include "Theme/Panel.h"

#include <QScrollArea>
#include <QScrollBar>

namespace tallisk {

namespace {

TrackedApp galleryApp(std::int64_t id, Store store, std::string storeID, std::string name,
                      bool isMine)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = std::move(name);
    app.isMine = isMine;
    return app;
}

AppsValues galleryValues()
{
    AppsValues values;
    values.apps = {
        galleryApp(1, Store::appStore, "1234567890", "Habits: Daily Tracker", true),
        galleryApp(2, Store::googlePlay, "com.example.habits", "Habits: Daily Tracker", true),
        galleryApp(3, Store::appStore, "draft-3f2a9c1e", "Tide Log", true),
        galleryApp(4, Store::appStore, "987654321", "Streaks – Habit Coach", false),
    };
    values.unreleased = {3};
    values.phraseCounts = {{1, 12}, {2, 1}, {4, 5}};
    const std::string mine(Strings::Apps::mine());
    values.roles = {{1, mine}, {2, mine}, {3, mine}, {4, std::string(Strings::Apps::competitor())}};
    AstroPreview preview;
    preview.file = "astro-keywords.csv";
    preview.plan.searches = 12;
    preview.plan.keywords = 4;
    preview.plan.countries = 3;
    preview.plan.alreadyTracked = 2;
    preview.plan.popularities = 9;
    preview.plan.apps = {{"Tide Log", true}};
    preview.plan.outside = {"cn"};
    preview.plan.skipped = {{4, AstroImport::Skip::Reason::noKeyword},
                            {9, AstroImport::Skip::Reason::noKeyword},
                            {12, AstroImport::Skip::Reason::unreadable}};
    values.astroPreview = preview;
    return values;
}

// The answers of a search, ready as soon as asked.
AppsActions galleryActions()
{
    AppsActions actions;
    actions.findApps = [](std::string, std::string) -> QCoro::Task<std::map<Store, StoreAnswer>> {
        AppFace rated;
        rated.rating = 4.6;
        rated.ratingCount = 1280;
        co_return std::map<Store, StoreAnswer>{
            {Store::appStore, StoreAnswer::found({{Store::appStore,
                                                   "1234567890",
                                                   "Habits: Daily Tracker",
                                                   "Build better routines",
                                                   {}},
                                                  {Store::appStore, "1111111111", "Habit Garden",
                                                   std::nullopt, rated}},
                                                 std::nullopt)},
            {Store::googlePlay, StoreAnswer::found({}, std::string("habit trackers"))}};
    };
    return actions;
}

// The page in a card of the gallery, at its natural height: what passes the bottom of the
// gallery's window is cut off, unless `toEnd` scrolls the card to its end. The gallery's own
// margins stay paper.
QWidget* galleryOf(QWidget* parent, AppsScreen* screen, bool toEnd)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    const auto card = GalleryKit::panelColumn(page, 16, 10);
    screen->setParent(card.body);
    card.column->addWidget(screen);
    scroll->setWidget(card.panel);
    if (toEnd) {
        QObject::connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, scroll,
                         [scroll](int, int max) { scroll->verticalScrollBar()->setValue(max); });
    }
    return page;
}

} // namespace

QWidget* appsGalleryPage(QWidget* parent)
{
    auto* screen = new AppsScreen(galleryValues(), galleryActions(), false);
    screen->findField().setText(QStringLiteral("habit tracker"));
    screen->search();
    return galleryOf(parent, screen, false);
}

QWidget* appsListGalleryPage(QWidget* parent)
{
    // The lower half of the page: the card of an app not out yet, the tracked apps and the card
    // that tracks a keyword.
    return galleryOf(parent, new AppsScreen(galleryValues(), AppsActions{}, false), true);
}

} // namespace tallisk
