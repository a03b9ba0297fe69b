#pragma once

#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <cstddef>
#include <string>

namespace tallisk {

// One search of one market as the backup service knows it. Ordered field by field (store, term,
// country, language) by plain byte comparison of the UTF-8 texts, which is Unicode scalar order.
struct BackupSearch {
    std::string store; // "appStore" or "googlePlay"
    std::string term;
    std::string country; // lower case
    std::string language;

    // Whether the service may be told of this search at all: a shared store, a known lower-case
    // country, a short language tag and a plain term of at most 100 scalars.
    bool isShareable() const;

    friend auto operator<=>(const BackupSearch&, const BackupSearch&) = default;
    bool operator==(const BackupSearch&) const = default;
};

// The store texts of the two stores that take part in the exchange.
inline constexpr std::string_view kBackupAppStore = "appStore";
inline constexpr std::string_view kBackupGooglePlay = "googlePlay";

// JSON: {"store","term","country","language"}, all four required; other keys are ignored.
void to_json(nlohmann::json& json, const BackupSearch& search);
void from_json(const nlohmann::json& json, BackupSearch& search);

} // namespace tallisk

template <> struct std::hash<tallisk::BackupSearch> {
    std::size_t operator()(const tallisk::BackupSearch& search) const noexcept;
};
