/*
 * Covers the editable text slots of a store listing and the ListingText that holds their values.
 * The store decides which slots exist and in what order, and the same names serve as keys in JSON.
 * Reading is strict: an unknown store or slot, a missing member or a value that is no string
 * throws a DecodingError.
 */
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ListingSlot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace tallisk {
namespace {

using S = ListingSlot;

TEST(ListingSlot, eachStoreHasItsSlotsInOneOrder)
{
    EXPECT_EQ(slots(Store::googlePlay), (std::vector<S>{S::title, S::shortDescription}));
    for (Store store : {Store::appStore, Store::iPad, Store::mac})
        EXPECT_EQ(slots(store), (std::vector<S>{S::name, S::subtitle, S::keywords}));
    // The three Apple stores share these slots, and storeOf answers with appStore for them.
    EXPECT_EQ(storeOf(S::keywords), Store::appStore);
    EXPECT_EQ(limit(S::keywords), 100);
    EXPECT_EQ(limit(S::shortDescription), 80);
    EXPECT_TRUE(isFirstLine(S::title));
    EXPECT_FALSE(isFirstLine(S::subtitle));
    EXPECT_EQ(listingSlotFromRaw("shortDescription"), S::shortDescription);
    EXPECT_EQ(listingSlotFromRaw("Name"), std::nullopt);
}

TEST(ListingText, absentAndEmptySlotsReadAlikeButDiffer)
{
    const ListingText none{Store::appStore, {}};
    const ListingText emptyName{Store::appStore, {{S::name, ""}}};
    // Reading an absent slot gives an empty text and adds no entry, since the listing is const.
    EXPECT_EQ(none[S::keywords], "");
    EXPECT_EQ(emptyName[S::name], none[S::name]);
    EXPECT_NE(emptyName, none);
    EXPECT_EQ(compactJSON(nlohmann::json(none)), R"({"store":"ios","values":{}})");
}

TEST(ListingText, roundTripsAndRefusesWhatIsNoListing)
{
    const ListingText play{Store::googlePlay,
                           {{S::title, "Acme / Photo"}, {S::shortDescription, "Edit"}}};
    EXPECT_EQ(parseJSON(compactJSON(play)).get<ListingText>(), play);
    // The first text fails on one key alone: "title" is a slot of that store, "description" is
    // not.
    for (const char* bad : {R"({"store":"android","values":{"title":"a","description":"b"}})",
                            R"({"store":"play","values":{}})", R"({"values":{}})",
                            R"({"store":"ios"})", R"({"store":"ios","values":{"name":3}})"})
        EXPECT_THROW(parseJSON(bad).get<ListingText>(), DecodingError) << bad;
}

} // namespace
} // namespace tallisk
