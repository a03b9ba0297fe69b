#pragma once

#include "Records/Calendar.h"

namespace tallisk {

class Runtime;

// What the window model reaches of the program's composition root: the database, the store
// services and the user's calendar. The window model holds none when the database could not be
// opened, and every data operation then answers that the database is unavailable.
class ModelRuntime {
public:
    virtual ~ModelRuntime() = default;
    virtual Calendar calendar() const = 0;
    // The core's composition root over the user's data folder: the database, the fetcher, the
    // search service and the run lock. Touch it only off the main thread (`onWorker`).
    virtual Runtime& core() = 0;
};

} // namespace tallisk
