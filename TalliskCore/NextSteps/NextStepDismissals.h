#pragma once

#include "Records/Day.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class Preferences;

// The next steps the user put aside, by step id, with the day each was put aside. A step stays
// hidden for `days` days and then shows again by itself. Kept in the preferences as one compact
// JSON object from step id to day text, sorted by id.
struct NextStepDismissals {
    static constexpr std::string_view storageKey = "nextSteps.dismissed";
    static constexpr std::int64_t days = 14;

    std::map<std::string, Day> dismissedOn;

    NextStepDismissals() = default;
    // A missing or unreadable text, or one with any value that is no day, is no dismissal at all.
    explicit NextStepDismissals(const std::optional<std::string>& encoded);

    std::string encoded() const;

    // Hidden from the day it was put aside through the 13 days after it.
    bool isHidden(const std::string& id, Day today) const;
    // The day the step shows again; none when it is not put aside.
    std::optional<Day> back(const std::string& id) const;

    // Putting a step aside again starts its days anew.
    void dismiss(const std::string& id, Day on);
    void restore(const std::string& id);
    void restoreAll();
    // Only the dismissals that still hide their step on `today`.
    NextStepDismissals pruned(Day today) const;

    // The record stored in the preferences (none stored reads as empty).
    static NextStepDismissals stored(const Preferences& preferences);
    // Changes the stored record in one step: the window and the agent share the preferences, so
    // the record is read, changed and written back without another writer coming in between.
    static void change(Preferences& preferences,
                       const std::function<void(NextStepDismissals&)>& edit);

    bool operator==(const NextStepDismissals&) const = default;
};

} // namespace tallisk
