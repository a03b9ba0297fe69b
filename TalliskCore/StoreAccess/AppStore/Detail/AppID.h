#pragma once

#include <string_view>

namespace tallisk::AppStoreID {

// Whether a text read from a store answer can be an App Store app id: 1 to 12 ASCII digits. Ids
// end up in addresses, file names and the database, so a reader refuses anything else.
bool isValid(std::string_view id);

} // namespace tallisk::AppStoreID
