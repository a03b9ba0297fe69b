#pragma once

#include "Records/AIUsage.h"
#include "Records/Store.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// One row of the proposal table: its plain columns read, its JSON columns (the facts pack, the
// listing's fields, the targets dropped and removed, the reasons, the rule findings) as their
// stored text, which the proposals decode.
struct StoredProposal {
    using Instant = std::chrono::system_clock::time_point;

    std::optional<std::int64_t> id; // none until saved
    std::int64_t appID = 0;
    Store store = Store::appStore;
    std::string country;
    std::string locale;
    Instant createdAt{};
    std::string model;
    std::string factsHash;
    std::string facts;
    std::string fields;
    std::string targets;
    std::string dropped;
    std::string removed;
    std::string why;
    std::string findings;
    bool repaired = false;
    AIUsage usage;
    bool servedByFallback = false;
    std::optional<Instant> preparedAt;
    std::optional<std::string> preparedDetail;
    std::optional<std::string> longDescription;

    bool operator==(const StoredProposal&) const = default;
};

} // namespace tallisk
