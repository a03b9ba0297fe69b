#pragma once

#include <set>
#include <string>

namespace tallisk {

// What the follow buttons of one store's screens show: the competitor apps (by store identifier)
// whose follow is under way, those followed since launch, and whether a follow run is going on.
struct FollowState {
    std::set<std::string> adding;
    std::set<std::string> added;
    bool running = false;

    bool operator==(const FollowState&) const = default;
};

} // namespace tallisk
