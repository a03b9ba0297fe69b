#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>

namespace tallisk::Strings::Lists {

// The expander at the end of lists that show only their first rows.
inline constexpr Text showLess{"Show Less", "Afficher moins"};

// `count`: the rows of the whole list.
std::string showAll(std::int64_t count);

} // namespace tallisk::Strings::Lists
