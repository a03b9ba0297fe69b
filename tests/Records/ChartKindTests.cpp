/*
 * Fixes the order of the chart kinds and the raw texts that stand for them in JSON, and checks
 * that text and kind convert both ways.
 */
#include "Records/ChartKind.h"

#include "Records/DecodingError.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using nlohmann::json;

TEST(ChartKind, rawTextsAreExactAndOrdered)
{
    EXPECT_EQ(kAllChartKinds,
              (std::array{ChartKind::topFree, ChartKind::topPaid, ChartKind::topGrossing}));
    EXPECT_EQ(rawValue(ChartKind::topFree), "free");
    EXPECT_EQ(rawValue(ChartKind::topPaid), "paid");
    EXPECT_EQ(rawValue(ChartKind::topGrossing), "grossing");
    for (const auto kind : kAllChartKinds)
        EXPECT_EQ(chartKindFromRaw(rawValue(kind)), kind);
    // The lookup is case-sensitive and knows the raw text, not the enumerator's name.
    EXPECT_EQ(chartKindFromRaw("Free"), std::nullopt);
    EXPECT_EQ(chartKindFromRaw("topFree"), std::nullopt);
    EXPECT_EQ(chartKindFromRaw(""), std::nullopt);
}

TEST(ChartKind, isCodedAsItsRawText)
{
    EXPECT_EQ(json(ChartKind::topGrossing), json("grossing"));
    EXPECT_EQ(json("paid").get<ChartKind>(), ChartKind::topPaid);
    // An unknown text and a value that is no text fail with the same exception type.
    EXPECT_THROW(json("top").get<ChartKind>(), DecodingError);
    EXPECT_THROW(json(1).get<ChartKind>(), DecodingError);
}

} // namespace
} // namespace tallisk
