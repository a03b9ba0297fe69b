#pragma once

#include "Records/AlertEmailError.h"

#include <ostream>
#include <string>

namespace tallisk {

// Readable relay failures in test failure messages.
inline void PrintTo(const AlertEmailError& error, std::ostream* os)
{
    *os << caseName(error.errorCase()) << "(triesLeft: " << error.triesLeft()
        << ", minimum: " << error.minimum().value_or("-") << ", until: "
        << (error.until() ? std::to_string(error.until()->time_since_epoch().count()) : "-")
        << ", status: " << error.status() << ")";
}

} // namespace tallisk
