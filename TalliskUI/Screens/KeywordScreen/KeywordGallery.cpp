/*
 * Builds a fixed sample of a keyword's page from constants. keywordGalleryPage wraps the result of
 * keywordGalleryModel in a shared pointer, adds a preview notes model, and hands both to a
 * KeywordScreen inside a card. The ids tie the samples together: phrase 11 and concept 111 have to
 * match between the detail model, the experiment and the notes, or the note and its tags would
 * belong to some other keyword.
 */
#include "KeywordScreen/KeywordGallery.h"

#include "GalleryKit.h"
#include "KeywordScreen/KeywordScreen.h"
#include "KeywordScreen/RankChartSeam.h"
#include "Motion/Motion.h"
#include "Theme/Panel.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/KeywordNotes.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// All sample rows share one rating and count, so they differ only in what the caller passes.
SerpRow result(std::int64_t rank, std::string id, std::string name,
               std::optional<std::string> subtitle, Movement movement, bool mine = false)
{
    SerpRow row;
    row.rank = rank;
    row.entry = {std::move(id), std::move(name), std::move(subtitle)};
    row.isMine = mine;
    row.movement = movement;
    row.face = AppFace{std::nullopt, 4.6, 12'400};
    return row;
}

} // namespace

KeywordDetailModel keywordGalleryModel()
{
    KeywordDetailModel model;
    model.app.id = 1;
    model.app.store = Store::appStore;
    model.app.storeID = "1234567890";
    model.app.name = "Habits: Daily Tracker";
    model.app.isMine = true;
    model.phrase.id = 11;
    model.phrase.conceptID = 111;
    model.phrase.market = Market::appStore("us", "en");
    model.phrase.text = "habit tracker";
    model.concept_ = "habit tracker";
    model.current = ObservationStatus::measured(14);
    model.currentDay = Day{2026, 3, 2};
    model.delta7 = 3;
    model.best = BestRank{9, Day{2026, 2, 11}};
    model.estimate = PopularityEstimate::of(2, 1, "ha", Day{2026, 3, 1});
    model.competition = Competition{1'234, 9, Competition::Level::high};
    // The fourth row carries the same store id as model.app and is the one marked as mine. The
    // third has no subtitle and the fifth an empty name, so rows with gaps are drawn too.
    model.serp = {
        result(1, "100", "Streaks", "Habit tracker to-do list", {Movement::Kind::same}),
        result(2, "200", "Habitify", "Daily routine planner", {Movement::Kind::up, 2}),
        result(3, "300", "Productive", std::nullopt, {Movement::Kind::down, 1}),
        result(4, "1234567890", "Habits: Daily Tracker", "Build better routines",
               {Movement::Kind::new_}, true),
        result(5, "500", "", "Goals & streaks", {Movement::Kind::unknown}),
    };
    // On the model's current day, 2 March, the experiment is 10 days into the 28 between opening
    // and verdict, so it is still running.
    ExperimentProgress experiment;
    experiment.field = ListingField::subtitle;
    experiment.before = "Build better routines";
    experiment.after = "Streaks, goals and gentle reminders";
    experiment.country = "us";
    experiment.openedOn = Day{2026, 2, 20};
    experiment.verdictOn = Day{2026, 3, 20};
    experiment.phrases = {{11, "habit tracker", 17.4, 14.2}};
    model.experiment = experiment;
    // The sentence has to agree with the current rank above: the median of 13, 14 and 16 is 14.
    model.provenance = Provenance{{"Median of 3 searches today: 13th, 14th and 16th.",
                                   "Searched on the App Store in the United States, in English."}};
    return model;
}

QWidget* keywordGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 0, 0, 0);
    const auto card = GalleryKit::panelColumn(cards, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("App Store"), card.body));
    KeywordNotes notes;
    notes.conceptOfPhrase[11] = 111;
    notes.byConcept[111] = {"Brand word: keep it in the subtitle.", {"Brand", "Quick Win"}};
    // Concept 112 has no phrase here; its tag is one that concept 111 lacks, so there is something
    // to suggest.
    notes.byConcept[112] = {"", {"Seasonal"}};
    auto model = KeywordNotesModel::preview(std::move(notes));
    KeywordScreen::Inputs inputs;
    inputs.model = std::make_shared<const KeywordDetailModel>(keywordGalleryModel());
    inputs.scrolls = false;
    inputs.notes = model.get();
    inputs.makeChart = RankChartSeam::maker();
    auto* screen = new KeywordScreen(std::move(inputs), card.body);
    // The screen was given a bare pointer, so the page takes ownership and keeps the notes model
    // alive after this function returns.
    model.release()->setParent(page);
    Motion::setRevealsAtOnce(*screen, true);
    card.column->addWidget(screen);
    column->addWidget(card.panel, 0, Qt::AlignTop);
    column->addStretch(1);
    // The scroll area takes ownership of the cards here, once their layout is in place.
    scroll->setWidget(cards);
    return page;
}

} // namespace tallisk
