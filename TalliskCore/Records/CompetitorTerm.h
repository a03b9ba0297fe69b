#pragma once

#include <cstdint>
#include <string>

namespace tallisk {

// A word that followed competitors were seen to rank for, with how many of them did.
struct CompetitorTerm {
    std::string term;
    std::int64_t apps = 0;

    bool operator==(const CompetitorTerm&) const = default;
};

} // namespace tallisk
