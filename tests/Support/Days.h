#pragma once

#include "Records/Day.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallisk::testing {

// A day written "2026-03-05"; a test that writes anything else is wrong, so it throws.
inline Day day(std::string_view text)
{
    const auto parsed = Day::parse(text);
    if (!parsed) throw std::invalid_argument("not a day: " + std::string(text));
    return *parsed;
}

} // namespace tallisk::testing
