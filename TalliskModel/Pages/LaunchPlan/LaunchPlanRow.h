#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the launch plan page, which the window model keeps in a slot.
struct LaunchPlanModel;

namespace PageRows {

PageDescriptor launchPlan();

} // namespace PageRows

} // namespace tallisk
