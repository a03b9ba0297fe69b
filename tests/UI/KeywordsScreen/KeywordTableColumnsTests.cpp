/*
 * Pins down how a keyword row's width is shared among its eight columns and how the layout applies
 * that split to real widgets. The parameterised cases fix the numbers: the keyword column takes
 * what the fixed columns and gaps leave, and below 1,012 points a compact form with smaller gaps
 * takes over. The layout tests then place cells of known height and read their geometry back. A
 * last test fixes the row tints.
 */
#include "KeywordsScreen/KeywordTableColumns.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tallisk {
namespace {

using Starts = std::array<double, KeywordTableColumns::kColumnCount>;

// starts holds each column's left edge. In full1200 the keyword column is 408 wide and the next
// begins at 420, a gap of 12; in compact800 it is 264 and the next begins at 272, a gap of 8.
struct WidthCase {
    const char* name;
    double width;
    bool compact;
    double keyword;
    Starts starts;
};

class KeywordColumnWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(KeywordColumnWidths, chooseTheFormAndPlaceTheColumns)
{
    const WidthCase& c = GetParam();
    const KeywordTableColumns::Widths widths = KeywordTableColumns::widths(c.width);
    EXPECT_EQ(widths.compact, c.compact);
    EXPECT_EQ(widths.keyword, c.keyword);
    EXPECT_EQ(widths.starts(), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordColumnWidths,
    ::testing::Values(
        WidthCase{"full1200", 1200, false, 408, {0, 420, 582, 714, 822, 904, 1036, 1188}},
        WidthCase{"full1012KeepsTheLeastKeyword",
                  1012,
                  false,
                  220,
                  {0, 232, 394, 526, 634, 716, 848, 1000}},
        WidthCase{"compact1011", 1011, true, 475, {0, 483, 523, 627, 703, 783, 891, 999}},
        WidthCase{"compact800", 800, true, 264, {0, 272, 312, 416, 492, 572, 680, 788}},
        // The fixed columns need 536 points: they run 36 past the edge.
        WidthCase{"compact500RunsPastTheEdge", 500, true, 0, {0, 8, 48, 152, 228, 308, 416, 524}},
        WidthCase{"notANumber",
                  std::numeric_limits<double>::quiet_NaN(),
                  true,
                  0,
                  {0, 8, 48, 152, 228, 308, 416, 524}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordTableColumns, theChevronColumnEndsOnTheRowsEdge)
{
    const auto widths = KeywordTableColumns::widths(1200);
    // The last column starts at 1,188 and is 12 wide, so it ends at 1,200 with no gap after it.
    EXPECT_EQ(widths.starts().back() + widths.all().back(), 1200);
}

// A cell of a fixed height whose width follows what it is offered.
class Cell final : public QWidget {
public:
    Cell(int height, QWidget* parent) : QWidget(parent), m_height(height) {}
    QSize sizeHint() const override { return {10, m_height}; }

private:
    int m_height;
};

TEST(KeywordColumnsLayout, centresEachCellInItsColumnOnTheTallestCell)
{
    QWidget row;
    auto* layout = new KeywordColumnsLayout(&row);
    const std::vector<int> heights{60, 20, 30};
    std::vector<Cell*> cells;
    for (const int height : heights) {
        cells.push_back(new Cell(height, &row));
        layout->addWidget(cells.back());
    }
    EXPECT_EQ(layout->heightForWidth(800), 60);
    // The tallest cell, 60, sets the row height, so the 20-high cell starts at (60 - 20) / 2 = 20
    // and the 30-high one at 15. Each cell takes its column's width, not the 10 of its size hint.
    row.resize(800, 60);
    layout->setGeometry(QRect(0, 0, 800, 60));
    EXPECT_EQ(cells[0]->geometry(), QRect(0, 0, 264, 60));
    EXPECT_EQ(cells[1]->geometry(), QRect(272, 20, 32, 20));
    EXPECT_EQ(cells[2]->geometry(), QRect(312, 15, 96, 30));
}

// Left open, a row is 1,000 points: the compact form with a keyword column of 464.
TEST(KeywordColumnsLayout, takesTheWholeWidthAndMeasuresAnOpenOneAtAThousand)
{
    QWidget row;
    auto* layout = new KeywordColumnsLayout(&row);
    layout->addWidget(new Cell(20, &row));
    EXPECT_EQ(layout->sizeHint(), QSize(1000, 20));
    EXPECT_EQ(KeywordTableColumns::widths(KeywordTableColumns::openWidth).keyword, 464);
}

TEST(KeywordColumnsLayout, leavesANinthCellOut)
{
    QWidget row;
    auto* layout = new KeywordColumnsLayout(&row);
    for (int i = 0; i < 8; ++i)
        layout->addWidget(new Cell(20, &row));
    auto* ninth = new Cell(90, &row);
    layout->addWidget(ninth);
    // Set by hand to a place no column would give, so an unchanged geometry shows that the layout
    // skipped this cell. Its height of 90 would also raise the row above 20 if it counted.
    ninth->setGeometry(5, 5, 1, 1);
    EXPECT_EQ(layout->heightForWidth(1200), 20);
    layout->setGeometry(QRect(0, 0, 1200, 20));
    EXPECT_EQ(ninth->geometry(), QRect(5, 5, 1, 1));
}

TEST(TableRowStyle, tintsPressedRowsMoreThanHoveredOnes)
{
    EXPECT_EQ(TableRowStyle::tint(true, false), 0.06);
    EXPECT_EQ(TableRowStyle::tint(true, true), 0.06);
    EXPECT_EQ(TableRowStyle::tint(false, true), 0.03);
    EXPECT_EQ(TableRowStyle::tint(false, false), 0);
}

} // namespace
} // namespace tallisk
