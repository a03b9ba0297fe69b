#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct MeasuredCompetitors;

// The slot of the competitors page's read in the window model.
class CompetitorsSlots {
public:
    virtual void setCompetitorsRead(ReadSlot<MeasuredCompetitors> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<MeasuredCompetitors> competitors() const = 0;

protected:
    ~CompetitorsSlots() = default;
};

namespace PageRows {

PageDescriptor competitors();

} // namespace PageRows

} // namespace tallisk
