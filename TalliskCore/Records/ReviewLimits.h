#pragma once

#include "Records/Store.h"

#include <cstddef>
#include <string_view>

namespace tallisk::ReviewLimits {

// The longest reply a store takes, in characters: 5970 on the App Store stores, 350 on Google Play.
int replyLength(Store store);
// Whether a reply may be deleted: on the App Store stores, not on Google Play.
bool canDelete(Store store);
// The characters of a reply as the stores count them: user-perceived characters once white space
// and line breaks are trimmed from both ends.
std::size_t length(std::string_view text);

} // namespace tallisk::ReviewLimits
