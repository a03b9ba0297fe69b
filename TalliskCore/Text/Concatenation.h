#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tallisk {

// The pieces one after another, built by appending into one allocation. Prefer it to a chain of
// `+` that starts with a literal or a temporary: at -O3 GCC 12 inlines the insertion at the front
// that such a chain makes and warns of a copy size it cannot rule out (-Wstringop-overflow).
std::string concatenated(std::initializer_list<std::string_view> pieces);

} // namespace tallisk
