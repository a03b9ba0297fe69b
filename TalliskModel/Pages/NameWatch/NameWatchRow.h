#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct NameWatchDetail;

// The slot of the name watch page's read of one newcomer in the window model.
class NameWatchSlots {
public:
    virtual void setNameWatchRead(ReadSlot<NameWatchDetail> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<NameWatchDetail> nameWatch() const = 0;

protected:
    ~NameWatchSlots() = default;
};

namespace PageRows {

PageDescriptor nameWatch();

} // namespace PageRows

} // namespace tallisk
