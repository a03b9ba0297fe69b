/*
 * Checks how columns share a width by ratio and when the third of three drops under the first. The
 * frame cases use a shared layout without a parent, and the last case gives the same ratios, gap
 * and threshold to real widgets. Heights are passed in, so a column's height never depends on its
 * width here.
 */
#include "Layouts/RatioColumns.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const RatioColumns& draftPage()
{
    static const RatioColumns columns({0.85, 1.25, 1.0}, 16, 980);
    return columns;
}

TEST(RatioColumns, shareAThousandPointsByRatiosAfterTheGaps)
{
    // 968 free points over a sum of 3.1.
    const auto frames = draftPage().frames(1000, {100, 300, 200});
    ASSERT_EQ(frames.size(), 3U);
    EXPECT_NEAR(frames[0].width(), 265.4, 0.05);
    EXPECT_NEAR(frames[1].width(), 390.3, 0.05);
    EXPECT_NEAR(frames[2].width(), 312.3, 0.05);
    EXPECT_NEAR(frames[1].x(), 281.4, 0.05);
    EXPECT_NEAR(frames[2].x(), 687.7, 0.05);
    for (const QRectF& frame : frames)
        EXPECT_EQ(frame.y(), 0);
    // Each frame keeps the height it was given; the row is as high as the tallest.
    EXPECT_EQ(frames[1].height(), 300);
    EXPECT_EQ(draftPage().height(1000, {100, 300, 200}), 300);
}

TEST(RatioColumns, putTheThirdOfThreeUnderTheFirstBelowTheirWidth)
{
    const auto frames = draftPage().frames(900, {100, 300, 200});
    ASSERT_EQ(frames.size(), 3U);
    // Two columns from 0.85 and 1.25 over 884 free points.
    EXPECT_NEAR(frames[0].width(), 357.8, 0.05);
    EXPECT_NEAR(frames[1].width(), 526.2, 0.05);
    EXPECT_NEAR(frames[1].x(), 373.8, 0.05);
    // The third column starts at 100 + 16 = 116, the gap serving between lines too. The total is
    // then the larger of 300 and 116 + 200 = 316.
    EXPECT_EQ(frames[2], QRectF(0, 116, frames[0].width(), 200));
    EXPECT_EQ(draftPage().columnWidths(900, 3)[2], frames[0].width());
    EXPECT_EQ(draftPage().height(900, {100, 300, 200}), 316);

    // Exactly at the threshold the page is wide.
    EXPECT_EQ(draftPage().frames(980, {100, 300, 200})[2].y(), 0);
    // Only three columns ever move.
    for (const std::vector<double>& heights :
         {std::vector<double>{100, 300}, std::vector<double>{1, 2, 3, 4}}) {
        for (const QRectF& frame : draftPage().frames(500, heights))
            EXPECT_EQ(frame.y(), 0);
    }
}

TEST(RatioColumns, leaveRoomWhenRatiosAreFractionsAndCountMissingOnesAsOne)
{
    // Ratios that sum to less than one are taken as shares of the whole width: 0.3 and 0.2 of 1000
    // leave 500 empty.
    const RatioColumns fractions({0.3, 0.2}, 0, 0);
    const auto frames = fractions.frames(1000, {10, 10});
    EXPECT_EQ(frames[0], QRectF(0, 0, 300, 10));
    EXPECT_EQ(frames[1], QRectF(300, 0, 200, 10));

    const RatioColumns short_({2}, 10, 0);
    // 320 less two gaps is 300, shared as 2, 1 and 1: a quarter is 75.
    EXPECT_EQ(short_.widths(320, 3), (std::vector<double>{150, 75, 75}));
    // Gaps wider than the width leave nothing to share.
    EXPECT_EQ(short_.widths(15, 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(short_.height(500, {}), 0);
}

class RatioBlock final : public QWidget {
public:
    explicit RatioBlock(int height) : m_height(height) {}
    QSize sizeHint() const override { return {50, m_height}; }

private:
    int m_height;
};

TEST(RatioColumns, placeWidgetsAndAskTheOpenWidthWhenUnbounded)
{
    QWidget page;
    auto* columns = new RatioColumns({0.85, 1.25, 1.0}, 16, 980, &page);
    std::vector<RatioBlock*> blocks{new RatioBlock(100), new RatioBlock(300), new RatioBlock(200)};
    for (RatioBlock* block : blocks)
        columns->addWidget(block);

    // The open width of 1000 is above the threshold of 980, so the three stand side by side and
    // the tallest gives 300.
    EXPECT_EQ(columns->sizeHint(), QSize(1000, 300));
    EXPECT_EQ(columns->heightForWidth(900), 316);

    page.resize(900, 316);
    columns->setGeometry(QRect(0, 0, 900, 316));
    // Widgets sit on whole pixels: the left edge 373.8 becomes 374, while the widths 526.2 and
    // 357.8 become 526 and 357.
    EXPECT_EQ(blocks[1]->geometry(), QRect(374, 0, 526, 300));
    EXPECT_EQ(blocks[2]->geometry(), QRect(0, 116, 357, 200));
}

} // namespace
} // namespace tallisk
