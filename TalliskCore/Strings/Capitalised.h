#pragma once

#include <string>
#include <string_view>

namespace tallisk::Strings {

// The text with its first character upper-cased (Unicode, no locale rules): "ton nom" gives
// "Ton nom".
std::string capitalised(std::string_view text);

} // namespace tallisk::Strings
