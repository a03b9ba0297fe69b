#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The fields of a store listing that are read each day and compared day to day. The stored name
// (the case name) is what change events keep and what a snapshot's JSON keys are.
enum class ListingField {
    name,
    subtitle,
    keywords,
    version,
    promotionalText,
    descriptionHash, // fingerprint of the full description
    screenshotsHash, // fingerprint of the screenshot addresses
    shortDescription,
    rating,      // "%.1f" in the POSIX locale: "4.7"
    ratingCount, // decimal whole number
    installs,    // as the store shows it
    icon,        // the icon address
};

inline constexpr std::array kAllListingFields{ListingField::name,
                                              ListingField::subtitle,
                                              ListingField::keywords,
                                              ListingField::version,
                                              ListingField::promotionalText,
                                              ListingField::descriptionHash,
                                              ListingField::screenshotsHash,
                                              ListingField::shortDescription,
                                              ListingField::rating,
                                              ListingField::ratingCount,
                                              ListingField::installs,
                                              ListingField::icon};

std::string_view rawValue(ListingField field);
std::optional<ListingField> listingFieldFromRaw(std::string_view raw);

// True for the fields that hold figures rather than listing text.
bool isMetric(ListingField field);

void to_json(nlohmann::json& json, ListingField field);
void from_json(const nlohmann::json& json, ListingField& field);

} // namespace tallisk
