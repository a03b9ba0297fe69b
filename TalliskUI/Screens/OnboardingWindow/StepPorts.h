#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "Records/TrackedApp.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// What the step pages ask of the window model beyond the first-run model. An empty member is a
// window model that is gone (or never was, in pictures): the pages then do without.
struct StepPorts {
    // "store:storeID" of every app the user already tracks as their own.
    std::function<std::set<std::string>()> yourAppKeys;
    // The developer catalogue read from these own apps (in the window model's store country).
    std::function<QCoro::Task<std::vector<CatalogueList>>(std::vector<TrackedApp> yourApps)>
        readCatalogue;
    // Opens the settings window, where the store connections are.
    std::function<void()> openSettings;
};

} // namespace tallisk
