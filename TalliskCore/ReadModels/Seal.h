#pragma once

#include "Records/FailureReason.h"
#include "Records/Store.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

class Calendar;
class TalliskDatabase;
struct Day;
struct DayReads;
struct TrackedApp;

// The verdict on one day's measurement of one app.
struct SealState {
    // Every keyword tracked that day has its final reading and none failed.
    struct Complete {
        std::int64_t searches;                    // searches made by the day's runs
        std::chrono::system_clock::time_point at; // the latest final reading of the app
        std::int64_t canaries;                    // checks passed in the app's markets
        std::int64_t missingDays; // days of the last seven skipped for want of a run
        bool operator==(const Complete&) const = default;
    };
    // Measuring is not over: `open` keywords wait for their final, `failed` have a failed one.
    struct Partial {
        std::int64_t open;
        std::int64_t failed;
        bool operator==(const Partial&) const = default;
    };
    // A check failed in these markets ("ios:us"), in ascending text order.
    struct Suspect {
        std::vector<std::string> markets;
        bool operator==(const Suspect&) const = default;
    };
    // Measuring stopped: the last run failed (`runFailed`, with its error) or the store's search
    // host is given up for the day (the stop's reason, no `why`).
    struct Interrupted {
        Store store;
        FailureReason reason;
        std::optional<std::string> why;
        bool operator==(const Interrupted&) const = default;
    };
    // No run that day, or an app that was never stored.
    struct NoRunToday {
        bool operator==(const NoRunToday&) const = default;
    };

    std::variant<NoRunToday, Complete, Partial, Suspect, Interrupted> value;

    bool operator==(const SealState&) const = default;
};

namespace Seal {

// How long a run may stay without report before it counts as stopped.
inline constexpr std::chrono::seconds kRunSilenceLimit{14'400};

// The seal of `app` on `day`. `now` judges the age of the last run and stands for the time of a
// complete day that has no reading to date it. Throws what the database throws, except the
// search host's state, whose read error counts as no state.
// `shared`, when given, holds the trackings and the app's finals of the week ending on `day`.
SealState state(const TalliskDatabase& database, const TrackedApp& app, Day day,
                std::chrono::system_clock::time_point now, const DayReads* shared = nullptr);
// The seal as one line in the language in force; times in `calendar`.
std::string text(const SealState& seal, const Calendar& calendar);
// "HH:mm", 24-hour, in `calendar`.
std::string clock(std::chrono::system_clock::time_point moment, const Calendar& calendar);

} // namespace Seal

} // namespace tallisk
