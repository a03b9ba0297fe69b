#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One weekly store-ads popularity figure of a term in a country.
struct PopularityRow {
    std::string term;                    // as the answer spells it
    std::string country;                 // lower case
    std::string week;                    // as the answer names it; empty when it named none
    std::int64_t popularity = 0;         // 1 to 100
    std::optional<std::int64_t> inGenre; // popularity within the term's genre
    std::optional<std::int64_t> rankInGenre;
    std::optional<std::int64_t> tier; // the same popularity on a 1-to-5 scale

    bool operator==(const PopularityRow&) const = default;
};

// JSON: the field names as keys; the three optionals only when present, and optional on reading.
void to_json(nlohmann::json& json, const PopularityRow& row);
void from_json(const nlohmann::json& json, PopularityRow& row);

} // namespace tallisk
