#pragma once

#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The progress of following a list of competitors.
struct FollowRun {
    std::int64_t total = 0;            // competitors to go through, less the skipped ones
    std::int64_t done = 0;             // attempts finished, whatever their outcome
    std::int64_t followed = 0;         // attempts that followed the app
    bool top = false;                  // started by the follow-the-top control, else by follow-all
    std::optional<std::int64_t> appID; // the app on screen when the run started
    bool operator==(const FollowRun&) const = default;
};

// Why a follow attempt made further attempts of a run pointless.
struct FollowCut {
    enum class Kind { other, offline, slowDown };
    Kind kind = Kind::other;
    std::string sentence; // other only
    bool operator==(const FollowCut&) const = default;
};

// What one follow attempt came to.
struct FollowResult {
    enum class Kind { failed, cut, followed, skipped };
    Kind kind = Kind::skipped;
    std::string sentence; // failed only
    FollowCut cut;        // cut only
    bool operator==(const FollowResult&) const = default;
};

// "store:storeID": how a follow in flight or done is known.
inline std::string followKey(Store store, std::string_view storeID)
{
    return std::string(rawValue(store)) + ":" + std::string(storeID);
}

} // namespace tallisk
