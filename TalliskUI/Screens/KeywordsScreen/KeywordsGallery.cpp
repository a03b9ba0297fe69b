/*
 * Builds sample data and wraps the real keywords screen in a gallery page. The overview and the
 * notes are fixed values joined by phrase ids 11 to 15, so an id changed in one must change in the
 * other. Both gallery pages share one builder and differ only in the filter they open with.
 */
#include "KeywordsScreen/KeywordsGallery.h"

#include "GalleryKit.h"
#include "KeywordsScreen/KeywordsScreen.h"
#include "Motion/Motion.h"
#include "Theme/Panel.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "ReadModels/Overview.h"
#include "Records/KeywordNotes.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tallisk {

namespace {

KeywordRow galleryRow(std::int64_t id, std::string keyword, std::string country,
                      std::optional<ObservationStatus> status)
{
    KeywordRow row;
    row.phraseID = id;
    row.keyword = std::move(keyword);
    row.country = std::move(country);
    row.status = std::move(status);
    // Only a measured status hands its rank to the row. With any other kind the caller has to set
    // the rank itself.
    if (row.status) {
        if (const auto* measured = row.status->as<ObservationStatus::Measured>())
            row.rank = measured->rank;
    }
    return row;
}

Competition competition(std::int64_t reviews)
{
    return Competition{reviews, 8, Competition::levelOf(reviews)};
}

// The page in a card, as the offscreen renderer draws it: at its natural height, cut off at the
// bottom of the gallery's window (1440 by 900 or 900 by 640 for the pictures). The notes model
// lives as long as the page.
QWidget* keywordsPage(QWidget* parent, KeywordFilter filter)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    const auto card = GalleryKit::panelColumn(cards, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("App Store"), card.body));
    // The screen gets a plain pointer while the local owner still holds the model. Ownership
    // passes to the page only afterwards, through the parent, so the model is deleted with the
    // page.
    auto notes = KeywordNotesModel::preview(keywordsGalleryNotes());
    // There is no today model, so the list is the only layout. The actions are empty, so choices
    // change just this screen, and its own scrolling is off because the gallery's scroll area
    // holds it.
    auto* screen = new KeywordsScreen(
        std::make_shared<const OverviewModel>(keywordsGalleryOverview()), nullptr,
        std::move(filter), std::nullopt, KeywordsLayout::list, notes.get(), {}, false, card.body);
    notes.release()->setParent(page);
    Motion::setRevealsAtOnce(*screen, true);
    card.column->addWidget(screen);
    column->addWidget(card.panel, 0, Qt::AlignTop);
    // The stretch takes the spare height, which keeps the card at its natural height at the top.
    column->addStretch(1);
    scroll->setWidget(cards);
    return page;
}

} // namespace

OverviewModel keywordsGalleryOverview()
{
    OverviewModel overview;
    overview.app.id = 1;
    overview.app.store = Store::appStore;
    overview.app.storeID = "1234567890";
    overview.app.name = "Habits: Daily Tracker";
    overview.app.isMine = true;
    overview.day = Day{2026, 3, 2};
    KeywordRow tracker = galleryRow(11, "habit tracker", "us", ObservationStatus::measured(4));
    tracker.change = 3;
    tracker.best = 3;
    tracker.popularity = 62;
    tracker.competition = competition(2'400);
    KeywordRow planner = galleryRow(12, "daily routine planner for busy families and students",
                                    "us", ObservationStatus::measured(9));
    planner.change = -2;
    planner.best = 6;
    // This row has an estimate and no popularity figure. The first row's 62 is the only figure
    // here, and that one is enough to keep the popularity hint off the page.
    planner.estimate = PopularityEstimate::of(3, 2, "dai", overview.day);
    planner.competition = competition(310);
    KeywordRow habitude =
        galleryRow(13, "suivi d'habitudes", "fr", ObservationStatus::measured(27));
    habitude.change = 0;
    habitude.best = 18;
    habitude.competition = competition(60);
    KeywordRow gewohnheit =
        galleryRow(14, "gewohnheiten", "de", ObservationStatus::corrected("gewohnheit", 41));
    // Set by hand, because galleryRow takes no rank from a corrected status.
    gewohnheit.rank = 41;
    gewohnheit.best = 35;
    KeywordRow streaks = galleryRow(15, "streaks", "us", ObservationStatus::notRanked(250));
    streaks.competition = competition(48'000);
    overview.rows = {tracker, planner, habitude, gewohnheit, streaks};
    // These totals feed the line over the title and are not counted from the rows: five rows, and
    // us, fr and de. Keep them in step when a row is added.
    overview.keywords = 5;
    overview.countries = 3;
    return overview;
}

KeywordNotes keywordsGalleryNotes()
{
    KeywordNotes notes;
    // Every phrase gets a concept, 11 to 111 and so on up to 15 to 115, but only 111 and 115 have
    // an entry below.
    for (std::int64_t phrase = 11; phrase <= 15; ++phrase)
        notes.conceptOfPhrase[phrase] = phrase + 100;
    notes.byConcept[111] = {"Brand word: keep it in the subtitle.", {"Brand", "Quick Win"}};
    notes.byConcept[115] = {"", {"Quick Win"}};
    return notes;
}

QWidget* keywordsGalleryPage(QWidget* parent)
{
    return keywordsPage(parent, KeywordFilter::all());
}

QWidget* keywordsBandGalleryPage(QWidget* parent)
{
    return keywordsPage(parent, KeywordFilter::segment(RankSegment::toFifty));
}

} // namespace tallisk
