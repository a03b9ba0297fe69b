#pragma once

#include "Records/ObservationStatus.h"

#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// How many readings stand in each rank band: the top ten, 11 to 50, beyond 50, not ranked,
// corrected by the store, and no usable measure (suspect, failed, skipped or none).
struct Bands {
    // The bands with a legend entry; `noMeasure` has none.
    enum class Kind { top10, top50, beyond, absent, corrected };

    // One legend entry, with its text for a count of exactly one and for any other count.
    struct Shown {
        Kind kind = Kind::top10;
        std::string one;
        std::string many;

        std::string_view label(std::int64_t count) const { return count == 1 ? one : many; }
        bool operator==(const Shown&) const = default;
    };

    std::int64_t top10 = 0;
    std::int64_t top50 = 0;
    std::int64_t beyond = 0;
    std::int64_t absent = 0;
    std::int64_t corrected = 0;
    std::int64_t noMeasure = 0;

    Bands() = default;
    // Counts every status of the sequence; an absent one counts as no measure.
    template <std::ranges::input_range Statuses> explicit Bands(const Statuses& statuses)
    {
        for (const std::optional<ObservationStatus>& status : statuses)
            add(status);
    }

    void add(const std::optional<ObservationStatus>& status);
    std::int64_t total() const;
    std::int64_t count(Kind kind) const;
    // The legend for a store searched `cap` results deep, in the interface language: the band
    // beyond 50 only when the search goes deeper than 50.
    static std::vector<Shown> shown(std::int64_t cap);

    bool operator==(const Bands&) const = default;
};

} // namespace tallisk
