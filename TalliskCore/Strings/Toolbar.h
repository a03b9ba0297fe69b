#pragma once
// TEMPORARY STUB (not committed): stands for the toolbar texts of issue 17.
#include "Strings/Text.h"
namespace tallisk::Strings::Toolbar {
inline constexpr Text measureNow{"Measure Now", "Mesurer maintenant"};
}
