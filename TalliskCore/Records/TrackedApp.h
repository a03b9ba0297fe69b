#pragma once

#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// An app followed in one store, the user's own or a competitor's. The same store id in two stores
// is two apps.
struct TrackedApp {
    std::optional<std::int64_t> id; // row id; none until stored
    Store store = Store::appStore;
    // App Store id in decimal digits, Play package name, or "draft-…" for an app planned before
    // the store has it.
    std::string storeID;
    std::string name; // as the store shows it
    bool isMine = false;
    std::optional<std::string> label; // the user's own name for the app

    // The name shown everywhere: the label when there is one, else `shownAppName(name)`.
    std::string displayName() const;
    bool isDraft() const;

    // Among tracked App Store twins sharing this app's App Store id, the one that holds the id's
    // figures (reviews, ratings, history): the iPhone twin, else the iPad one, else the Mac one.
    // A Google Play app, or one without a twin in `among`, holds its own.
    TrackedApp appleHolder(const std::vector<TrackedApp>& among) const;
    bool holdsItsFigures(const std::vector<TrackedApp>& among) const;

    bool operator==(const TrackedApp&) const = default;
};

// A store name as apps are shown: cut before its first ":", " - " or " – " and trimmed of blanks
// and tabs; the whole name when none occurs.
std::string shownAppName(std::string_view storeName);

// JSON: {"id","store","storeID","name","isMine","label"}; "id" and "label" only when present.
void to_json(nlohmann::json& json, const TrackedApp& app);
void from_json(const nlohmann::json& json, TrackedApp& app);

} // namespace tallisk

template <> struct std::hash<tallisk::TrackedApp> {
    std::size_t operator()(const tallisk::TrackedApp& app) const noexcept;
};
