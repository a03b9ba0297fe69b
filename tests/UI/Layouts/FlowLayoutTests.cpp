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

} // namespace
} // namespace tallisk
