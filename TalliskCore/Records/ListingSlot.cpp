#include "Records/ListingSlot.h"

#include <array>

namespace tallisk {

namespace {

constexpr std::array kSlots{ListingSlot::name, ListingSlot::subtitle, ListingSlot::keywords,
                            ListingSlot::title, ListingSlot::shortDescription};

} // namespace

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
    return "name";
}

std::optional<ListingSlot> listingSlotFromRaw(std::string_view raw)
{
    for (ListingSlot slot : kSlots) {
        if (rawValue(slot) == raw) return slot;
    }
    return std::nullopt;
}

} // namespace tallisk
