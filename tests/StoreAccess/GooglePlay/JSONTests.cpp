/*
 * Covers the two lookups used on nested JSON arrays: one follows a path of indices and gives a
 * null pointer when anything on the way is absent, the other turns an absent or wrong value into a
 * parse error with the caller's label.
 */
#include "StoreAccess/GooglePlay/JSON.h"

#include "Records/JSONCoding.h"
#include "StoreAccess/ExpectParseError.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(JSON, atWalksArraysOnly)
{
    const auto value = parseJSON(R"([["a", null, {"k": [1]}], 7])");
    ASSERT_NE(JSON::at(&value, {0, 0}), nullptr);
    EXPECT_EQ(*JSON::at(&value, {0, 0}), "a");
    EXPECT_EQ(*JSON::at(&value, {1}), 7);
    EXPECT_EQ(JSON::at(&value, {2}), nullptr);
    EXPECT_EQ(JSON::at(&value, {-1}), nullptr);
    EXPECT_EQ(JSON::at(&value, {0, 1}), nullptr) << "null counts as absent";
    EXPECT_EQ(JSON::at(&value, {0, 1, 0}), nullptr);
    EXPECT_EQ(JSON::at(&value, {0, 2, 0}), nullptr) << "objects are never entered";
    EXPECT_EQ(JSON::at(nullptr, {0}), nullptr);
    // An empty path gives back the very same pointer, not a copy, unless the value itself is null.
    EXPECT_EQ(JSON::at(&value, {}), &value);
    const nlohmann::json null;
    EXPECT_EQ(JSON::at(&null, {}), nullptr);
}

TEST(JSON, arrayNamesWhatIsMissing)
{
    const auto value = parseJSON(R"([[1], null, {}])");
    EXPECT_EQ(JSON::array(JSON::at(&value, {0}), "list"), parseJSON("[1]"));
    // Index 1 is null, 2 an object and 3 past the end; all three give the same error, so callers
    // cannot tell them apart.
    for (const int index : {1, 2, 3})
        EXPECT_TRUE(throwsParseError([&] { JSON::array(JSON::at(&value, {index}), "list"); },
                                     ParseError::missing("list")));
}

} // namespace
} // namespace tallisk
