/*
 * Turns the TALLISK_VERSION macro, which the build must define, into a typed constant.
 */
#pragma once

#include <string_view>

namespace tallisk {

struct Tallisk {
    static constexpr std::string_view version = TALLISK_VERSION;
};

} // namespace tallisk
