#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace tallisk {

// What one search sample found of one app: its place in the answer, the store's correction of the
// term with the app's place in those results, or its absence within the store's cap.
struct SampleReading {
    struct Ranked {
        std::int64_t rank; // 1 = first
        bool operator==(const Ranked&) const = default;
    };
    struct Corrected {
        std::string to;
        std::optional<std::int64_t> rank;
        bool operator==(const Corrected&) const = default;
    };
    struct Absent {
        bool operator==(const Absent&) const = default;
    };

    std::variant<Ranked, Corrected, Absent> value;

    static SampleReading ranked(std::int64_t rank) { return {Ranked{rank}}; }
    static SampleReading corrected(std::string to, std::optional<std::int64_t> rank)
    {
        return {Corrected{std::move(to), rank}};
    }
    static SampleReading absent() { return {Absent{}}; }

    bool operator==(const SampleReading&) const = default;
};

// JSON: one key naming the case, holding an object: {"ranked":{"_0":3}},
// {"corrected":{"to":"x","rank":2}} ("rank" only when present), {"absent":{}}.
void to_json(nlohmann::json& json, const SampleReading& reading);
void from_json(const nlohmann::json& json, SampleReading& reading);

} // namespace tallisk
