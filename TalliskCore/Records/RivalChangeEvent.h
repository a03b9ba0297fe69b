#pragma once

#include "Records/ChangeEvent.h"
#include "Records/TrackedApp.h"

namespace tallisk {

// One stored listing change of a competitor, with the competitor it belongs to: a row as the
// database reads it, before RivalChange gathers the same change over its countries.
struct RivalChangeEvent {
    TrackedApp app;
    ChangeEvent change;

    bool operator==(const RivalChangeEvent&) const = default;
};

} // namespace tallisk
