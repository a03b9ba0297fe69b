#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>

namespace tallisk::Strings::Health {

// How measuring itself is doing.

// A fragment: why a run did not start; the count is written in plain digits.
std::string diskAlmostFull(std::int64_t megabytes);

} // namespace tallisk::Strings::Health
