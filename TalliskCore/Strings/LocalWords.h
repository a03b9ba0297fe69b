#pragma once

#include "Strings/Guide.h"
#include "Strings/Text.h"

namespace tallisk::Strings::LocalWords {

// The local words of other-language markets.
inline constexpr const Text& done = Guide::done;
inline constexpr Text title{"Local Words", "Mots locaux"};
// The legend of the local words in next steps.
inline constexpr const Text& legend = title;

} // namespace tallisk::Strings::LocalWords
