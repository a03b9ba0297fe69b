#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"

#include <optional>
#include <string>

namespace tallisk {

// One change of a listing field between two kept web-archive captures of an app.
struct ArchivedChange {
    std::string capturedAt; // the capture's timestamp as the archive gives it, "yyyyMMddHHmmss"
    ListingField field = ListingField::name;
    // The value last seen before; none when no earlier capture held the field.
    std::optional<std::string> old;
    std::string value; // the value seen on this capture

    // The capture's day from the timestamp's first eight digits; none for a shorter or malformed
    // timestamp.
    std::optional<Day> day() const;

    bool operator==(const ArchivedChange&) const = default;
};

} // namespace tallisk
