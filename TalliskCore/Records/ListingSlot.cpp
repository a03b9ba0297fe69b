/*
 * Holds the rules of each listing slot and the JSON form of slots and whole listings. The raw
 * names tie it together: `listingSlotFromRaw` searches by comparing with `rawValue`, and both JSON
 * directions go through these two functions, so a name is spelled in one place. Encoding accepts
 * whatever a `ListingText` holds, while decoding throws at the first unknown name.
 */
#include "Records/ListingSlot.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(ListingSlot slot)
{
    switch (slot) {
    case ListingSlot::name:
        return "name";
    case ListingSlot::subtitle:
        return "subtitle";
    case ListingSlot::keywords:
        return "keywords";
    case ListingSlot::title:
        return "title";
    case ListingSlot::shortDescription:
        return "shortDescription";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new slot lacks a case.
    return "name";
}

std::optional<ListingSlot> listingSlotFromRaw(std::string_view raw)
{
    // A new slot must also be added to `kAllListingSlots`, or its own stored name will not be read
    // back.
    for (ListingSlot slot : kAllListingSlots) {
        if (rawValue(slot) == raw) return slot;
    }
    return std::nullopt;
}

Store storeOf(ListingSlot slot)
{
    return slot == ListingSlot::title || slot == ListingSlot::shortDescription ? Store::googlePlay
                                                                               : Store::appStore;
}

int limit(ListingSlot slot)
{
    switch (slot) {
    case ListingSlot::keywords:
        return 100;
    case ListingSlot::shortDescription:
        return 80;
    case ListingSlot::name:
    case ListingSlot::subtitle:
    case ListingSlot::title:
        return 30;
    }
    return 30;
}

bool isFirstLine(ListingSlot slot)
{
    return slot == ListingSlot::name || slot == ListingSlot::title;
}

std::vector<ListingSlot> slots(Store store)
{
    if (store == Store::googlePlay) return {ListingSlot::title, ListingSlot::shortDescription};
    // Any store other than Google Play gets the three App Store slots.
    return {ListingSlot::name, ListingSlot::subtitle, ListingSlot::keywords};
}

std::string_view ListingText::operator[](ListingSlot slot) const
{
    const auto found = values.find(slot);
    // The view points into the map's own string, so it holds only while that entry stays unchanged
    // and the `ListingText` lives.
    return found == values.end() ? std::string_view{} : std::string_view{found->second};
}

void to_json(nlohmann::json& json, ListingSlot slot)
{
    json = rawValue(slot);
}

void from_json(const nlohmann::json& json, ListingSlot& slot)
{
    const std::string raw = stringValue(json, "slot");
    const auto known = listingSlotFromRaw(raw);
    if (!known)
        throw DecodingError::dataCorrupted("Cannot initialize ListingSlot from invalid String "
                                           "value " +
                                           raw);
    slot = *known;
}

void to_json(nlohmann::json& json, const ListingText& text)
{
    nlohmann::json values = nlohmann::json::object();
    // Writes an entry even when its text is empty and leaves absent slots out, so the difference
    // between the two survives a round trip.
    for (const auto& [slot, value] : text.values)
        values[std::string(rawValue(slot))] = value;
    json = nlohmann::json{{"store", rawValue(text.store)}, {"values", std::move(values)}};
}

void from_json(const nlohmann::json& json, ListingText& text)
{
    objectValue(json, "listing");
    const std::string storeName = requiredString(json, "store");
    const auto store = storeFromRaw(storeName);
    if (!store)
        throw DecodingError::dataCorrupted("Cannot initialize Store from invalid String value " +
                                           storeName);
    // Decoded into a local first: when a later value throws, the caller's `text` keeps its old
    // content.
    ListingText read{*store, {}};
    for (const auto& [key, value] : objectValue(requiredMember(json, "values"), "values").items()) {
        const auto slot = listingSlotFromRaw(key);
        if (!slot)
            throw DecodingError::dataCorrupted("Cannot initialize ListingSlot from invalid String "
                                               "value " +
                                               key);
        // The slot is not checked against the store: "title" is accepted in an App Store listing
        // and kept in `values`.
        read.values[*slot] = stringValue(value, key);
    }
    text = std::move(read);
}

} // namespace tallisk
