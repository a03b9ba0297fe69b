/*
 * Tests the tab strips that choose a keyword filter and a layout, and the single tab they are
 * built from. A click is sent to a tab and then checked twice: through the callback given to the
 * strip, and through what the strip itself reports as chosen. Looks are checked by drawing a
 * widget into an image and reading its pixels.
 */
#include "KeywordSwitches/KeywordSwitches.h"

#include "Strings/Language.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Lists the tabs' texts in order with a star after a selected one, so that one comparison covers
// wording, order and selection: a selected "All 5" reads "All 5*".
std::vector<QString> labels(const SegmentTrack& track)
{
    std::vector<QString> out;
    for (const SegmentTab* tab : track.tabs())
        out.push_back(tab->text() + (tab->selected() ? "*" : ""));
    return out;
}

const FilterTabs::Counts kCounts{
    {KeywordFilter::all(), 5}, {KeywordFilter::ranked(), 4}, {KeywordFilter::notRanked(), 1}};

// Without a count for the top ten, its tab reads 0.
TEST(FilterTabs, labelsEachTabWithItsCountInTheLanguageInForce)
{
    const auto shown = [](UILanguage language) {
        const Strings::ScopedLanguage scoped(language);
        return labels(FilterTabs(KeywordFilter::all(), kCounts, std::nullopt, nullptr));
    };
    EXPECT_EQ(shown(UILanguage::en),
              (std::vector<QString>{"All 5*", QString::fromUtf8("Top 10 · 0"),
                                    QString::fromUtf8("Ranked · 4"),
                                    QString::fromUtf8("Not Ranked · 1")}));
    EXPECT_EQ(shown(UILanguage::fr).front(), QStringLiteral("Tous 5*"));
}

TEST(FilterTabs, addsTheBandsTabAndSelectsItOnlyForThatBand)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto band =
        std::make_pair(KeywordFilter::segment(RankSegment::topThree), QStringLiteral("Top 3 · 2"));
    // The band's tab comes after the four fixed ones, hence index 4, and its label is shown as
    // given.
    FilterTabs onBand(KeywordFilter::segment(RankSegment::topThree), kCounts, band, nullptr);
    ASSERT_EQ(onBand.tabs().size(), 5u);
    EXPECT_EQ(onBand.selectedTab(), onBand.tabs()[4]);
    EXPECT_EQ(onBand.tabs()[4]->text(), QStringLiteral("Top 3 · 2"));

    FilterTabs otherBand(KeywordFilter::segment(RankSegment::fourToTen), kCounts, band, nullptr);
    // The filter is a band other than the one with a tab, so none of the five tabs may claim the
    // selection.
    EXPECT_EQ(otherBand.selectedTab(), nullptr);
    EXPECT_EQ(FilterTabs(KeywordFilter::all(), kCounts, std::nullopt, nullptr).tabs().size(), 4u);
}

TEST(FilterTabs, setsTheFilterOnAClick)
{
    std::vector<KeywordFilter> told;
    FilterTabs tabs(KeywordFilter::all(), kCounts, std::nullopt,
                    [&told](const KeywordFilter& filter) { told.push_back(filter); });
    SegmentTab* topTen = tabs.tabs()[1];
    // Nothing has laid the tab out, so it is given its size here; the click at (5, 5) has to fall
    // inside it.
    topTen->resize(topTen->sizeHint());
    testing::click(*topTen, QPointF(5, 5));
    // Exactly one call, carrying the new filter.
    EXPECT_EQ(told, (std::vector<KeywordFilter>{KeywordFilter::topTen()}));
    EXPECT_EQ(tabs.selectedTab(), topTen);
    EXPECT_EQ(topTen->labelFont().weight(), QFont::DemiBold);
}

// The pill stands behind the chosen tab only: surface there, the tinted track elsewhere.
TEST(LayoutSwitch, raisesTheChosenLayoutOnThePill)
{
    std::vector<KeywordsLayout> told;
    LayoutSwitch layouts(KeywordsLayout::list,
                         [&told](KeywordsLayout layout) { told.push_back(layout); });
    // The tabs must have their real places before one is clicked and before their geometry is used
    // to pick pixels.
    layouts.resize(layouts.sizeHint());
    layouts.show();
    SegmentTab* grid = layouts.tabs()[1];
    testing::click(*grid, QPointF(5, 5));
    EXPECT_EQ(told, (std::vector<KeywordsLayout>{KeywordsLayout::grid}));
    EXPECT_EQ(layouts.chosenLayout(), KeywordsLayout::grid);

    const QImage image = testing::render(layouts, layouts.sizeHint(), Appearance::light);
    const QColor surface = Palette::surface.resolve(Appearance::light);
    // The expected track is the rule colour at 0.55 over the paper colour; a change to the track's
    // tint has to be made here too.
    const QColor track = testing::over(Palette::rule.resolve(Appearance::light), 0.55,
                                       Palette::paper.resolve(Appearance::light));
    // Both tabs are sampled at the same spot, 3 pixels in from the left edge, so only the pill can
    // make the two colours differ.
    EXPECT_TRUE(testing::near(image.pixelColor(grid->geometry().left() + 3, 6), surface));
    const QRect list = layouts.tabs()[0]->geometry();
    EXPECT_TRUE(testing::near(image.pixelColor(list.left() + 3, 6), track));
}

TEST(KeywordsLayout, isStoredByItsName)
{
    EXPECT_EQ(rawValue(KeywordsLayout::grid), "grid");
    EXPECT_EQ(keywordsLayoutFromRaw("list"), KeywordsLayout::list);
    // The match is exact, capitals included, and an unknown name gives no layout instead of a
    // default.
    EXPECT_EQ(keywordsLayoutFromRaw("Grid"), std::nullopt);
}

TEST(SegmentTab, dimsWhilePressed)
{
    SegmentTab tab(QStringLiteral("All 5"));
    tab.resize(tab.sizeHint());
    const QImage rest = testing::render(tab, tab.sizeHint(), Appearance::light);
    tab.setDown(true);
    const QImage pressed = testing::render(tab, tab.sizeHint(), Appearance::light);
    // Same tab, size and appearance in both images, so a difference can come only from the pressed
    // state.
    EXPECT_NE(rest, pressed);
}

} // namespace
} // namespace tallisk
