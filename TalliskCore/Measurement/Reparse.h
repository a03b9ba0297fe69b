#pragma once

#include "Records/Day.h"

#include <chrono>
#include <cstdint>

namespace tallisk {

class RawArchive;
class TalliskDatabase;

// Reads a measured day again from the raw answers the archive kept, after a store changed its
// answer format and its reader was mended.
namespace Reparse {

struct Report {
    std::int64_t reparsed = 0; // samples whose answer was read again and whose status was redone
    // Samples that should have an answer and have none that reads: no reference (unless the
    // sample had failed anyway), a reference not of the archive's form, a file gone, unreadable
    // or damaged.
    std::int64_t missing = 0;
    std::int64_t failed = 0; // samples whose answer the reader rejected
    bool operator==(const Report&) const = default;
};

// Parses every kept answer of `day` again, gives each of its samples the status the answer now
// reads to, takes the result pages' leading apps from each answer of the day's first samples, and
// rebuilds the day's finals (closing the day when it is before `today`; `now` stamps untried
// finals). Writes all of it in one transaction. A sample whose answer is missing, damaged or
// rejected keeps its stored row and still counts in the finals. Throws the database's errors;
// nothing of the day changes then.
Report day(Day day, TalliskDatabase& db, const RawArchive& archive, Day today,
           std::chrono::system_clock::time_point now);

} // namespace Reparse
} // namespace tallisk
