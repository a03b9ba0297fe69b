#pragma once

#include "Records/ListingSlot.h"
#include "Records/Store.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallisk {

// A list of fields to freeze names a field the store does not have; `text` is the sentence for
// the user.
struct FreezeError {
    std::string text;

    bool operator==(const FreezeError&) const = default;
};

// The slots named in a comma-separated list typed by the user ("name, keywords"; Google Play takes
// "title" and "short"), in the store's slot order whatever the order and repeats of the names.
// Names are trimmed and lower-cased; the first name the store does not take decides the error.
std::variant<std::vector<ListingSlot>, FreezeError> freeze(std::string_view names, Store store);

} // namespace tallisk
