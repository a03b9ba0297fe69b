#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct MarketModel;

// The slot of the market page's read of one country in the window model.
class MarketSlots {
public:
    virtual void setMarketRead(ReadSlot<MarketModel> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<MarketModel> market() const = 0;

protected:
    ~MarketSlots() = default;
};

namespace PageRows {

PageDescriptor market();

} // namespace PageRows

} // namespace tallisk
