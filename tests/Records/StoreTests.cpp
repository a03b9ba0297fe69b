/*
 * Pins what each store stands for in the records: its stored name, its listing order, its display
 * and source names, its search cap and platform, and its search host. Stored names are checked
 * through the raw functions and through JSON, which must agree. A changed stored name would leave
 * data written earlier unreadable, so the literals here act as a contract.
 */
#include "Records/Store.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Store, allCasesComeInListingOrderAndRoundTripTheirStoredNames)
{
    EXPECT_EQ(kAllStores,
              (std::array{Store::appStore, Store::iPad, Store::mac, Store::googlePlay}));
    // Matched to kAllStores by index, so both lists must keep the same order.
    const std::array<std::string_view, 4> names{"ios", "ipad", "mac", "android"};
    for (std::size_t i = 0; i < kAllStores.size(); ++i) {
        EXPECT_EQ(rawValue(kAllStores[i]), names[i]);
        EXPECT_EQ(storeFromRaw(names[i]), kAllStores[i]);
        EXPECT_EQ(compactJSON(nlohmann::json(kAllStores[i])), "\"" + std::string(names[i]) + "\"");
        EXPECT_EQ(nlohmann::json(names[i]).get<Store>(), kAllStores[i]);
    }
}

TEST(Store, storedNamesMatchExactly)
{
    // Matching neither folds case nor trims blanks, so "iOS" and " ios" are both unknown.
    for (const auto* text : {"Android", "iphone", "iOS", "", "play", " ios"})
        EXPECT_EQ(storeFromRaw(text), std::nullopt) << text;
}

TEST(Store, propertiesPerStore)
{
    EXPECT_EQ(displayName(Store::appStore), "App Store");
    EXPECT_EQ(displayName(Store::iPad), "App Store \u00B7 iPad");
    // The size counts bytes: the middle dot takes two in UTF-8, giving 9 + 1 + 2 + 1 + 4 = 17.
    EXPECT_EQ(displayName(Store::iPad).size(), 17u);
    EXPECT_EQ(displayName(Store::mac), "Mac App Store");
    EXPECT_EQ(displayName(Store::googlePlay), "Google Play");

    EXPECT_EQ(searchCap(Store::appStore), 250);
    EXPECT_EQ(searchCap(Store::iPad), 250);
    EXPECT_EQ(searchCap(Store::mac), 15);
    EXPECT_EQ(searchCap(Store::googlePlay), 30);

    EXPECT_EQ(sourceName(Store::appStore), "appstore-native");
    EXPECT_EQ(sourceName(Store::iPad), "ipad-native");
    EXPECT_EQ(sourceName(Store::mac), "mac-web");
    EXPECT_EQ(sourceName(Store::googlePlay), "play-web");

    EXPECT_EQ(searchPlatform(Store::appStore), "29");
    EXPECT_EQ(searchPlatform(Store::iPad), "27");
    EXPECT_FALSE(searchPlatform(Store::mac).has_value());
    EXPECT_FALSE(searchPlatform(Store::googlePlay).has_value());

    // Runs over the whole list, so a store added to kAllStores is held to these rules too.
    for (const auto store : kAllStores) {
        const bool native = store == Store::appStore || store == Store::iPad;
        EXPECT_EQ(usesNativeSearch(store), native);
        EXPECT_EQ(hasAppleAdsPopularity(store), native);
        EXPECT_EQ(isApple(store), store != Store::googlePlay);
    }
}

TEST(Store, iPhoneAndIPadShareOneSearchHostTheOthersHaveTheirOwn)
{
    // Hosts are compared with one another, not with literals; the three inequalities cover each
    // pair of the three distinct hosts.
    EXPECT_EQ(searchHost(Store::appStore), searchHost(Store::iPad));
    EXPECT_NE(searchHost(Store::mac), searchHost(Store::appStore));
    EXPECT_NE(searchHost(Store::googlePlay), searchHost(Store::appStore));
    EXPECT_NE(searchHost(Store::googlePlay), searchHost(Store::mac));
}

TEST(Store, decodingRejectsUnknownNamesAndNonStrings)
{
    try {
        (void)nlohmann::json("play").get<Store>();
        // Reached when decoding succeeds; without it a missing exception would let the test pass.
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::dataCorrupted);
    }
    try {
        (void)nlohmann::json(1).get<Store>();
        FAIL();
    } catch (const DecodingError& error) {
        // A value that is no string is reported apart from a string that names no store.
        EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch);
    }
}

} // namespace
} // namespace tallisk
