#pragma once

#include <string>

namespace tallisk {

// One app that a store console key can see, as the console names it.
struct SeenApp {
    std::string id;   // the App Store id, decimal text
    std::string name; // the console's name for it; the id when the console gives none

    bool operator==(const SeenApp&) const = default;
};

} // namespace tallisk
