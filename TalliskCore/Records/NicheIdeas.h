#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// App ideas written by the AI service for one niche run, and the ideas kept with that run.
namespace tallisk::NicheIdeas {

struct Idea {
    std::string title;
    std::vector<std::string> phrases; // opening terms, as the run's phrases write them
    std::string why;                  // a one-sentence reason; may be empty

    bool operator==(const Idea&) const = default;
};

// JSON: {"title","phrases","why"}; all three are required when decoding.
void to_json(nlohmann::json& json, const Idea& idea);
void from_json(const nlohmann::json& json, Idea& idea);

// The ideas stored for one run, in stored order.
struct Kept {
    std::int64_t runID = 0;
    std::vector<Idea> ideas;
    std::chrono::system_clock::time_point askedAt;

    bool operator==(const Kept&) const = default;
};

} // namespace tallisk::NicheIdeas

template <> struct std::hash<tallisk::NicheIdeas::Idea> {
    std::size_t operator()(const tallisk::NicheIdeas::Idea& idea) const noexcept;
};
