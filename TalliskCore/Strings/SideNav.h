#pragma once

#include "Strings/Export.h"
#include "Strings/Nav.h"
#include "Strings/Text.h"

namespace tallisk::Strings::SideNav {

// The side navigation.
inline constexpr const Text& addOrRemoveApps = Nav::addOrRemoveApps;
// The stage of a released app.
inline constexpr const Text& live = Export::live;

} // namespace tallisk::Strings::SideNav
