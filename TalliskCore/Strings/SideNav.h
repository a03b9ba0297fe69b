#pragma once

#include "Strings/Nav.h"
#include "Strings/Text.h"

namespace tallisk::Strings::SideNav {

// The side navigation.
inline constexpr const Text& addOrRemoveApps = Nav::addOrRemoveApps;

} // namespace tallisk::Strings::SideNav
