#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Devices {

// An app measured on more than one store, and an app not out yet.

inline constexpr Text nameNeeded{"Give it a name.", "Donne-lui un nom."};
// `name` is the name given to the new app.
std::string addedNotOut(std::string_view name);
// `name` is the app's display name, `storeID` the identifier read from the pasted link.
std::string linked(std::string_view name, std::string_view storeID);
// `name` is the app's display name; `keywords` the number of keywords tracked on `store`.
std::string nowAlsoOn(std::string_view name, Store store, std::int64_t keywords);

} // namespace tallisk::Strings::Devices
