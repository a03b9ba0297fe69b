#pragma once

#include "Records/Day.h"
#include "Records/ExperimentWindow.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

namespace ExperimentWindow {

// The days a side of an experiment covers, both ends included.
struct DayRange {
    Day first;
    Day last;

    bool operator==(const DayRange&) const = default;
};

struct Ranges {
    DayRange before;
    DayRange after;

    bool operator==(const Ranges&) const = default;
};

// `before`: the seven days before the change. `after`: from the third day after the change to
// `today`, reduced to that first day while `today` is earlier, so it is never empty or reversed.
// The opening day itself belongs to neither side.
Ranges ranges(Day openedOn, Day today);

} // namespace ExperimentWindow

// How a listing change did on search ranks, judged from the average rank before and after it
// (ranks are positions: smaller is better).
struct Verdict {
    struct Pending {
        Day until; // the verdict day
        bool operator==(const Pending&) const = default;
    };
    struct Better {
        double before = 0;
        double after = 0;
        bool operator==(const Better&) const = default;
    };
    struct Worse {
        double before = 0;
        double after = 0;
        bool operator==(const Worse&) const = default;
    };
    struct Same {
        double before = 0;
        double after = 0;
        bool operator==(const Same&) const = default;
    };
    struct NotEnoughData {
        bool operator==(const NotEnoughData&) const = default;
    };

    std::variant<Pending, Better, Worse, Same, NotEnoughData> value = NotEnoughData{};

    bool operator==(const Verdict&) const = default;
};

// The verdict as one short phrase in the interface language: the verdict day ("verdict on 14
// March"), or the averages written whole when they are whole and with one decimal otherwise.
std::string label(const Verdict& verdict);

namespace ExperimentEvaluator {

// Pending until the verdict day; from then on, not enough data when a side has no rank. A change
// helped (or hurt) only when the two sides' ranks do not touch or overlap and the averages are at
// least one place apart; anything else is the same. Pure; never fails.
Verdict verdict(Day openedOn, Day today, const std::vector<std::int64_t>& before,
                const std::vector<std::int64_t>& after);

} // namespace ExperimentEvaluator

} // namespace tallisk
