#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace tallisk {

// One day's reading of a store listing. A field the reader did not get is absent; a present field
// may hold the empty text.
struct ListingSnapshot {
    std::map<ListingField, std::string> fields;

    bool operator==(const ListingSnapshot&) const = default;
};

// JSON: {"fields":{"<stored name>":"<text>",...}}, figures as strings too. The snapshot table keeps
// this text and the schema reads "$.fields.rating" from it, so the shape is fixed. Decoding fails
// on an unknown field name, a value that is no string, or a missing "fields".
void to_json(nlohmann::json& json, const ListingSnapshot& snapshot);
void from_json(const nlohmann::json& json, ListingSnapshot& snapshot);

// A snapshot with the day it was taken.
struct DatedSnapshot {
    Day day;
    ListingSnapshot snapshot;

    bool operator==(const DatedSnapshot&) const = default;
};

} // namespace tallisk
