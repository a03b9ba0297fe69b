#include "ToDoScreen/ToDoGallery.h"

#include "GalleryKit.h"
#include "NextSteps/NextSteps.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Strings/Notice.h"
#include "Strings/ToDo.h"
#include "Theme/Panel.h"
#include "ToDoScreen/ToDoPageView.h"

#include <QScrollArea>

namespace tallisk {

namespace {

const Day kDay{2025, 3, 9};

// Makes a week of ranks ending on kDay: entry i falls on day i - 6, so seven entries run from 3 to
// 9 March 2025, oldest first. An empty entry keeps its day in `statuses` but is left out of
// `counted`. The median is taken as given, not worked out from the ranks.
WeekRanks weekOf(std::vector<std::optional<std::int64_t>> ranks, double median)
{
    WeekRanks week;
    week.cap = 250;
    week.median = median;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        week.days.push_back(kDay.adding(static_cast<int>(i) - 6));
        if (ranks[i])
            week.statuses.push_back(ObservationStatus::measured(*ranks[i]));
        else
            week.statuses.push_back(std::nullopt);
        if (ranks[i]) ++week.counted;
    }
    return week;
}

} // namespace

TrackedApp toDoGalleryApp()
{
    TrackedApp app;
    app.id = 12;
    app.store = Store::appStore;
    app.storeID = "1200";
    app.name = "Photo Lab: Edit & Retouch";
    app.isMine = true;
    return app;
}

NextStepsReport toDoGalleryReport()
{
    const TrackedApp app = toDoGalleryApp();
    NextStepsReport report;
    report.day = kDay;
    report.firstMeasured = Day{2025, 1, 6};
    report.measuredDays = 62;

    NextStep near("near|12|photo editor|put:subtitle:editor", NextStep::Kind::nearTop10, app,
                  "photo editor", {"us"});
    near.placement = NextStep::Placement::put({"editor"}, ListingSlot::subtitle);
    MarketReading us("us", 70);
    // Six of the seven days hold a rank; sorted they are 11, 12, 12, 13, 13, 14, which gives the
    // median of 12.5.
    us.week = weekOf({14, 13, std::nullopt, 12, 12, 11, 13}, 12.5);
    us.tenth = SerpPlace{"Lightroom Photo & Video Editor", 10, false, kDay};
    near.markets.push_back(us);
    near.order = {12.5};

    NextStep corrected("corrected|12|fotoeditor|foto editor", NextStep::Kind::storeCorrects, app,
                       "fotoeditor", {"de"});
    corrected.correction = CorrectionReading{};
    corrected.correction->typed = "fotoeditor";
    corrected.correction->corrected = "foto editor";
    MarketReading de("de", 71);
    de.week = weekOf({std::nullopt, 31, 30, 28, std::nullopt, 29, 30}, 29.5);
    corrected.markets.push_back(de);
    corrected.track = {{"foto editor", "photo editor", Market::on(Store::appStore, "de", "de")}};

    NextStep better("better|12|calendrier photo", NextStep::Kind::betterKeyword, app,
                    "calendrier photo", {"fr", "be"});
    BetterKeywordReading reading;
    BetterKeywordReading::Market fr;
    fr.country = "fr";
    fr.popularity = 41;
    fr.estimated = true;
    fr.yourPopularity = 30;
    fr.difficulty = 22;
    fr.yourDifficulty = 35;
    fr.rank = 18;
    fr.depth = 250;
    fr.popularAndEasier = true;
    fr.alreadyRanks = true;
    fr.searchedOn = kDay;
    // Starts as a copy of France, so fields not set again below, such as difficulty and depth, are
    // the same in both countries.
    BetterKeywordReading::Market be = fr;
    be.country = "be";
    be.popularity = 33;
    be.rank.reset();
    be.alreadyRanks = false;
    be.searchedOn = kDay.adding(-2);
    reading.markets = {fr, be};
    better.better = reading;
    better.track = {
        {"calendrier photo", "calendrier photo", Market::on(Store::appStore, "fr", "fr")},
        {"calendrier photo", "calendrier photo", Market::on(Store::appStore, "be", "fr")}};

    report.steps = NextSteps::sorted({near, corrected, better});
    return report;
}

QWidget* toDoGalleryPage(QWidget* parent)
{
    // The page framed in a card, so the picture shows where the page begins and ends.
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    NextStepsModel model(toDoGalleryReport(), {}, DismissalStore::memory(std::nullopt));
    model.toggle("near|12|photo editor|put:subtitle:editor");
    TrackedApp play = toDoGalleryApp();
    play.id = 13;
    play.store = Store::googlePlay;
    auto value = model.page(toDoGalleryApp(), {play}, {});
    // Needs at least one row, since front() on an empty list is undefined.
    value.changes.rows.front().prepare.reset();
    auto* card = new Panel(20);
    // Built not to scroll, because the card already sits in the gallery's own scroll area.
    card->setContent(new ToDoPageView(std::move(value), false, {}, true));
    scroll->setWidget(card);
    return page;
}

// The moment after Track on the card: the card shows as tracked and the undo notice floats over
// the bottom of the page.
QWidget* toDoAnsweredGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    NextStepsModel model(toDoGalleryReport(), {}, DismissalStore::memory(std::nullopt));
    auto value = model.page(toDoGalleryApp(), {}, {});
    // A card leaving after Track no longer counts.
    value.better->cards.front().tracked = true;
    value.count -= 1;
    // Built again because the model wrote the headline from the count before the subtraction.
    value.headline = Strings::ToDo::headline(value.count, toDoGalleryApp().displayName());
    value.notice = ToDoNotice{value.better->cards.front().id, 12,
                              Strings::Notice::tracked("calendrier photo", "FR, BE"),
                              std::string(Strings::ToDo::undo()), 1};
    auto* card = new Panel(20, page);
    card->setContent(new ToDoPageView(std::move(value), true, {}, true));
    page->column()->addWidget(card, 1);
    return page;
}

} // namespace tallisk
