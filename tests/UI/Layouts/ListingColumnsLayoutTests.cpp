/*
 * Checks where a two-column comparison with a reasons part puts its frames, wide and narrow, and
 * what becomes of the children when their count does not fit. Most cases call `arrange` directly
 * with a height function in place of widgets, so the frames follow from numbers alone. The last
 * one runs the same layout on real widgets through `sizeHint` and `setGeometry`.
 */
#include "Layouts/ListingColumnsLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const ListingColumnsLayout& proposerPage()
{
    static const ListingColumnsLayout layout(300, 20, 860);
    return layout;
}

// Listing columns 100 and 140 tall whatever their width; the reasons shorter when wider.
double sampleHeights(std::size_t index, double width)
{
    switch (index) {
    case 0:
        return 100;
    case 2:
        return 140;
    case 4:
        // The reasons get 300 on a wide page and the full 859 on a narrow one, so this limit tells
        // the tests which width was asked for.
        return width >= 500 ? 60 : 200;
    default:
        return 0;
    }
}

TEST(ListingColumnsLayout, aWidePageSetsTheFivePartsSideBySide)
{
    // 860 - 300 - 80 - 2 = 478, halved.
    EXPECT_EQ(proposerPage().columnWidth(860), 239);
    const auto arranged = proposerPage().arrange(860, 5, sampleHeights);
    ASSERT_EQ(arranged.frames.size(), 5U);
    EXPECT_EQ(arranged.frames[0], QRectF(0, 0, 239, 100));
    // 239 + 20 puts the divider at 259, and 259 + 1 + 20 puts the next column at 280. The dividers
    // are 200 high because the reasons are the tallest part here.
    EXPECT_EQ(arranged.frames[1], QRectF(259, 0, 1, 200));
    EXPECT_EQ(arranged.frames[2], QRectF(280, 0, 239, 140));
    EXPECT_EQ(arranged.frames[3], QRectF(539, 0, 1, 200));
    EXPECT_EQ(arranged.frames[4], QRectF(560, 0, 300, 200));
    EXPECT_EQ(arranged.size, QSizeF(860, 200));
    // Placed in taller bounds, the dividers run the bounds' height.
    EXPECT_EQ(proposerPage().arrange(860, 5, sampleHeights, 400.0).frames[3].height(), 400);
}

TEST(ListingColumnsLayout, aNarrowPagePutsTheReasonsUnderARule)
{
    // 859 - 40 - 1 = 818, halved.
    EXPECT_EQ(proposerPage().columnWidth(859), 409);
    const auto arranged = proposerPage().arrange(859, 5, sampleHeights, 999.0);
    EXPECT_EQ(arranged.frames[1], QRectF(429, 0, 1, 140));
    EXPECT_EQ(arranged.frames[2], QRectF(450, 0, 409, 140));
    // The rule lies 20 below the taller column, 140 + 20, and the reasons start at 160 + 1 + 20 =
    // 181. The bounds of 999 change nothing here: the divider stays 140 high.
    EXPECT_EQ(arranged.frames[3], QRectF(0, 160, 859, 1));
    EXPECT_EQ(arranged.frames[4], QRectF(0, 181, 859, 60));
    EXPECT_EQ(arranged.size, QSizeF(859, 241));
}

TEST(ListingColumnsLayout, anyOtherCountShowsTheFirstAloneAtTheFullWidth)
{
    for (const std::size_t count : {1U, 4U, 6U}) {
        const auto arranged = proposerPage().arrange(700, count, sampleHeights);
        EXPECT_EQ(arranged.frames[0], QRectF(0, 0, 700, 100)) << count;
        for (std::size_t i = 1; i < count; ++i)
            EXPECT_TRUE(arranged.frames[i].isNull()) << count;
        EXPECT_EQ(arranged.size, QSizeF(700, 100));
    }
    // With no parts the width is kept and the height is zero.
    EXPECT_EQ(proposerPage().arrange(700, 0, sampleHeights).size, QSizeF(700, 0));
}

class ComparisonBlock final : public QWidget {
public:
    explicit ComparisonBlock(int height) : m_height(height) {}
    QSize sizeHint() const override { return {10, m_height}; }

private:
    int m_height;
};

TEST(ListingColumnsLayout, asksTheOpenWidthAndHidesWhatItDoesNotPlace)
{
    QWidget page;
    auto* layout = new ListingColumnsLayout(300, 20, 860, &page);
    auto* live = new ComparisonBlock(120);
    auto* stray = new ComparisonBlock(50);
    layout->addWidget(live);
    layout->addWidget(stray);
    // Two children are not five, so the height is the first one's 120.
    EXPECT_EQ(layout->sizeHint(), QSize(1000, 120));
    layout->setGeometry(QRect(0, 0, 700, 120));
    EXPECT_EQ(live->geometry(), QRect(0, 0, 700, 120));
    EXPECT_TRUE(stray->geometry().isEmpty());
}

} // namespace
} // namespace tallisk
