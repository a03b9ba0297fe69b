#include "ProposerScreen/SearchResultRow.h"

#include "Icons/AppIconView.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const TrackedApp kPreviewApp{1, Store::appStore, "123", "Lumen: Photo Editor", true, std::nullopt};

// A point on the get button's capsule, clear of its word, on the full-size phone of an app with
// its icon.
constexpr QPoint kButtonEdge(306, 94);

TEST(SearchResultRow, keepsAPhonesProportionsAtAnyWidth)
{
    const SearchResultRow row(std::nullopt, std::nullopt, "photo");
    EXPECT_EQ(row.heightForWidth(390), 150);
    EXPECT_EQ(row.heightForWidth(195), 75);
    EXPECT_EQ(row.sizeHint(), QSize(390, 150));
}

TEST(SearchResultRow, showsTheGetButtonOnlyOnTheAppStore)
{
    const QColor rule = Palette::rule.resolve(Appearance::light);
    SearchResultRow apple(std::nullopt, kPreviewApp, "photo");
    EXPECT_EQ(apple.store(), Store::appStore);
    EXPECT_TRUE(testing::near(
        testing::render(apple, QSize(390, 150), Appearance::light).pixelColor(kButtonEdge), rule));

    SearchResultRow play(SearchPreview::Row{Store::googlePlay, {}, {}}, kPreviewApp, "photo");
    // The row's store, not the app's, sets the width and the button.
    EXPECT_EQ(play.store(), Store::googlePlay);
    EXPECT_EQ(testing::render(play, QSize(390, 150), Appearance::light).pixelColor(kButtonEdge),
              Palette::paper.resolve(Appearance::light));
}

TEST(SearchResultRow, drawsTheWholePhoneAtHalfSizeOnAHalfWidth)
{
    SearchResultRow half(std::nullopt, kPreviewApp, "photo");
    const QImage image = testing::render(half, QSize(195, 75), Appearance::dark);
    EXPECT_DOUBLE_EQ(half.scale(), 0.5);
    EXPECT_TRUE(
        testing::near(image.pixelColor(kButtonEdge / 2), Palette::rule.resolve(Appearance::dark)));
    ASSERT_NE(half.icon(), nullptr);
    EXPECT_EQ(half.icon()->geometry(), QRect(8, 31, 32, 32));

    const SearchResultRow noIcon(std::nullopt, std::nullopt, "photo");
    EXPECT_EQ(noIcon.icon(), nullptr);
}

} // namespace
} // namespace tallisk
