/*
 * Checks the grid of keywords by country: how widths are shared, what the title, legend and
 * tooltips say, which clicks open a phrase, and how cells are drawn. Most tests start from one
 * small model that mixes measured, failed, unranked, corrected, unread and untracked cells.
 * GridView tests go through a helper that shows the view in a parent and records opened phrase
 * IDs, while GridTable tests build the table alone and set its columns by hand. Language and
 * reduced motion are set for a scope where a text or a picture depends on them.
 */
#include "Grid/GridTable.h"
#include "Grid/GridView.h"

#include "KeywordCells/DrawnCell.h"
#include "Strings/Grid.h"
#include "Strings/Language.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// A fixed day passed in as today, so that which cells count as older does not depend on when the
// tests run.
const Day kGridToday{2026, 3, 10};

// The defaults describe a finished reading of today. Passing a day or a sample count is what makes
// a cell older or provisional.
GridCell cellOf(std::int64_t phraseID, std::string phrase, std::optional<ObservationStatus> status,
                Day day = kGridToday, std::optional<std::int64_t> samples = std::nullopt)
{
    return {phraseID, std::move(phrase), std::move(status), day, samples};
}

GridRow rowOf(std::int64_t conceptID, std::string concept_, std::map<std::string, GridCell> cells)
{
    return {conceptID, std::move(concept_), std::move(cells)};
}

// Three keywords in three countries, seven phrases: "timer" is not tracked in Japan.
GridModel sevenPhrases()
{
    // The tests below rely on particular cells, by row and column from 0: (0, 1) was read
    // yesterday, (1, 1) has only 2 samples, (1, 2) does not exist, and (2, 0) exists but has no
    // status yet.
    GridModel grid;
    grid.columns = {"us", "fr", "jp"};
    grid.rows = {
        rowOf(1, "habit tracker",
              {{"us", cellOf(11, "habit tracker", ObservationStatus::measured(4))},
               {"fr", cellOf(12, "suivi habitudes", ObservationStatus::measured(18),
                             kGridToday.adding(-1))},
               {"jp", cellOf(13, "習慣", ObservationStatus::failed(FailureReason::offline))}}),
        rowOf(2, "timer",
              {{"us", cellOf(21, "timer", ObservationStatus::notRanked(250))},
               {"fr", cellOf(22, "minuteur", ObservationStatus::measured(7), kGridToday, 2)}}),
        rowOf(3, "focus",
              {{"us", cellOf(31, "focus", std::nullopt)},
               {"jp", cellOf(33, "focus", ObservationStatus::corrected("fokus", 3))}})};
    return grid;
}

// Records the phrase IDs in the order in which they are opened. The callback holds a pointer to
// this object, so it must stay in place for as long as a view may still be clicked.
struct Opened {
    std::vector<std::int64_t> ids;
    std::function<void(std::int64_t)> callback()
    {
        return [this](std::int64_t id) { ids.push_back(id); };
    }
};

// Builds a view of the given width and shows it. The parent owns the view, so the returned pointer
// is valid only while the parent lives. The width includes the insets, so 1040 leaves 1000 for the
// columns.
GridView* gridIn(QWidget& parent, GridModel grid, Store store, Opened& opened, int width)
{
    auto* view =
        new GridView(std::move(grid), store, kGridToday, opened.callback(), 52, 32, 20, &parent);
    // Shown, so that each resize lays the grid out at once.
    parent.resize(1600, 1200);
    parent.show();
    view->show();
    // The height depends on the width, so it is asked for at the very width being set.
    view->resize(width, view->heightForWidth(width));
    return view;
}

struct ColumnsCase {
    const char* name;
    double inner; // the width between the insets
    std::size_t countries;
    GridColumns expected;
};

class GridWidths : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(GridWidths, shareTheWidthOrScroll)
{
    // The function takes the outer width, so the inset of 20 on either side is added back to the
    // case's inner width.
    const auto columns = GridView::columnsFor(GetParam().inner + 40, 20, GetParam().countries);
    EXPECT_DOUBLE_EQ(columns.concept_, GetParam().expected.concept_);
    // The tolerance allows for rounded expectations such as 41.11, which stands for 740 / 18.
    EXPECT_NEAR(columns.column, GetParam().expected.column, 0.01);
    EXPECT_EQ(columns.scrolls, GetParam().expected.scrolls);
}

