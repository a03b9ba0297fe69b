#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct StoreHistoryModel;

// The slot of the store history page's read in the window model.
class StoreHistorySlots {
public:
    virtual void setStoreHistoryRead(ReadSlot<StoreHistoryModel> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<StoreHistoryModel> storeHistory() const = 0;

protected:
    ~StoreHistorySlots() = default;
};

namespace PageRows {

PageDescriptor storeHistory();

} // namespace PageRows

} // namespace tallisk
