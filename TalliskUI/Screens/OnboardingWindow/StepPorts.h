#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "Pages/Onboarding/LocalWordsOfferReading.h"
#include "Records/TrackedApp.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class IconSource;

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
    // Reads what the local-words offer shows, off the window thread; none when there is nothing
    // to read from (no window model or no database), which leaves the offer as it was.
    std::function<QCoro::Task<std::optional<LocalWordsOfferReading>>()> readLocalWords;
    // Opens the local-words sheet over every keyword that needs a word; `closed` runs once the
    // sheet went away.
    std::function<void(std::function<void()> closed)> openLocalWords;
    // Where the app icons come from; none: placeholders.
    const IconSource* icons = nullptr;
};

} // namespace tallisk
