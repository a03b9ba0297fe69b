/*
 * Checks the downloads figure in an app's header: when it is shown, how it compares two periods
 * and what it says when there are no numbers. Two helpers build an overview holding just a store
 * and its downloads. HeaderFigure::downloads turns that, the state of the store connection and a
 * release flag into an optional figure with title, value, detail and hue.
 */
#include "ReadModels/HeaderFigure.h"

#include "ReadModels/Overview.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

OverviewModel figureOverview(Store store, std::optional<StoreDownloads> downloads)
{
    OverviewModel overview;
    overview.app.store = store;
    overview.downloads = downloads;
    return overview;
}

// An empty previous30 stands for no earlier period, which the cases keep apart from an earlier
// period of 0.
StoreDownloads figureDownloads(std::int64_t last30, std::optional<std::int64_t> previous30)
{
    return {last30, previous30, Day{2026, 5, 1}};
}

TEST(HeaderFigure, showsNothingUnconnectedOrBeforeRelease)
{
    // The overview does hold downloads, so it is the connection state or the flag that hides the
    // figure.
    const auto overview = figureOverview(Store::appStore, figureDownloads(150, 100));
    EXPECT_FALSE(HeaderFigure::downloads(overview, StoreFigures::notConnected, false));
    EXPECT_FALSE(HeaderFigure::downloads(overview, StoreFigures::known, true));
}

struct FigureDetailCase {
    const char* name;
    std::int64_t last30;
    std::optional<std::int64_t> previous30;
    const char* value;
    const char* detail;
    Hue hue;
};

class HeaderFigureDetail : public ::testing::TestWithParam<FigureDetailCase> {};

TEST_P(HeaderFigureDetail, comparesWithTheThirtyDaysBeforeRoundedHalfAwayFromZero)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    const auto figure = HeaderFigure::downloads(
        figureOverview(Store::appStore, figureDownloads(c.last30, c.previous30)),
        StoreFigures::known, false);
    // Stops the test here when there is no figure, since the lines below dereference it.
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->title, "Downloads from Search");
    EXPECT_EQ(figure->value, c.value);
    EXPECT_EQ(figure->detail, c.detail);
    EXPECT_EQ(figure->hue, c.hue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderFigureDetail,
    ::testing::Values(
        FigureDetailCase{"noEarlierPeriod", 1234, std::nullopt, "1.2\u202Fk", "last 30 days",
                         Hue::graphite},
        FigureDetailCase{"emptyEarlierPeriod", 1234, 0, "1.2\u202Fk", "last 30 days",
                         Hue::graphite},
        FigureDetailCase{"half", 150, 100, "150", "+50% vs the 30 days before", Hue::gain},
        FigureDetailCase{"oneLess", 99, 100, "99", "-1% vs the 30 days before", Hue::loss},
        FigureDetailCase{"same", 100, 100, "100", "+0% vs the 30 days before", Hue::graphite},
        FigureDetailCase{"halfUp", 201, 200, "201", "+1% vs the 30 days before", Hue::gain},
        FigureDetailCase{"halfDown", 199, 200, "199", "-1% vs the 30 days before", Hue::loss},
        FigureDetailCase{"underHalf", 10049, 10000, "10\u202Fk", "+0% vs the 30 days before",
                         Hue::graphite}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeaderFigure, withoutFiguresSaysWhyInTheStoresWords)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Without downloads a connected store still gets a figure: a dash as the value, with the
    // connection state as the detail. The title follows the store, here installs, not downloads.
    const auto refused = HeaderFigure::downloads(figureOverview(Store::googlePlay, std::nullopt),
                                                 StoreFigures::roleMissing, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->title, "Installs from Your Listing");
    EXPECT_EQ(refused->value, "—");
    EXPECT_EQ(refused->detail, "Connected. Google hasn't opened its reports to Ranquill yet.");
    EXPECT_EQ(refused->hue, Hue::amberInk);

    const auto failed = HeaderFigure::downloads(figureOverview(Store::iPad, std::nullopt),
                                                StoreFigures::failed, false);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->detail,
              "Connected. The last reading failed; it's tried again after the next measurement.");
    // Only the missing role is expected in amber here; a failed reading stays graphite.
    EXPECT_EQ(failed->hue, Hue::graphite);

    const auto waiting = HeaderFigure::downloads(figureOverview(Store::appStore, std::nullopt),
                                                 StoreFigures::waiting, false);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->detail, "Connected. The first figures come with the store's next report.");
}

} // namespace
} // namespace tallisk
