#include "Layouts/FlowLayout.h"

#include "UI/Support/Render.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

struct FlowCase {
    const char* name;
    std::vector<QSizeF> sizes;
    std::optional<double> width;
    double spacing;
    double lineSpacing;
    std::vector<QRectF> frames;
    QSizeF size;
};

class FlowArrangement : public ::testing::TestWithParam<FlowCase> {};

TEST_P(FlowArrangement, placesItemsInLinesThatWrapAtTheWidth)
{
    const FlowCase& c = GetParam();
    const FlowLayout::Arrangement arrangement =
        FlowLayout::arrange(c.sizes, c.width, c.spacing, c.lineSpacing);
    EXPECT_EQ(arrangement.frames, c.frames);
    EXPECT_EQ(arrangement.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlowArrangement,
    ::testing::Values(
        // 0 + 40, 48 + 40 = 88 fit in 100; the third would end at 136.
        FlowCase{"wrapsTheItemThatWouldPassTheEdge",
                 {{40, 20}, {40, 20}, {40, 20}},
                 100,
                 8,
                 6,
                 {{0, 0, 40, 20}, {48, 0, 40, 20}, {0, 26, 40, 20}},
                 {100, 46}},
        // An item ending exactly on the edge stays on the line.
        FlowCase{"anItemEndingOnTheEdgeStays",
                 {{46, 20}, {46, 20}},
                 100,
                 8,
                 8,
                 {{0, 0, 46, 20}, {54, 0, 46, 20}},
                 {100, 20}},
        FlowCase{"anItemWiderThanTheWidthStandsAloneAndOverflows",
                 {{150, 20}, {30, 20}, {200, 10}},
                 100,
                 8,
                 8,
                 {{0, 0, 150, 20}, {0, 28, 30, 20}, {0, 56, 200, 10}},
                 {100, 66}},
        FlowCase{"withoutAWidthEverythingStaysOnOneLineAsWideAsItsItems",
                 {{40, 20}, {40, 20}, {40, 20}},
                 std::nullopt,
                 8,
                 8,
                 {{0, 0, 40, 20}, {48, 0, 40, 20}, {96, 0, 40, 20}},
                 {136, 20}},
        // The short item is centred on its line; the next line starts under the tallest.
        FlowCase{"itemsOfOneLineShareItsCentre",
                 {{40, 10}, {40, 30}, {40, 10}},
                 90,
                 4,
                 2,
                 {{0, 10, 40, 10}, {44, 0, 40, 30}, {0, 32, 40, 10}},
                 {90, 42}},
        FlowCase{"noItemsTakeNoHeight", {}, 100, 8, 8, {}, {100, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class FixedBlock final : public QWidget {
public:
    FixedBlock(QSize size, QWidget* parent) : QWidget(parent), m_size(size) {}
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

TEST(FlowLayout, separatesLinesBySpacingWithoutALineSpacingOfItsOwn)
{
    EXPECT_EQ(FlowLayout(8).lineSpacing(), 8);
    EXPECT_EQ(FlowLayout(8, 3).lineSpacing(), 3);
}

// In a window the layout's height follows its width, and hidden widgets take no place.
TEST(FlowLayout, givesItsParentTheLinesItsWidthNeeds)
{
    QWidget box;
    auto* flow = new FlowLayout(8, 6, &box);
    std::vector<FixedBlock*> blocks;
    for (int i = 0; i < 4; ++i) {
        blocks.push_back(new FixedBlock(QSize(40, 20), &box));
        flow->addWidget(blocks.back());
        if (i == 0) {
            auto* hidden = new FixedBlock(QSize(40, 20), &box);
            flow->addWidget(hidden);
            hidden->hide();
        }
    }

    EXPECT_EQ(flow->sizeHint(), QSize(40 * 4 + 8 * 3, 20));
    EXPECT_EQ(flow->heightForWidth(100), 20 + 6 + 20);
    EXPECT_EQ(flow->minimumSize(), QSize(40, 20));

    box.resize(100, flow->heightForWidth(100));
    box.show();
    flow->activate();
    EXPECT_EQ(blocks[1]->geometry(), QRect(48, 0, 40, 20));
    EXPECT_EQ(blocks[2]->geometry(), QRect(0, 26, 40, 20));
}

// A flow inside a flow, wider than the line, takes the line's width and wraps within it: the
// outer flow's least width is the inner one's widest item, never its whole line.
TEST(FlowLayout, aNestedFlowWiderThanTheLineWrapsWithinIt)
{
    QWidget box;
    auto* outer = new FlowLayout(16, 12, &box);
    auto* head = new FixedBlock(QSize(120, 40), &box);
    outer->addWidget(head);
    auto* inner = new QWidget(&box);
    auto* flow = new FlowLayout(12, 8, inner);
    flow->setContentsMargins(0, 0, 0, 0);
    std::vector<FixedBlock*> items;
    for (const int width : {60, 100, 90}) {
        items.push_back(new FixedBlock(QSize(width, 30), inner));
        flow->addWidget(items.back());
    }
    outer->addWidget(inner);

    // 60 + 12 + 100 + 12 + 90 = 274: on a line of 200 it takes two lines under the head.
    EXPECT_EQ(outer->minimumSize(), QSize(120, 40));
    EXPECT_EQ(outer->heightForWidth(200), 40 + 12 + 30 + 8 + 30);
    box.resize(200, outer->heightForWidth(200));
    box.show();
    outer->activate();
    EXPECT_EQ(inner->geometry(), QRect(0, 52, 200, 68));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 38, 90, 30));
    // With room for all of it, the inner flow keeps its one line.
    EXPECT_EQ(outer->heightForWidth(500), 40);
}

} // namespace
} // namespace tallisk
