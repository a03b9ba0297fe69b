/*
 * Checks how a row divides its width by weight after the gaps are taken out, and that its columns
 * come out equally tall. The table of widths needs no widgets, as `widths` takes a width and a
 * count. The later cases lay out real children and ask an empty layout for its size.
 */
#include "Layouts/WeightedColumns.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tallisk {
namespace {

struct WidthsCase {
    const char* name;
    std::vector<double> weights;
    double width;
    int count;
    std::vector<double> expected;
};

class ColumnWidths : public ::testing::TestWithParam<WidthsCase> {};

TEST_P(ColumnWidths, shareTheWidthLeftByTheGapsByWeight)
{
    const WidthsCase c = GetParam();
    const WeightedColumns columns(c.weights, 20);
    // The doubles are compared exactly, so the cases use numbers that divide evenly. For
    // `missingWeightsWeighOne`, 540 - 40 = 500 over 3 + 1 + 1 gives 300, 100 and 100. For
    // `weightsBelowOneLeaveRoom`, 0.5 is half of 800, not the whole.
    EXPECT_EQ(columns.widths(c.width, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnWidths,
    ::testing::Values(WidthsCase{"threeToTwo", {3, 2}, 1020, 2, {600, 400}},
                      WidthsCase{"noColumns", {3, 2}, 1020, 0, {}},
                      WidthsCase{"oneColumnNoGap", {1}, 700, 1, {700}},
                      WidthsCase{"missingWeightsWeighOne", {3}, 540, 3, {300, 100, 100}},
                      WidthsCase{"extraWeightsIgnored", {1, 1, 5}, 220, 2, {100, 100}},
                      WidthsCase{"narrowerThanTheGaps", {1, 1, 1}, 30, 3, {0, 0, 0}},
                      WidthsCase{"weightsBelowOneLeaveRoom", {0.5}, 800, 1, {400}}),
    [](const auto& info) { return std::string(info.param.name); });

// A column that keeps its natural height, and one that grows to whatever it is offered.
QWidget* column(int naturalHeight, QSizePolicy::Policy vertical, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    // A plain widget without a layout has no size hint of its own, so the minimum height stands
    // for the natural one.
    widget->setMinimumHeight(naturalHeight);
    widget->setSizePolicy(QSizePolicy::Preferred, vertical);
    return widget;
}

TEST(WeightedColumns, asksForTheOpenWidthAndTheTallestColumnAndGivesEveryColumnThatHeight)
{
    QWidget row;
    auto* columns = new WeightedColumns({3, 2}, 20, &row);
    QWidget* tall = column(300, QSizePolicy::Fixed, &row);
    QWidget* stretching = column(120, QSizePolicy::Expanding, &row);
    tall->setFixedHeight(300);
    columns->addWidget(tall);
    columns->addWidget(stretching);
    EXPECT_EQ(columns->sizeHint().width(), WeightedColumns::kOpenWidth);
    EXPECT_EQ(columns->heightForWidth(1020), 300);

    row.resize(1020, 300);
    // The row is never shown, so the layout is told to place its children now.
    columns->activate();
    EXPECT_EQ(tall->geometry(), QRect(0, 0, 600, 300));
    // The second column starts at 600 + 20 and grows from 120 to the row's 300.
    EXPECT_EQ(stretching->geometry(), QRect(620, 0, 400, 300));
}

TEST(WeightedColumns, isZeroHighWithoutColumns)
{
    const WeightedColumns columns({3, 2}, 20);
    // The open width is asked for even with nothing to show.
    EXPECT_EQ(columns.sizeHint(), QSize(WeightedColumns::kOpenWidth, 0));
}

} // namespace
} // namespace tallisk
