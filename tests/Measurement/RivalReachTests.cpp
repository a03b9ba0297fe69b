/*
 * Checks which competitor listings should be read in which markets, worked out from tracking rows
 * alone, without a database or network. Rows of own apps supply the markets of a store, rows of
 * competitors supply the apps, and the result pairs the two within one store. The tests fix the
 * order of the pairs and the rows that must be left out.
 */
#include "Measurement/RivalReach.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

constexpr Day kRivalReachToday{2026, 3, 10};

TrackedApp app(std::optional<std::int64_t> id, Store store, bool mine)
{
    return TrackedApp{id, store, "id" + std::to_string(id.value_or(0)), "App", mine, std::nullopt};
}

TrackingRow row(const TrackedApp& tracked, Market market, Day since = kRivalReachToday)
{
    // Fields not set here keep their defaults. A row counts from its since day on, so the default
    // of today makes it current.
    TrackingRow result;
    result.app = tracked;
    result.phrase.market = std::move(market);
    result.since = since;
    return result;
}

TEST(RivalReach, pairsEachCompetitorWithTheOwnCountriesOfItsStoreInCodeOrder)
{
    const auto mine = app(1, Store::appStore, true);
    const auto minePlay = app(2, Store::googlePlay, true);
    const auto rivalB = app(9, Store::appStore, false);
    const auto rivalA = app(5, Store::appStore, false);
    const auto frEnglish = Market::appStore("fr", "en");
    const std::vector<TrackingRow> rows{
        row(rivalB, Market::appStore("us", "en")),
        row(mine, frEnglish),
        row(mine, Market::appStore("de", "de")),
        row(app(3, Store::appStore, true), Market::appStore("fr", "fr")), // fr already seen
        row(minePlay, Market::googlePlay("it", "it")),
        row(rivalA, Market::appStore("fr", "fr")),
    };
    // The rivals' own countries play no part: rivalB is tracked in the United States but is paired
    // with Germany and France. For France the first own row wins, so the market is the English
    // one. Italy belongs to Google Play and doesn't reach App Store rivals.
    EXPECT_EQ(RivalReach::pairs(rows, kRivalReachToday),
              (std::vector<RivalReach::Pair>{{rivalA, Market::appStore("de", "de")},
                                             {rivalA, frEnglish},
                                             {rivalB, Market::appStore("de", "de")},
                                             {rivalB, frEnglish}}));
}

TEST(RivalReach, keepsOnlyCurrentRowsOnTheirAppsStoreAndCompetitorsWithAnID)
{
    const auto mine = app(1, Store::appStore, true);
    const std::vector<TrackingRow> rows{
        row(mine, Market::appStore("fr", "fr")),
        // Own tracking from tomorrow, and one on another store's market: no own market.
        row(mine, Market::appStore("es", "es"), kRivalReachToday.adding(1)),
        row(mine, Market::on(Store::iPad, "it", "it")),
        // Competitors tracked from tomorrow, on the wrong store, or without an id: never paired.
        row(app(7, Store::appStore, false), Market::appStore("fr", "fr"),
            kRivalReachToday.adding(1)),
        row(app(8, Store::appStore, false), Market::on(Store::iPad, "fr", "fr")),
        row(app(std::nullopt, Store::appStore, false), Market::appStore("fr", "fr")),
        // A Google Play competitor with no own Google Play tracking.
        row(app(6, Store::googlePlay, false), Market::googlePlay("fr", "fr")),
        // Tracked since today: counts.
        row(app(4, Store::appStore, false), Market::appStore("us", "en"), kRivalReachToday),
    };
    // One own market, France, and one competitor, app 4, pass the rules. The us row of app 4 shows
    // that it is followed but adds no market.
    EXPECT_EQ(RivalReach::pairs(rows, kRivalReachToday),
              (std::vector<RivalReach::Pair>{
                  {app(4, Store::appStore, false), Market::appStore("fr", "fr")}}));
}

} // namespace
} // namespace tallisk
