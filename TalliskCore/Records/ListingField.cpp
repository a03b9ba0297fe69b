/*
 * Maps listing fields to their text names and back, and codes them as JSON strings. rawValue holds
 * the only table of names; listingFieldFromRaw searches it through kAllListingFields, and the JSON
 * functions rest on these two. A new field therefore needs both a case here and a place in that
 * list, or it cannot be read back.
 */
#include "Records/ListingField.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

namespace tallisk {

std::string_view rawValue(ListingField field)
{
    switch (field) {
    case ListingField::name:
        return "name";
    case ListingField::subtitle:
        return "subtitle";
    case ListingField::keywords:
        return "keywords";
    case ListingField::version:
        return "version";
    case ListingField::promotionalText:
        return "promotionalText";
    case ListingField::descriptionHash:
        return "descriptionHash";
    case ListingField::screenshotsHash:
        return "screenshotsHash";
    case ListingField::shortDescription:
        return "shortDescription";
    case ListingField::rating:
        return "rating";
    case ListingField::ratingCount:
        return "ratingCount";
    case ListingField::installs:
        return "installs";
    case ListingField::icon:
        return "icon";
    }
    // Reached when no case matches, as with a number cast to the enum.
    return "name";
}

std::optional<ListingField> listingFieldFromRaw(std::string_view raw)
{
    // The comparison is exact, letter case included: "ratingcount" finds nothing.
    for (const auto field : kAllListingFields)
        if (rawValue(field) == raw) return field;
    return std::nullopt;
}

bool isMetric(ListingField field)
{
    return field == ListingField::rating || field == ListingField::ratingCount ||
           field == ListingField::installs;
}

void to_json(nlohmann::json& json, ListingField field)
{
    json = rawValue(field);
}

void from_json(const nlohmann::json& json, ListingField& field)
{
    // Anything but a string throws here already; field is assigned only after a match, so a
    // failure leaves it as it was.
    const auto raw = stringValue(json, "field");
    const auto found = listingFieldFromRaw(raw);
    if (!found)
        throw DecodingError::dataCorrupted(
            "Cannot initialize ListingField from invalid String value " + raw);
    field = *found;
}

} // namespace tallisk
