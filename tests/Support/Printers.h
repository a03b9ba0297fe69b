#pragma once

#include "StoreAccess/URLError.h"

#include <ostream>

namespace tallisk {

// Readable values in test failure messages.
inline void PrintTo(URLError::Case errorCase, std::ostream* os)
{
    *os << caseName(errorCase);
}

} // namespace tallisk
