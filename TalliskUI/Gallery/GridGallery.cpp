/*
 * Builds two keyword-by-country grids and shows each in a panel at the top of its own page. The
 * App Store grid is written out by hand so that it can hold the rarer statuses; the Google Play
 * grid is computed from row and column numbers, which gives many columns without a long table.
 * Both make their cells with galleryCell, dated against the same fixed day, and both reach the
 * page through gridPanel.
 */
#include "GridGallery.h"

#include "GalleryKit.h"

#include "Grid/GridView.h"
#include "Theme/Panel.h"

namespace tallisk {

namespace {

const Day kGridGalleryToday{2026, 12, 15};

// back counts days before the grid's today, so the default 0 dates a cell today and 1 dates it
// yesterday.
GridCell galleryCell(std::int64_t id, std::string phrase, std::optional<ObservationStatus> status,
                     std::int64_t back = 0, std::optional<std::int64_t> samples = std::nullopt)
{
    return {id, std::move(phrase), std::move(status), kGridGalleryToday.adding(-back), samples};
}

GridModel appStoreGrid()
{
    using S = ObservationStatus;
    GridModel grid;
    grid.columns = {"us", "gb", "fr", "de", "es"};
    // A country left out of a row has no cell at all, which is not the same as a cell with an
    // empty status: focus timer has the latter in fr and nothing in de or es. Cell ids are the row
    // number times ten plus a running number, which keeps them distinct across rows.
    grid.rows = {
        {1,
         "habit tracker",
         {{"us", galleryCell(11, "habit tracker", S::measured(4))},
          {"gb", galleryCell(12, "habit tracker", S::measured(9))},
          {"fr", galleryCell(13, "suivi habitudes", S::measured(17))},
          {"de", galleryCell(14, "gewohnheiten tracker", S::measured(38))},
          {"es", galleryCell(15, "seguimiento de hábitos", S::failed(FailureReason::offline))}}},
        {2,
         "daily planner",
         {{"us", galleryCell(21, "daily planner", S::measured(62))},
          {"gb", galleryCell(22, "daily planner", S::notRanked(250))},
          {"fr", galleryCell(23, "agenda quotidien", S::measured(12), 1)},
          {"de", galleryCell(24, "tagesplaner", S::measured(8), 0, 2)}}},
        {3,
         "focus timer",
         {{"us", galleryCell(31, "focus timer", S::corrected("focus time", 14))},
          {"gb", galleryCell(32, "focus timer", S::suspect("canary", 6))},
          {"fr", galleryCell(33, "focus timer", std::nullopt)}}},
        {4,
         "routine builder for mornings and evenings with reminders",
         {{"us", galleryCell(41, "routine builder for mornings and evenings with reminders",
                             S::measured(1))}}},
        {5,
         "streaks",
         {{"us", galleryCell(51, "streaks", S::measured(23))},
          {"es", galleryCell(52, "rachas", S::skipped(SkipReason{}))}}},
        {6, "goal journal", {{"gb", galleryCell(61, "goal journal", S::measured(104))}}},
        {7,
         "pomodoro",
         {{"us", galleryCell(71, "pomodoro", S::measured(3))},
          {"gb", galleryCell(72, "pomodoro", S::measured(5))},
          {"fr", galleryCell(73, "pomodoro", S::measured(2))},
          {"de", galleryCell(74, "pomodoro", S::measured(11))},
          {"es", galleryCell(75, "pomodoro", S::measured(27))}}}};
    return grid;
}

GridModel playGrid()
{
    GridModel grid;
    for (const char* code : {"us", "gb", "ca", "au", "fr", "de", "it", "es", "nl", "be", "ch", "at",
                             "se", "no", "dk", "fi", "pt", "br", "mx"})
        grid.columns.push_back(code);
    for (std::int64_t row = 0; row < 3; ++row) {
        GridRow each{row + 1, row == 0 ? "habit tracker" : row == 1 ? "planner" : "timer", {}};
        // The remainders scatter the states yet give the same grid on each run. In row 0, columns
        // 3, 7, 11 and 15 get no cell, while 0, 9 and 18 are not ranked. Measured ranks lie
        // between 1 and 29, under the 30 that notRanked carries: row 0, column 1 gives 5 % 29 + 1
        // = 6. Ids stay distinct as long as there are fewer than 100 columns.
        for (std::size_t c = 0; c < grid.columns.size(); ++c)
            if ((c + std::size_t(row)) % 4 != 3)
                each.cells[grid.columns[c]] = galleryCell(
                    row * 100 + std::int64_t(c), each.concept_,
                    (c * 7 + std::size_t(row)) % 9 == 0
                        ? ObservationStatus::notRanked(30)
                        : ObservationStatus::measured(std::int64_t((c * 5 + 3 * row) % 29 + 1)));
        grid.rows.push_back(each);
    }
    return grid;
}

Panel* gridPanel(GridModel grid, Store store, QWidget* parent)
{
    auto* panel = new Panel(0, parent);
    // The handler ignores the id it receives, so the sample grid leads nowhere.
    panel->setContent(new GridView(
        std::move(grid), store, kGridGalleryToday, [](std::int64_t) {}, 52, 32, 20));
    return panel;
}

} // namespace

QWidget* gridPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 16);
    page->column()->addWidget(gridPanel(appStoreGrid(), Store::appStore, page));
    // The stretch takes the spare height, so the panel stays at the top instead of growing.
    page->column()->addStretch();
    return page;
}

QWidget* gridPlayPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 16);
    page->column()->addWidget(gridPanel(playGrid(), Store::googlePlay, page));
    page->column()->addStretch();
    return page;
}

} // namespace tallisk
