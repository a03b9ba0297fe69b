#pragma once

#include "Records/Day.h"

#include <cstdint>

namespace tallisk {

// The best measured final rank of a tracking and the first day it was reached.
struct BestRank {
    std::int64_t rank = 0;
    Day day;

    bool operator==(const BestRank&) const = default;
};

} // namespace tallisk
