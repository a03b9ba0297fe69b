#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// A keyword as one idea, whatever the market; its phrases are its texts in each market.
struct Concept {
    std::optional<std::int64_t> id; // row id; none until stored
    std::string label;              // the keyword as the user names it

    bool operator==(const Concept&) const = default;
};

// JSON: {"id","label"}; "id" only when present.
void to_json(nlohmann::json& json, const Concept& keyword);
void from_json(const nlohmann::json& json, Concept& keyword);

} // namespace tallisk

template <> struct std::hash<tallisk::Concept> {
    std::size_t operator()(const tallisk::Concept& keyword) const noexcept;
};
