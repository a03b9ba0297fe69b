/*
 * Builds one fixed day of readings and shows it as two gallery pictures, the top of the today
 * screen and a part further down. Small helpers make the traces, moves and cells; galleryDay()
 * puts them into a model and then derives the counts, the seal text and the headline from what it
 * has just filled in, so those steps come last. todayPage() frames a screen of that model in a
 * scrolled card. Dates count back from one constant day, not from the clock, so the pictures don't
 * change with the date.
 */
#include "TodayScreen/TodayGallery.h"

#include "GalleryKit.h"
#include "ReadModels/Movers.h"
#include "ReadModels/Seal.h"
#include "Records/Calendar.h"
#include "TodayScreen/TodayScreen.h"
#include "Theme/Panel.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace tallisk {

namespace {

const Day kTodayGalleryDay{2026, 12, 15};

// Thirty daily points, oldest first: a straight line between the two ranks with a small sine wave
// on it. From 14 to 4, back = 14 gives 14 - 5.17 - 1.50 = 7.33, so rank 7. At back = 0 the wave is
// zero and the trace ends exactly on `to`, the rank the row prints beside it.
std::vector<SeriesPoint> galleryTrace(std::int64_t from, std::int64_t to)
{
    std::vector<SeriesPoint> points;
    for (std::int64_t back = 29; back >= 0; --back) {
        const double share = double(29 - back) / 29;
        const auto rank = std::int64_t(std::lround(double(from) + (double(to - from)) * share +
                                                   1.5 * std::sin(double(back) / 3)));
        // One day, back = 11, is a failed reading, so the picture also shows a trace with a day
        // missing. The others are held at 1 or more, since the wave could push a rank near the top
        // below first place.
        points.push_back(
            {kTodayGalleryDay.adding(-back),
             back == 11
                 ? std::optional(ObservationStatus::failed(FailureReason::offline))
                 : std::optional(ObservationStatus::measured(std::max<std::int64_t>(1, rank)))});
    }
    return points;
}

MoveRow galleryMove(std::int64_t id, std::string phrase, std::string country, std::int64_t from,
                    std::int64_t to)
{
    return {Move{id, std::move(phrase), std::move(country), Store::appStore, from, to},
            galleryTrace(from, to)};
}

// `back` dates the reading that many days before the gallery's day; with 1 the cell holds a
// reading of 14 December on a screen for the 15th.
GridCell todayCell(std::int64_t id, std::string phrase, ObservationStatus status,
                   std::int64_t back = 0)
{
    return {id, std::move(phrase), std::move(status), kTodayGalleryDay.adding(-back), std::nullopt};
}

TodayModel galleryDay()
{
    using S = ObservationStatus;
    TodayModel model;
    model.app = TrackedApp{1, Store::appStore, "1001", "Habits", true, std::nullopt};
    model.day = kTodayGalleryDay;
    // The hour is added to the day's start in UTC, and the seal text below is written with the
    // same calendar, so the time shown doesn't depend on the machine's zone.
    model.seal = SealState{SealState::Complete{
        51, kTodayGalleryDay.startDate(Calendar::utc()) + std::chrono::hours(7), 4, 0}};
    model.moves = {galleryMove(11, "habit tracker", "us", 14, 4),
                   galleryMove(23, "agenda quotidien", "fr", 9, 16),
                   galleryMove(71, "pomodoro", "gb", 12, 7),
                   galleryMove(31, "focus timer", "de", 20, 20)};
    model.overtakes = {Overtake{"Streaks", "habit tracker", "fr", 5, 7, std::nullopt}};
    model.corrections = {Correction{"habbit", "habit", {"us"}, true}};
    model.failedYesterday = 1;
    model.grid.columns = {"us", "gb", "fr", "de"};
    model.grid.rows = {
        {1,
         "habit tracker",
         {{"us", todayCell(11, "habit tracker", S::measured(4))},
          {"gb", todayCell(12, "habit tracker", S::measured(9))},
          {"fr", todayCell(13, "suivi habitudes", S::measured(17))},
          {"de", todayCell(14, "gewohnheiten tracker", S::failed(FailureReason::offline))}}},
        {2,
         "daily planner",
         {{"us", todayCell(21, "daily planner", S::measured(62))},
          {"gb", todayCell(22, "daily planner", S::notRanked(250))},
          {"fr", todayCell(23, "agenda quotidien", S::measured(16), 1)}}},
        {3,
         "focus timer",
         {{"us", todayCell(31, "focus timer", S::corrected("focus time", 14))},
          {"de", todayCell(34, "focus timer", S::measured(20))}}},
        {4,
         "pomodoro",
         {{"us", todayCell(71, "pomodoro", S::measured(3))},
          {"gb", todayCell(72, "pomodoro", S::measured(7))},
          {"fr", todayCell(73, "pomodoro", S::measured(2))},
          {"de", todayCell(74, "pomodoro", S::measured(11))}}},
        {5, "streaks", {{"us", todayCell(51, "streaks", S::measured(23))}}},
        {6,
         "routine",
         {{"us", todayCell(61, "routine", S::measured(41))},
          {"gb", todayCell(62, "routine", S::suspect("canary", 6))}}}};
    // The apps ranked ahead on those searches, and the countries' bands of the grid above.
    model.rivals = {
        {"2001", "Streaks – Habit Coach", AppFace{std::nullopt, 4.8, 41230}, 3, 1, {"fr", "us"}},
        {"2003", "Habitify", AppFace{std::nullopt, 4.7, 9821}, 1, 2, {"us"}}};
    model.followed = {"2003"};
    // Kept by hand in step with the grid: the six counts of a country add up to its cells, 6 for
    // us, 4 for gb, 3 each for fr and de. A cell added or changed above needs its band changed
    // here.
    model.countries = {{"us", GalleryKit::bands(2, 2, 1, 0, 1, 0)},
                       {"gb", GalleryKit::bands(2, 0, 0, 1, 0, 1)},
                       {"fr", GalleryKit::bands(1, 2, 0, 0, 0, 0)},
                       {"de", GalleryKit::bands(0, 2, 0, 0, 0, 1)}};
    // The counts are the grid's, and the sentences the catalogue's in the language of the picture,
    // as the day's read model makes them.
    model.countryCount = std::int64_t(model.grid.columns.size());
    // Counts cells, not rows: a phrase followed in three countries counts three times, so the six
    // rows give 16.
    for (const auto& row : model.grid.rows)
        model.phraseCount += std::int64_t(row.cells.size());
    model.sealText = Seal::text(model.seal, Calendar::utc());
    std::vector<Move> moves;
    for (const auto& row : model.moves)
        moves.push_back(row.move);
    model.headline =
        Headline::sentence(moves, model.corrections, model.seal, false, model.app.store);
    return model;
}

QWidget* todayPage(QWidget* parent, bool lower)
{
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* card = new Panel(20);
    // The screen is built without its own scrolling because the scroll area around the card does
    // that, and with empty inputs, so a click on a move opens nothing.
    auto* screen = new TodayScreen(galleryDay(), false, {});
    card->setContent(screen);
    scroll->setWidget(card);
    if (lower) {
        // Down to the moves, once the page is laid out.
        QTimer::singleShot(0, scroll, [scroll, screen] {
            // The bar is set 60 short of the movers' top, which leaves some of the page above them
            // in view. Having `scroll` as the timer's context drops the call if the page is
            // deleted first.
            const QPoint at = screen->movers().mapTo(screen, QPoint(0, 0));
            scroll->verticalScrollBar()->setValue(at.y() - 60);
        });
    }
    return page;
}

} // namespace

QWidget* todayGalleryPage(QWidget* parent)
{
    return todayPage(parent, false);
}

QWidget* todayGridGalleryPage(QWidget* parent)
{
    return todayPage(parent, true);
}

TodayModel todayGalleryModel()
{
    return galleryDay();
}

} // namespace tallisk
