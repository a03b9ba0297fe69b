#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the name watch page, which the window model keeps in a slot.
struct NameWatchDetail;

namespace PageRows {

PageDescriptor nameWatch();

} // namespace PageRows

} // namespace tallisk
