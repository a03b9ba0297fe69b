#pragma once

#include "Records/SearchPage.h"

#include <string>

namespace tallisk {

// One answered search of one of the names of the user's own app, as the day's checks keep it for
// the name watch.
struct NamePage {
    std::string term; // the name searched
    int attempt = 0;  // the name's place in the app's list of names, from 0
    SearchPage page;

    bool operator==(const NamePage&) const = default;
};

} // namespace tallisk
