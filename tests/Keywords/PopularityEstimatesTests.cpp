/*
 * Checks which number is shown for a keyword when both a weekly store-ads figure and an estimate
 * are stored for it.
 */
#include "Keywords/PopularityEstimates.h"

#include "Records/Calendar.h"
#include "Records/Market.h"
#include "Records/PopularityRow.h"
#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <vector>

namespace tallisk {
namespace {

const Day kFigureDay{2026, 3, 10};
const Instant kFigureAt = kFigureDay.startDate(Calendar::utc());

TEST(PopularityFigures, storeAdsFirstInTheIPhoneAndIPadStoresElseTheEstimate)
{
    auto database = TalliskDatabase::inMemory();
    // Saved under all four stores, so the iPhone and iPad results prove that the store-ads figure
    // wins over an estimate that is present.
    const auto estimate = PopularityEstimate::of(2, 1, "bu", kFigureDay);
    for (const Store store : {Store::appStore, Store::iPad, Store::mac, Store::googlePlay})
        database.savePopularityEstimate(estimate, "budget", store, "fr", kFigureAt);
    // Spelled "Budget" here and looked up as "budget", so the lookup must ignore case. The row
    // names a country but no store.
    const std::vector<PopularityRow> rows{
        {"Budget", "fr", "2026-03-02", 42, std::nullopt, std::nullopt, std::nullopt}};
    database.savePopularity(rows, kFigureAt);

    const auto figure = [&](Store store, const char* country) {
        return PopularityEstimates::figure("budget", Market(store, country, "fr", std::nullopt),
                                           database);
    };
    EXPECT_EQ(figure(Store::appStore, "fr"), PopularityFigure::of(42, std::nullopt));
    EXPECT_EQ(figure(Store::iPad, "fr"), PopularityFigure::of(42, std::nullopt));
    // The store-ads figure is the iPhone and iPad stores' only.
    EXPECT_EQ(figure(Store::mac, "fr"), PopularityFigure::of(std::nullopt, estimate));
    EXPECT_EQ(figure(Store::googlePlay, "fr"), PopularityFigure::of(std::nullopt, estimate));
    // Neither a row nor an estimate exists for Germany, and that gives no figure at all, not a
    // zero.
    EXPECT_EQ(figure(Store::appStore, "de"), std::nullopt);
}

} // namespace
} // namespace tallisk
