#pragma once

#include "Records/Competition.h"
#include "Records/ObservationStatus.h"

#include <optional>

namespace tallisk::Ideas {

// What searching one keyword once says for the user's app: where it stands and how crowded the
// first results are (none when too few of those apps have a known review count), or that the
// search gave no result page.
struct Checked {
    enum class Case { checked, unavailable };

    Case checkedCase = Case::unavailable;
    ObservationStatus status;
    std::optional<Competition> competition;

    static Checked checked(ObservationStatus status, std::optional<Competition> competition)
    {
        return {Case::checked, std::move(status), competition};
    }
    static Checked unavailable() { return {}; }

    bool operator==(const Checked&) const = default;
};

} // namespace tallisk::Ideas
