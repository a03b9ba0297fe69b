#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// How an app shows in a store listing or result list: icon address, average rating and number of
// ratings, each absent when the store gave none.
struct AppFace {
    std::optional<std::string> icon; // an address
    std::optional<double> rating;
    std::optional<std::int64_t> ratingCount;

    // The 128-pixel form of an App Store artwork address of any size: the last path part becomes
    // "128x128bb.png". None when the text has no "/".
    static std::optional<std::string> appStoreIcon(std::string_view sized);
    // The 128-pixel form of a Google Play image address: any "=…" size suffix of the last path
    // part becomes "=s128". None when there is no "/" or nothing after the last one.
    static std::optional<std::string> playIcon(std::string_view address);

    bool operator==(const AppFace&) const = default;
};

// JSON: {"icon","rating","ratingCount"}, each written only when present.
void to_json(nlohmann::json& json, const AppFace& face);
void from_json(const nlohmann::json& json, AppFace& face);

namespace detail {
// Whether a text can stand as an address: not empty, and no blank or control character.
bool isAddress(std::string_view text);
} // namespace detail

} // namespace tallisk

template <> struct std::hash<tallisk::AppFace> {
    std::size_t operator()(const tallisk::AppFace& face) const noexcept;
};
