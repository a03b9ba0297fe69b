#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct KeywordDetailModel;

// The slot of the keyword page's read of one phrase in the window model.
class KeywordSlots {
public:
    virtual void setKeywordRead(ReadSlot<KeywordDetailModel> read) = 0;
    // The read, while it is held for the page on screen; none otherwise.
    virtual ReadSlot<KeywordDetailModel> keyword() const = 0;

protected:
    ~KeywordSlots() = default;
};

namespace PageRows {

PageDescriptor keyword();

} // namespace PageRows

} // namespace tallisk
