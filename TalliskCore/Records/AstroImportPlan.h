#pragma once

#include "Records/Store.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallisk::AstroImport {

struct Export;

// A line of another keyword tool's export left out of an import, and why.
struct Skip {
    // In the order the import's summary lists them.
    enum class Reason { noApp, noKeyword, noCountry, unreadable };

    std::int64_t line = 0; // the line number in the file
    Reason reason = Reason::unreadable;

    bool operator==(const Skip&) const = default;
};

// The survey of an export before it is imported: what it would add and what it leaves out.
struct Plan {
    struct App {
        std::string name;
        bool isNew = false;    // new to Ranquill: added as one of the user's own apps
        std::string storeID{}; // empty by default, so that an app may be named by its name alone
        std::int64_t searches = 0; // searches the app gains
        Store store = Store::appStore;
        bool operator==(const App&) const = default;
    };
    // An app on a store that is not measured, with the platform as the file writes it.
    struct OtherStore {
        std::string name;
        std::string platform;
        bool operator==(const OtherStore&) const = default;
    };

    std::int64_t searches = 0;
    std::int64_t keywords = 0;
    std::int64_t countries = 0;
    std::int64_t alreadyTracked = 0;
    std::vector<App> apps;
    std::vector<std::string> outside;    // country codes that are not measured
    std::vector<std::string> unreleased; // names of apps kept before their release
    std::vector<OtherStore> otherStores;
    std::int64_t popularities = 0;
    std::int64_t notes = 0;
    std::int64_t tagged = 0;
    std::vector<Skip> skipped;

    // Nothing new to track, but notes or tags to add: an import of notes and tags alone.
    bool bringsOnlyNotes() const { return searches == 0 && notes + tagged > 0; }
    bool operator==(const Plan&) const = default;
};

} // namespace tallisk::AstroImport
