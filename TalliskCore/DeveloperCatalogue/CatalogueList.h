#pragma once

#include "Records/Store.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

// One app of a developer's catalogue, offered to the user to add as their own.
struct CatalogueApp {
    // appStore, iPad or mac for an App Store app, googlePlay for a Play app.
    Store store = Store::appStore;
    std::string storeID; // App Store id or Android package name
    std::string name;    // as the source gives it
    std::optional<std::string> icon;
    // Known to the developer's console but not in the public store.
    bool unreleased = false;

    // The store's stored name, ":" and the store id ("ios:123"): the key that names tracked apps
    // too.
    std::string id() const;

    bool operator==(const CatalogueApp&) const = default;
};

// The apps one road found for one store family.
struct CatalogueList {
    // Read from a public developer listing under the developer's name as the store shows it;
    // `complete` when the list is known to be whole.
    struct DeveloperPage {
        std::string developer;
        bool complete = false;
        bool operator==(const DeveloperPage&) const = default;
    };
    // Read from a store console account the user connected.
    struct Account {
        bool operator==(const Account&) const = default;
    };
    using Source = std::variant<DeveloperPage, Account>;

    // appStore for every App Store list (its apps may be iPad or Mac apps), googlePlay otherwise.
    Store store = Store::appStore;
    Source source = Account{};
    std::vector<CatalogueApp> apps;

    bool operator==(const CatalogueList&) const = default;
};

} // namespace tallisk
