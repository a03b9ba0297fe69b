#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the competitors page, which the window model keeps in a slot.
struct MeasuredCompetitors;

namespace PageRows {

PageDescriptor competitors();

} // namespace PageRows

} // namespace tallisk
