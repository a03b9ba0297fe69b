#pragma once

#include <string>
#include <string_view>

namespace tallisk::Strings {

// The name of a store language (an App Store locale such as "en-GB", a Google Play language such
// as "pt-BR") in the language in force. Only the store languages a listing is written in have a
// name; any other code, a known one in other letter case included, comes back as it was given.
std::string languageName(std::string_view code);

} // namespace tallisk::Strings
