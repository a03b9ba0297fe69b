#pragma once

#include "Records/ListingField.h"
#include "Records/ListingSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// One listing text that differs between two readings of the same listing.
struct FieldChange {
    ListingField field = ListingField::name;
    std::optional<std::string> before;
    std::optional<std::string> after;

    bool operator==(const FieldChange&) const = default;
};

// The day-to-day comparison of a listing: which texts changed since the last reading.
namespace SnapshotDiff {

// One change per listing text that both readings hold and that differs, in field order (name
// first, short description last). Texts compare by canonical equivalence only: case, spaces and
// everything else count. A field only one reading holds is no change, and neither is anything on
// the first reading (`old` absent). Figures and the icon are never compared here. Never fails.
std::vector<FieldChange> changes(const std::optional<ListingSnapshot>& old,
                                 const ListingSnapshot& now);

} // namespace SnapshotDiff

} // namespace tallisk
