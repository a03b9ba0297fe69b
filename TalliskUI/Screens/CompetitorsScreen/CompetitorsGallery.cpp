/*
 * Builds one fixed sample of measured competitors and shows it in three gallery pages.
 * sampleRivals() fills a CompetitorFinder with made-up search pages, gives the found ids names and
 * ratings, and attaches a set of listing changes. competitorsPage() turns that sample into a
 * CompetitorsScreen with or without the changes, while rivalHistoryGalleryPage() takes a single
 * followed app out of it for a RivalHistorySheet. Both hand their view to cardPage(), which
 * settles its motion and frames it. Nothing here reads the window model, the clock or the network.
 */
#include "CompetitorsScreen/CompetitorsGallery.h"

#include "CompetitorsScreen/CompetitorsScreen.h"
#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "RecentChangesPanel/RivalHistorySheet.h"
#include "Theme/Panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

namespace {

// A fixed day in place of the clock's, so the pages read the same whenever they are drawn. The
// change and reading dates below all lie before it; moving it back past 1 March 2026 would put
// some changes in the future.
constexpr Day kRivalsToday{2026, 3, 2};

TrackedApp rivalsOwnApp()
{
    return TrackedApp{1, Store::appStore, "100", "Habits: Daily Tracker", true, std::nullopt};
}

// The id passed here must match the keys of `changes.reading`, since the history page looks an
// app's reading up by it.
TrackedApp rivalApp(std::int64_t id, std::string storeID, std::string name)
{
    return TrackedApp{id,    Store::appStore, std::move(storeID), std::move(name),
                      false, std::nullopt};
}

struct MetRival {
    std::string storeID;
    std::string name;
    double rating;
    std::int64_t ratings;
};

// Twelve apps of the habit-tracking kind, best known first.
const std::array<MetRival, 12>& metRivals()
{
    // The position in this array matters as well as the content: sampleRivals() decides from the
    // index which search pages an app appears on, so moving an entry changes its keywords and
    // thereby its rank. The array is built once and handed out by reference.
    static const std::array<MetRival, 12> apps{{
        {"2001", "Streaks – Habit Coach", 4.8, 41230},
        {"2002", "Routinery: Daily Routines", 4.6, 18904},
        {"2003", "Habitify", 4.7, 9821},
        {"2004", "Loop – Habit Tracker", 4.5, 7310},
        {"2005", "Done: A Simple Habit Tracker", 4.6, 5120},
        {"2006", "Productive – Habit Tracker", 4.4, 3987},
        {"2007", "Way of Life", 4.3, 2210},
        {"2008", "Strides: Goal Tracker", 4.5, 1640},
        {"2009", "HabitMinder", 4.6, 1402},
        {"2010", "Daily Goals", 4.1, 611},
        {"2011", "Tiny Steps", 4.0, 208},
        {"2012", "Momentum Habit Tracker", 4.2, 95},
    }};
    return apps;
}

MeasuredCompetitors sampleRivals()
{
    const std::vector<std::string> keywords{"daily planner", "goals", "habit tracker", "routine",
                                            "streaks"};
    // Only "2002" is in the followed set, so the screen draws Routinery as followed and offers a
    // follow button for the others, even though the changes below name three followed apps.
    MeasuredCompetitors measured{rivalsOwnApp(),
                                 CompetitorFinder{keywords, {rivalsOwnApp()}},
                                 {kRivalsToday},
                                 {"2002"},
                                 std::nullopt};
    const auto& apps = metRivals();
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        SearchPage page;
        // The first apps come up on every keyword, the later ones on fewer; the user's app is
        // fourth on some keywords and absent on others.
        for (std::size_t a = 0; a < apps.size(); ++a) {
            // Indexes 0 to 4 are never skipped; a later app misses the keywords where its index
            // plus the keyword's is a multiple of three. Index 5, for instance, is missing for k =
            // 1 and k = 4, and index 6 for k = 0 and k = 3.
            if (a > 4 && (a + k) % 3 == 0) continue;
            // The user's app goes in once three others are on the page, for k = 0, 2 and 4. The
            // next push makes five ids, so the test cannot hold a second time on the same page.
            if (page.ids.size() == 3 && k % 2 == 0) page.ids.push_back("100");
            page.ids.push_back(apps[a].storeID);
        }
        // A page keeps ten ids at most. For k = 0 indexes 6 and 9 are skipped, which leaves ten
        // apps plus the user's, eleven in all, and the last one, "2012", is cut. That app gets
        // onto a US page only for k = 3, where the user's app takes no place.
        page.ids.resize(std::min<std::size_t>(page.ids.size(), 10));
        measured.finder.add(SearchResult::page(std::move(page), std::nullopt, std::nullopt),
                            CompetitorSearch{keywords[k], Market::appStore("us", "en")});
    }
    // The later apps also show on a keyword of their own in France.
    for (std::size_t a = 8; a < apps.size(); ++a) {
        SearchPage page;
        // Indexes 8 to 11 wrap round the five keywords: 8 lands on "routine", 9 on "streaks", 10
        // on "daily planner" and 11 on "goals". The user's app comes second on each of these
        // pages.
        page.ids = {apps[a].storeID, "100"};
        measured.finder.add(
            SearchResult::page(std::move(page), std::nullopt, std::nullopt),
            CompetitorSearch{keywords[a % keywords.size()], Market::appStore("fr", "fr")});
    }
    // The search pages carry ids alone; this map supplies the name, rating and rating count for
    // each of them, keyed by the same store id.
    std::map<std::string, StoreApp> described;
    for (const auto& app : apps) {
        described[app.storeID] = StoreApp{Store::appStore,
                                          app.storeID,
                                          "us",
                                          app.name,
                                          AppFace{std::nullopt, app.rating, app.ratings},
                                          {}};
    }
    measured.finder.describe(described, Store::appStore);

