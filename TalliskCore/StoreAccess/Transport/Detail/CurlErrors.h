#pragma once

#include "StoreAccess/Transport/URLError.h"

#include <curl/curl.h>

namespace tallisk::detail {

// The URL error case of a failed curl transfer. A host that cannot be resolved or reached, or a
// connection that broke, while the machine has no usable network means the machine is offline,
// not that the host is gone.
URLError::Case urlErrorCase(CURLcode code, bool networkAvailable);

} // namespace tallisk::detail
