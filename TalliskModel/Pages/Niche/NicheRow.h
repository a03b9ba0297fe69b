#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

class NicheModel;

// What the window model keeps for the niche page: its page model, none without a database.
class NicheSlots {
public:
    virtual NicheModel* niche() = 0;

protected:
    ~NicheSlots() = default;
};

namespace PageRows {

PageDescriptor niche();

} // namespace PageRows

} // namespace tallisk