// The keyword column stays between 180 and 280, and the countries share the rest. With 1000 inside
// and 18 countries, 740 / 18 = 41.11 fits; with 19 it would be 38.95, below 40, so the columns
// become 48 wide and the table scrolls. Exactly 40, from (660 − 180) / 12, still fits. Wide shares
// stop at 96: three countries in 1500 would otherwise get over 400 each. No countries at all
// yields the scrolling result.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridWidths,
    ::testing::Values(ColumnsCase{"narrowKeywordColumn", 500, 3, {180, 96, false}},
                      ColumnsCase{"keywordColumnShare", 1000, 18, {260, 41.11, false}},
                      ColumnsCase{"nineteenCountriesScroll", 1000, 19, {260, 48, true}},
                      ColumnsCase{"underForty", 1000, 20, {260, 48, true}},
                      ColumnsCase{"fortyIsEnough", 660, 12, {180, 40, false}},
                      ColumnsCase{"widestKeywordColumn", 1500, 3, {280, 96, false}},
                      ColumnsCase{"noCountries", 1000, 0, {260, 48, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridView, titlesCountsPhrasesAndMarksUntrackedCountries)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // With reduced motion the cells are filled in at once, so the picture taken below shows them
    // complete.
    const testing::ScopedReduceMotion still(true);
    QWidget parent;
    Opened opened;
    GridModel grid = sevenPhrases();
    // Four more keywords tracked in the US alone: seven keywords in all.
    for (std::int64_t id = 4; id <= 7; ++id)
        grid.rows.push_back(rowOf(id, "word " + std::to_string(id),
                                  {{"us", cellOf(id * 10 + 1, "word " + std::to_string(id),
                                                 ObservationStatus::measured(id * 9))}}));
    // Removes "timer" and "focus", which leaves five rows. They hold 3 + 4 × 1 = 7 cells, so the 7
    // expected in the title agrees with the number of tracked cells, not of rows.
    grid.rows.erase(grid.rows.begin() + 1, grid.rows.begin() + 3);
    GridView* view = gridIn(parent, grid, Store::appStore, opened, 1040);
    EXPECT_EQ(view->title().legend().text(), "RANKS BY KEYWORD AND COUNTRY");
    EXPECT_EQ(view->title().detail().text(), "7 keywords · 3 countries");

    GridView* three = gridIn(parent, sevenPhrases(), Store::appStore, opened, 1040);
    GridTable& table = three->table();
    EXPECT_EQ(table.toolTipAt(table.cellRect(1, 2).center()),
              QString::fromUtf8(Strings::Grid::notTrackedInCountry().data()));
    // A height of 10 lies in the header above the cells, where the tooltip names the country of
    // the column.
    EXPECT_EQ(table.toolTipAt(QPointF(table.cellRect(0, 1).center().x(), 10)), "France");
    // Row 1, column 2 is "timer" in Japan, which has no cell, so the click must open nothing. The
    // next two clicks hit cells and must report their phrase IDs in click order.
    testing::click(table, table.cellRect(1, 2).center());
    EXPECT_TRUE(opened.ids.empty());
    testing::click(table, table.cellRect(1, 1).center());
    testing::click(table, table.cellRect(2, 2).center());
    EXPECT_EQ(opened.ids, (std::vector<std::int64_t>{22, 33}));

    // The untracked cell draws a dot in the hatch colour; a tracked one does not.
    const QImage image = testing::render(table, table.size(), Appearance::light);
    // Searches a cell's frame for one pixel close to the hatch colour; a single hit is enough.
    const auto hatched = [&](QRectF frame) {
        frame.adjust(0, 0, 0, -3); // above the row's rule
        for (int y = int(frame.top()); y < int(frame.bottom()); ++y)
            for (int x = int(frame.left()); x < int(frame.right()); ++x)
                if (testing::nearColour(image.pixelColor(x, y),
                                        Palette::hatch.resolve(Appearance::light), 30))
                    return true;
        return false;
    };
    EXPECT_TRUE(hatched(table.cellRect(1, 2)));
    EXPECT_FALSE(hatched(table.cellRect(0, 0)));
}

TEST(GridView, legendFollowsTheStoresDepth)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    QWidget parent;
    Opened opened;
    // Collects the texts of the sample cells in a view's legend, joined into one string to search.
    const auto legendText = [](const GridView& view) {
        QStringList texts;
        // CellView has no meta-object of its own: qobject_cast would take any widget.
        for (const auto* child : view.legend().findChildren<QWidget*>())
            if (const auto* cell = dynamic_cast<const CellView*>(child))
                texts << cell->cell().text();
        return texts.join('|');
    };
    // The depth differs by store: the App Store legend marks ranks beyond 250, the Google Play one
    // beyond 30.
    const QString appStore =
        legendText(*gridIn(parent, sevenPhrases(), Store::appStore, opened, 900));
    EXPECT_TRUE(appStore.contains(">250")) << appStore.toStdString();
    const QString play =
        legendText(*gridIn(parent, sevenPhrases(), Store::googlePlay, opened, 900));
    EXPECT_TRUE(play.contains(">30")) << play.toStdString();
    EXPECT_TRUE(play.contains(QString::fromStdString(Strings::Grid::notInFirst(30))));
    EXPECT_FALSE(play.contains(">250"));
}