    RivalChanges changes;
    changes.store = Store::appStore;
    changes.today = kRivalsToday;
    const auto streaks = rivalApp(11, "2001", "Streaks – Habit Coach");
    const auto routinery = rivalApp(12, "2002", "Routinery: Daily Routines");
    const auto habitify = rivalApp(13, "2003", "Habitify");
    // Streaks must stay last: rivalHistoryGalleryPage() takes followed.back() as the app whose
    // history it shows.
    changes.followed = {habitify, routinery, streaks};
    changes.all = {
        {streaks,
         ListingField::subtitle,
         "Habit tracker & to-do list",
         "Build habits that stick, one day at a time",
         Day{2026, 3, 1},
         {"us", "gb", "ca"}},
        {streaks, ListingField::version, "9.4", "9.5", Day{2026, 3, 1}, {"us"}},
        {routinery,
         ListingField::name,
         "Routinery: Daily Routines",
         "Routinery: Routine Planner",
         Day{2026, 2, 24},
         {"us", "fr", "de", "gb", "it", "es", "br", "jp"}},
        {habitify,
         ListingField::icon,
         "https://example.com/a.png",
         "https://example.com/b.png",
         Day{2026, 2, 11},
         {"us"}},
        {habitify,
         ListingField::promotionalText,
         std::nullopt,
         "Start the new year with a fresh routine: every habit, every day, in one calm place, "
         "with reminders that know when you are free and charts that show how far you came.",
         Day{2026, 2, 3},
         {"us", "gb"}},
    };
    // Keyed by the tracked ids given above, 11 to 13. An entry must exist for the app on the
    // history page, because at() throws on a missing key.
    changes.reading = {{11, ListingReading{Day{2025, 11, 4}, {"ca", "gb", "us"}}},
                       {12, ListingReading{Day{2025, 12, 18}, {"us", "fr"}}},
                       {13, ListingReading{Day{2026, 1, 9}, {"us"}}}};
    measured.changes = std::move(changes);
    return measured;
}

} // namespace

namespace {

// A gallery page holding one view in a card, as the offscreen renderer draws it: at its natural
// height, settled. What passes the bottom of the gallery's window is cut off, and the page's own
// margins stay paper.
QWidget* cardPage(QWidget* parent, const QString& title, QWidget* view,
                  Qt::Alignment alignment = {})
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    const auto card = GalleryKit::panelColumn(cards, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(title, card.body));
    // Settled, as a picture shows it: the entrances are the window's.
    Motion::setRevealsAtOnce(*view, true);
    card.column->addWidget(view, 0, alignment);
    column->addWidget(card.panel, 0, Qt::AlignTop);
    // The stretch takes the height left over, so the card is not pulled taller than its content.
    column->addStretch(1);
    scroll->setWidget(cards);
    return page;
}

QWidget* competitorsPage(QWidget* parent, bool withChanges)
{
    CompetitorsInputs inputs;
    // The gallery page brings its own cut-off scroll area, so the screen is laid out without one.
    // The callbacks stay empty: the screen tests most of them on a click and does nothing, and
    // without `theirKeywords` it leaves that button out of the rows.
    inputs.scrolls = false;
    auto model = sampleRivals();
    // Without changes the screen builds no recent changes panel, which leaves the header and the
    // list.
    if (!withChanges) model.changes = std::nullopt;
    auto* screen =
        new CompetitorsScreen(std::move(model), kRivalsToday, std::move(inputs), nullptr);
    return cardPage(parent, QStringLiteral("App Store"), screen);
}

} // namespace

QWidget* competitorsGalleryPage(QWidget* parent)
{
    return competitorsPage(parent, true);
}

QWidget* competitorsListGalleryPage(QWidget* parent)
{
    return competitorsPage(parent, false);
}

QWidget* rivalHistoryGalleryPage(QWidget* parent)
{
    const auto measured = sampleRivals();
    const auto& changes = *measured.changes;
    const TrackedApp& app = changes.followed.back();
    auto timeline = changes.timeline(app);
    // Two older rows lengthen the history beyond the sample's own changes. Both are dated 2
    // December 2025, before each change in the sample, and so go at the end.
    timeline.push_back({app,
                        ListingField::subtitle,
                        std::nullopt,
                        "Habit tracker & to-do list",
                        Day{2025, 12, 2},
                        {"us", "gb"}});
    timeline.push_back({app, ListingField::screenshotsHash, "a1", "b2", Day{2025, 12, 2}, {"us"}});
    auto* sheet =
        new RivalHistorySheet(app, std::move(timeline), changes.reading.at(*app.id), {}, false);
    return cardPage(parent, QStringLiteral("Sheet"), sheet, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace tallisk
