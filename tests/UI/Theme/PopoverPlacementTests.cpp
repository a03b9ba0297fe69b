#include "Theme/PopoverPlacement.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using PopoverPlacement::Align;
using PopoverPlacement::Side;

// A 1366 × 768 screen whose top bar takes 27 points.
const QRect kLaptop(0, 27, 1366, 741);

struct PlacementCase {
    const char* name;
    QRect anchor;
    QSize size;
    Side side;
    Align align;
    QPoint expected;
};

class PopoverPlacing : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PopoverPlacing, keepsThePopoverInsideTheScreen)
{
    const auto& each = GetParam();
    const QPoint at =
        PopoverPlacement::place(each.anchor, each.size, kLaptop, each.side, each.align, 4);
    EXPECT_EQ(at, each.expected);
    EXPECT_TRUE(kLaptop.contains(QRect(at, each.size)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PopoverPlacing,
    ::testing::Values(
        // The launch plan's link field from a button 300 points from the right edge: it would
        // run 79 points off the screen from the button's leading edge, so it slides left.
        PlacementCase{"leadingNearTheRightEdgeSlidesLeft", QRect(1065, 500, 140, 28),
                      QSize(380, 114), Side::above, Align::leading, QPoint(986, 382)},
        PlacementCase{"leadingWithRoomStaysOnTheButton", QRect(400, 500, 140, 28), QSize(380, 114),
                      Side::above, Align::leading, QPoint(400, 382)},
        // No room above under the top bar: below instead, still slid inside.
        PlacementCase{"aboveWithoutRoomOpensBelow", QRect(1300, 60, 40, 20), QSize(380, 114),
                      Side::above, Align::leading, QPoint(986, 84)},
        PlacementCase{"belowWithoutRoomOpensAbove", QRect(600, 700, 40, 20), QSize(200, 120),
                      Side::below, Align::centre, QPoint(520, 576)},
        PlacementCase{"centredNearTheLeftEdgeSlidesRight", QRect(5, 300, 20, 20), QSize(260, 80),
                      Side::below, Align::centre, QPoint(0, 324)},
        // A switcher beside a card on the right of the screen opens on the card's other side.
        PlacementCase{"trailingWithoutRoomOpensLeading", QRect(1100, 40, 200, 50), QSize(320, 400),
                      Side::trailing, Align::leading, QPoint(776, 40)},
        PlacementCase{"trailingLowOnTheScreenRises", QRect(20, 600, 200, 50), QSize(320, 400),
                      Side::trailing, Align::leading, QPoint(224, 368)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PopoverPlacement, aPopoverTallerThanTheScreenKeepsItsTopOnIt)
{
    const QPoint at =
        PopoverPlacement::place(QRect(600, 400, 40, 20), QSize(300, 900), kLaptop, Side::below);
    EXPECT_EQ(at.y(), kLaptop.top());
    EXPECT_EQ(at.x(), 470);
}

} // namespace
} // namespace tallisk
