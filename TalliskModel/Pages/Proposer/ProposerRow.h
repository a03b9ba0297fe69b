#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

class ProposerModel;

// What the window model keeps for the listing page: its page model.
class ProposerSlots {
public:
    virtual ProposerModel& proposer() = 0;
    // The proposer's model once made; none before its first use.
    virtual const ProposerModel* proposerMade() const = 0;

protected:
    ~ProposerSlots() = default;
};

namespace PageRows {

PageDescriptor proposer();

} // namespace PageRows

} // namespace tallisk
