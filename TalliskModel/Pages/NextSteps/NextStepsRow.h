#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

class NextStepsModel;

// What the window model keeps for the to-do page: its page model.
class NextStepsSlots {
public:
    virtual NextStepsModel& nextSteps() = 0;
    // The to-do list's model once made; none before its first use.
    virtual const NextStepsModel* nextStepsMade() const = 0;

protected:
    ~NextStepsSlots() = default;
};

namespace PageRows {

PageDescriptor nextSteps();

} // namespace PageRows

} // namespace tallisk
