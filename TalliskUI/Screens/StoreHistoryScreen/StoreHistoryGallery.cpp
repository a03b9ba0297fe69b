/*
 * Makes sample store histories with fixed values and shows them as gallery pages. The App Store
 * and Google Play models draw their days from one generator, add up their months from those same
 * days and start from one archive sample. Each page function passes a titled model to galleryOf,
 * which sets a StoreHistoryScreen in a card; the competitor page takes the Google Play model and
 * strips its traffic.
 */
#include "StoreHistoryScreen/StoreHistoryGallery.h"

#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "ReadModels/StoreHistory.h"
#include "StoreHistoryScreen/StoreHistoryScreen.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include <utility>
#include <vector>

#include <cmath>

namespace tallisk {

namespace {

TrackedApp galleryApp(Store store, std::string name)
{
    TrackedApp app;
    // The id differs by store, and the store ID has each store's own form: a number for the App
    // Store, a package name for Google Play.
    app.id = store == Store::googlePlay ? 2 : 1;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.example.habits" : "1234567890";
    app.name = std::move(name);
    app.isMine = true;
    return app;
}

ArchiveSummary galleryArchive()
{
    ArchiveSummary archive;
    archive.state = HistoryStatus::reading();
    archive.captures = 6;
    archive.first = Day{2025, 11, 1};
    archive.last = Day{2026, 2, 14};
    // Ten of 40 pages examined makes an archive still being read; playModel raises this to 40 and
    // changes the state to match.
    archive.examined = 10;
    archive.total = 40;
    // The order must be oldest first, because the screen walks the list from its end to put the
    // newest on top. The first entry has no earlier text.
    archive.changes = {
        {"20251101093000", ListingField::name, std::nullopt, "Habits: Daily Tracker"},
        {"20260112120000", ListingField::subtitle, "Build better routines",
         "Streaks, goals and gentle reminders"},
        {"20260214081500", ListingField::name, "Habits: Daily Tracker", "Habits – Routine Planner"},
    };
    return archive;
}

// Three months of daily counts with a weekly swing, so the chart and the tables have a shape.
template <typename Total, typename Fill> std::vector<Total> galleryDays(Fill fill)
{
    std::vector<Total> days;
    const Day first{2025, 12, 1};
    // 92 days from 1 December 2025 end at offset 91, which is 2 March 2026, the date both traffic
    // states give.
    for (std::int64_t offset = 0; offset < 92; ++offset) {
        // A step of 0.9 radians a day repeats after about 6.98 days, and the factor stays between
        // 0.75 and 1.25.
        const double swing = 1 + 0.25 * std::sin(static_cast<double>(offset) * 0.9);
        // The trend climbs from 1 on the first day to about 1.76 at offset 91.
        const double trend = 1 + static_cast<double>(offset) / 120;
        Total total;
        total.day = first.adding(offset);
        fill(total, swing * trend);
        days.push_back(total);
    }
    return days;
}

StoreHistoryModel appStoreModel()
{
    AppStoreTraffic traffic;
    traffic.state = HistoryStatus::ready("2026-03-02");
    traffic.days = galleryDays<SearchTrafficTotal>([](SearchTrafficTotal& total, double level) {
        // On the first day the level is exactly 1, which gives 420 impressions, 61 page views and
        // 13 first downloads; later days are rounded to whole counts.
        total.impressions = std::llround(420 * level);
        total.pageViews = std::llround(61 * level);
        total.firstDownloads = std::llround(13 * level);
    });
    // Taken from the finished days, so the month table agrees with the chart; it has to come after
    // they are filled.
    traffic.months = StoreHistory::months(traffic.days);
    return {galleryApp(Store::appStore, "Habits: Daily Tracker"), traffic, galleryArchive()};
}

StoreHistoryModel playModel()
{
    GooglePlayTraffic traffic;
    traffic.state = HistoryStatus::ready("2026-03-02");
    traffic.days = galleryDays<PlayListingTotal>([](PlayListingTotal& total, double level) {
        total.visitors = std::llround(180 * level);
        total.acquisitions = std::llround(24 * level);
    });
    // No search terms are set, so the panel shows its sentence about grouped terms instead of a
    // term table.
    traffic.months = StoreHistory::months(traffic.days);
    ArchiveSummary archive = galleryArchive();
    archive.examined = 40;
    archive.state = HistoryStatus::ready("2026-02-14");
    return {galleryApp(Store::googlePlay, "Habits: Daily Tracker"), traffic, archive};
}

// A gallery page of traffic pages side by side, each in a card, as the offscreen renderer draws
// them: at their natural height, without archive controls. What passes the bottom of the
// gallery's window is cut off, and the page's own margins stay paper.
QWidget* galleryOf(QWidget* parent, std::vector<std::pair<QString, StoreHistoryModel>> pages)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (auto& [title, model] : pages) {
        const auto card = GalleryKit::panelColumn(cards, 16, 10);
        card.column->addWidget(GalleryKit::eyebrow(title, card.body));
        auto* screen = new StoreHistoryScreen(std::move(model), false, std::nullopt, card.body);
        // Settled, as a picture shows it: the entrances are the window's.
        Motion::setRevealsAtOnce(*screen, true);
        card.column->addWidget(screen);
        row->addWidget(card.panel, 1, Qt::AlignTop);
    }
    // The cards are made without a parent; the scroll area takes ownership of them here.
    scroll->setWidget(cards);
    return page;
}

} // namespace

QWidget* storeHistoryGalleryPage(QWidget* parent)
{
    return galleryOf(parent, {{QStringLiteral("App Store"), appStoreModel()}});
}

QWidget* storeHistoryPlayGalleryPage(QWidget* parent)
{
    return galleryOf(parent, {{QStringLiteral("Google Play"), playModel()}});
}

QWidget* storeHistoryRivalGalleryPage(QWidget* parent)
{
    StoreHistoryModel rival = playModel();
    // This picks the competitor's lead text, and the missing traffic below drops the store panel,
    // which leaves the header and the listing changes.
    rival.app.isMine = false;
    rival.app.name = "Streaks – Habit Coach";
    rival.traffic = std::nullopt;
    return galleryOf(parent, {{QStringLiteral("Competitor"), std::move(rival)}});
}

StoreHistoryModel storeHistoryGalleryModel()
{
    return appStoreModel();
}

} // namespace tallisk
