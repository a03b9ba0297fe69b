#pragma once

#include "DeveloperCatalogue/CatalogueReader.h"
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
    // The user's connected console accounts, for reading the developer catalogue; asked only when
    // the reader needs them, off the main thread. None here: the public developer pages alone.
    virtual CatalogueReader::AppleAccounts appleAccounts() const
    {
        return [] { return std::vector<CatalogueReader::AppleAccount>{}; };
    }
    virtual CatalogueReader::PlayToken playToken() const
    {
        return [](std::string_view) { return std::optional<std::string>{}; };
    }
};

} // namespace tallisk
