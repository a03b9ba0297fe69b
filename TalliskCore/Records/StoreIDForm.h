#pragma once

#include "Records/Store.h"

#include <string_view>

namespace tallisk {

// Whether a store id read from a store answer has the only form the store gives its apps: 1 to 12
// ASCII digits on the Apple stores, 1 to 150 of [A-Za-z0-9._] on Google Play. Such ids become
// database rows, alert subjects and icon file names, so an id of any other form is never written.
bool isStoreIDForm(Store store, std::string_view storeID);

} // namespace tallisk
