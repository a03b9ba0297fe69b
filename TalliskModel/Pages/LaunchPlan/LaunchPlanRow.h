#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct LaunchPlanModel;

// The slot of the launch plan page's read in the window model.
class LaunchPlanSlots {
public:
    virtual void setLaunchPlanRead(ReadSlot<LaunchPlanModel> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<LaunchPlanModel> launchPlan() const = 0;

protected:
    ~LaunchPlanSlots() = default;
};

namespace PageRows {

PageDescriptor launchPlan();

} // namespace PageRows

} // namespace tallisk
