#pragma once

#include <string>
#include <string_view>

namespace tallisk::Strings {

// A word or phrase between the quotation marks of the language in force: “text” in English,
// « text » in French (an ordinary space inside each mark). The text is put in unchanged.
// Call it qualified, Strings::quoted: for a std::string argument, lookup also finds std::quoted.
std::string quoted(std::string_view text);

} // namespace tallisk::Strings
