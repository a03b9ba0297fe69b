#pragma once

#include "Records/Market.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// The text under which a concept is searched in one market.
struct Phrase {
    std::optional<std::int64_t> id; // row id; none until stored
    std::int64_t conceptID = 0;
    Market market;
    std::string text; // the words searched

    bool operator==(const Phrase&) const = default;
};

// JSON: {"id","conceptID","market","text"}; "id" only when present, "market" the market's object.
void to_json(nlohmann::json& json, const Phrase& phrase);
void from_json(const nlohmann::json& json, Phrase& phrase);

} // namespace tallisk

template <> struct std::hash<tallisk::Phrase> {
    std::size_t operator()(const tallisk::Phrase& phrase) const noexcept;
};
