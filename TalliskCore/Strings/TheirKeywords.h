#pragma once

#include <cstdint>
#include <string>

namespace tallisk::Strings::TheirKeywords {

// The progress line of the competitor-keyword run: `step` is the search or estimate under way,
// out of `total`.
std::string searching(std::int64_t step, std::int64_t total);
std::string estimating(std::int64_t step, std::int64_t total);

} // namespace tallisk::Strings::TheirKeywords
