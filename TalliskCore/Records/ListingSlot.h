#pragma once

#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// One text field of a store listing: the first three on the App Store, the last two on Google
// Play. Its label in the interface language is Strings::Listing::label.
enum class ListingSlot { name, subtitle, keywords, title, shortDescription };

inline constexpr std::array kAllListingSlots{ListingSlot::name, ListingSlot::subtitle,
                                             ListingSlot::keywords, ListingSlot::title,
                                             ListingSlot::shortDescription};

// "name", "subtitle", "keywords", "title", "shortDescription": the slot's JSON form everywhere,
// the attribute names written to App Store Connect and the member names of the Play listing.
std::string_view rawValue(ListingSlot slot);
// Exact, case-sensitive match of a raw value.
std::optional<ListingSlot> listingSlotFromRaw(std::string_view raw);

// `appStore` for the three App Store slots whatever the listing's store: only `slots` says which
// slots a given store has.
Store storeOf(ListingSlot slot);
// The most characters (extended grapheme clusters, counted on the text as stored) the store takes.
int limit(ListingSlot slot);
// The slot that carries the app's brand: the name, or Google Play's title.
bool isFirstLine(ListingSlot slot);
// The store's slots in the one order every listing is shown, judged, prompted and compared in.
std::vector<ListingSlot> slots(Store store);

// The texts of one listing. `values` may hold any slot; readers ask for the slots of
// slots(store) and ignore the rest. A slot without an entry reads as the empty text, yet differs
// from one holding the empty text when values are compared.
struct ListingText {
    Store store = Store::appStore;
    std::map<ListingSlot, std::string> values;

    std::string_view operator[](ListingSlot slot) const;
    bool operator==(const ListingText&) const = default;
};

void to_json(nlohmann::json& json, ListingSlot slot);
void from_json(const nlohmann::json& json, ListingSlot& slot);
// {"store": "ios", "values": {"name": …, "subtitle": …}}; reading refuses a store or a slot name
// it does not know and a value that is not a text.
void to_json(nlohmann::json& json, const ListingText& text);
void from_json(const nlohmann::json& json, ListingText& text);

} // namespace tallisk
