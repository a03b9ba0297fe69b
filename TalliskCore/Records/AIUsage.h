#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>

namespace tallisk {

// The token counts of one or more answers of the AI service, as it reports them.
struct AIUsage {
    std::int64_t input = 0;      // tokens the service read
    std::int64_t output = 0;     // tokens it wrote
    std::int64_t cacheWrite = 0; // tokens it wrote to its cache
    std::int64_t cacheRead = 0;  // tokens it read from its cache

    // Field by field: the cost of several answers together.
    friend AIUsage operator+(const AIUsage& a, const AIUsage& b)
    {
        return {a.input + b.input, a.output + b.output, a.cacheWrite + b.cacheWrite,
                a.cacheRead + b.cacheRead};
    }
    bool operator==(const AIUsage&) const = default;
};

// JSON: {"input":…,"output":…,"cacheWrite":…,"cacheRead":…}; reading requires all four.
void to_json(nlohmann::json& json, const AIUsage& usage);
void from_json(const nlohmann::json& json, AIUsage& usage);

} // namespace tallisk

template <> struct std::hash<tallisk::AIUsage> {
    std::size_t operator()(const tallisk::AIUsage& usage) const noexcept;
};
