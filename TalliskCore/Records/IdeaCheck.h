#pragma once

#include "Records/Competition.h"
#include "Records/ObservationStatus.h"

#include <optional>
#include <utility>

namespace tallisk::Ideas {

// What searching one keyword once says for the user's app: where it stands and how crowded the
// first results are, or that the search gave no page of results.
struct Checked {
    struct Reading {
        ObservationStatus status;
        std::optional<Competition> competition; // none: too few known rating counts
        bool operator==(const Reading&) const = default;
    };
    std::optional<Reading> reading; // none: unavailable

    static Checked checked(ObservationStatus status, std::optional<Competition> competition)
    {
        return {Reading{std::move(status), competition}};
    }
    static Checked unavailable() { return {}; }
    bool isUnavailable() const { return !reading.has_value(); }
    bool operator==(const Checked&) const = default;
};

} // namespace tallisk::Ideas
