/*
 * Checks that each hue and its stored name map onto each other, and that JSON holds the same name
 * as a string.
 */
#include "Records/Hue.h"

#include "Records/JSONCoding.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Hue, rawValuesRoundTripAndMatchExactly)
{
    const std::array<std::string_view, 7> raws{"ink",   "graphite", "gain",  "loss",
                                               "amber", "amberInk", "signal"};
    // Hues and names are paired by position, so raws must follow the order and length of kAllHues.
    for (std::size_t i = 0; i < kAllHues.size(); ++i) {
        EXPECT_EQ(rawValue(kAllHues[i]), raws[i]);
        EXPECT_EQ(hueFromRaw(raws[i]), kAllHues[i]);
        EXPECT_EQ(compactJSON(nlohmann::json(kAllHues[i])), "\"" + std::string(raws[i]) + "\"");
    }
    for (const auto* text : {"Ink", "amberink", "", " ink", "blue"})
        EXPECT_EQ(hueFromRaw(text), std::nullopt) << text;
}

} // namespace
} // namespace tallisk