TEST(GridView, nineteenCountriesScrollInAThousandPointsWhileEighteenFit)
{
    QWidget parent;
    Opened opened;
    // Makes distinct two-letter codes by counting up the first letter: "ax", "bx" and so on, which
    // holds for up to 26 columns. Only "ax" has a cell.
    const auto countries = [](std::size_t count) {
        GridModel grid;
        for (std::size_t i = 0; i < count; ++i)
            grid.columns.push_back({char('a' + i), 'x'});
        grid.rows = {
            rowOf(1, "timer", {{"ax", cellOf(1, "timer", ObservationStatus::measured(3))}})};
        return grid;
    };
    GridView* fits = gridIn(parent, countries(18), Store::appStore, opened, 1040);
    EXPECT_FALSE(fits->table().columns().scrolls);
    EXPECT_FALSE(fits->fades());
    EXPECT_EQ(fits->scrollArea().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The table should fill 40 + 260 + 740 = 1040 exactly; the extra half point absorbs rounding
    // in the fractional columns.
    EXPECT_LE(fits->table().tableWidth(), 1040.5);

    GridView* scrolls = gridIn(parent, countries(19), Store::appStore, opened, 1040);
    EXPECT_TRUE(scrolls->table().columns().scrolls);
    EXPECT_TRUE(scrolls->fades());
    // This comes to 40 + 260 + 912 = 1212, wider than the 1040 given to the view, so the table
    // must overflow its viewport.
    EXPECT_DOUBLE_EQ(scrolls->table().tableWidth(), 40 + 260 + 19 * 48);
    EXPECT_GT(scrolls->table().width(), scrolls->scrollArea().viewport()->width());
    // A click still opens the phrase where the table scrolls.
    testing::click(scrolls->table(), scrolls->table().cellRect(0, 0).center());
    EXPECT_EQ(opened.ids, (std::vector<std::int64_t>{1}));
}

TEST(GridTable, drawsOnlyUnfinishedOrOlderReadingsFaint)
{
    const auto stale = [](std::optional<ObservationStatus> status, Day day,
                          std::optional<std::int64_t> samples) {
        return GridTable::stale(cellOf(1, "x", std::move(status), day, samples), kGridToday);
    };
    EXPECT_TRUE(stale(ObservationStatus::measured(3), kGridToday.adding(-1), std::nullopt));
    EXPECT_TRUE(stale(ObservationStatus::measured(3), kGridToday, 2));
    EXPECT_FALSE(stale(ObservationStatus::measured(3), kGridToday, std::nullopt));
    // A cell without a status is not stale, even when it is three days old and has a single
    // sample.
    EXPECT_FALSE(stale(std::nullopt, kGridToday.adding(-3), 1));

    // Yesterday's 4 is drawn at a little over half the strength of today's.
    const testing::ScopedReduceMotion still(true);
    GridModel grid;
    grid.columns = {"us", "fr"};
    grid.rows = {rowOf(
        1, "timer",
        {{"us", cellOf(1, "timer", ObservationStatus::measured(4))},
         {"fr", cellOf(2, "minuteur", ObservationStatus::measured(4), kGridToday.adding(-1))}})};
    GridTable table(grid, 250, kGridToday, {}, {});
    // No GridView computes the widths here, so they are set directly: 200 for the keyword and 60
    // for each country.
    table.setColumns({200, 60, false});
    table.show();
    const QImage image = testing::render(table, QSize(340, 84), Appearance::light);
    const auto strongest = [&](const QRectF& frame) {
        // Finds the darkest pixel of a frame as the lowest sum of red, green and blue. It starts
        // at 765, the sum for white, so an empty frame would give a strength of 0 below.
        int least = 255 * 3;
        for (int y = int(frame.top()); y < int(frame.bottom()); ++y)
            for (int x = int(frame.left()); x < int(frame.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                least = std::min(least, c.red() + c.green() + c.blue());
            }
        return least;
    };
    const int paper = 3 * 255;
    const int today = paper - strongest(table.cellRect(0, 0));
    const int yesterday = paper - strongest(table.cellRect(0, 1));
    // Both cells show the same rank, so only the fading differs. If today's strength were 400,
    // yesterday's would be expected near 220.
    EXPECT_NEAR(double(yesterday) / today, 0.55, 0.1);
}

TEST(GridTable, explainsCellsAndKeywordsInTheirTooltips)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    GridModel grid = sevenPhrases();
    std::map<std::string, GridCell> many;
    for (const char* each : {"us", "fr", "de", "it", "es", "jp", "br"})
        many[each] = cellOf(1, std::string("w-") + each, ObservationStatus::measured(3));
    // The US phrase now equals the row's keyword, so it does not count among the other phrases:
    // seven cells leave six.
    many["us"].phrase = "word";
    // Replacing the columns keeps "us" and "fr" in places 0 and 1, so the cells of the earlier
    // rows checked below stay where they were.
    grid.columns = {"us", "fr", "de", "it", "es", "jp", "br"};
    grid.rows.push_back(rowOf(9, "word", many));
    GridTable table(grid, 250, kGridToday, {}, {});
    table.setColumns({200, 60, false});

    const auto provisional = table.toolTipAt(table.cellRect(1, 1).center());
    // The tooltip is optional, so it is asserted before it is dereferenced.
    ASSERT_TRUE(provisional);
    EXPECT_TRUE(provisional->startsWith("“minuteur” — ")) << provisional->toStdString();
    EXPECT_TRUE(provisional->endsWith(QString::fromStdString(Strings::Grid::provisional(2))));
    const auto older = table.toolTipAt(table.cellRect(0, 1).center());
    EXPECT_FALSE(older->endsWith(QString::fromStdString(Strings::Grid::provisional(2))));

    // A point at x = 30 falls in the keyword column. Both cells of this row say "focus" like the
    // keyword itself, so nothing is appended; the row added above lists its six differing phrases
    // after the keyword.
    EXPECT_EQ(table.toolTipAt(QPointF(30, table.cellRect(2, 0).center().y())), "focus");
    EXPECT_EQ(GridTable::otherPhrases(grid.rows[3]).size(), 6U);
    EXPECT_EQ(table.toolTipAt(QPointF(30, table.cellRect(3, 0).center().y())),
              "word · w-br · w-de · w-es · w-fr · w-it · w-jp");
}

TEST(GridTable, keepsTheRowEnteredLitAndFillsInAtOnceWithReducedMotion)
{
    GridTable table(sevenPhrases(), 250, kGridToday, {}, {});
    table.setColumns({200, 60, false});
    table.resize(table.sizeHint());
    // Sends the event straight to the table and returns once it is handled, so the hovered row can
    // be read right after.
    const auto move = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&table, &event);
    };
    move(table.cellRect(0, 0).center());
    // The hovered row is given by its concept ID, not its position: the first row reports 1.
    // Leaving the table clears it.
    EXPECT_EQ(table.hoveredRow(), 1);
    move(table.cellRect(1, 0).center());
    EXPECT_EQ(table.hoveredRow(), 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&table, &leave);
    EXPECT_FALSE(table.hoveredRow());

    {
        const testing::ScopedReduceMotion still(true);
        table.replayFill();
        EXPECT_EQ(table.fillOf(2, 2), 1);
    }
    // No events are processed between this call and the check, so the check sees the starting
    // state of the animation.
    table.replayFill();
    EXPECT_EQ(table.fillOf(0, 0), 0) << "hidden until the next turn";
}

} // namespace
} // namespace tallisk
