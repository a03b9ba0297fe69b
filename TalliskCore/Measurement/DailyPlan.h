#pragma once

#include "Records/Day.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tallisk {

// One planned search of a day: a phrase, which of the day's samples, and every app whose rank that
// search measures (tracked on the phrase that day, by ascending app id).
struct Slot {
    Day day;
    Phrase phrase;
    std::int64_t sample = 0; // 0, 1 or 2
    std::vector<TrackedApp> apps;

    bool operator==(const Slot&) const = default;
};

// One tracking: an app on a phrase.
struct PairKey {
    std::int64_t app = 0;
    std::int64_t phrase = 0;

    bool operator==(const PairKey&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::PairKey> {
    std::size_t operator()(const tallisk::PairKey& key) const noexcept;
};

template <> struct std::hash<tallisk::Slot> {
    std::size_t operator()(const tallisk::Slot& slot) const noexcept;
};

namespace tallisk {

namespace DailyPlan {

inline constexpr std::int64_t samplesPerDay = 3;

// The day's slots: for each phrase tracked on or before the day (by ascending phrase id), its
// samples 0, 1 and 2 in order. Rows whose phrase has no id are left out.
std::vector<Slot> slots(Day day, const std::vector<TrackingRow>& rows);

} // namespace DailyPlan

// A day's samples indexed by app, phrase and sample number, so that the run can tell what each
// slot still needs and from when. Final values (negative sample numbers) stay out. A sample counts
// as taken unless its status is failed.
class SampleBook {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;

    // A later observation of the same app, phrase and sample replaces an earlier one.
    explicit SampleBook(const std::vector<RankObservation>& observations);

    // The slot's apps, in slot order, whose sample is missing or failed; apps without an id never.
    std::vector<TrackedApp> needing(const Slot& slot) const;
    // From when the slot may be searched: a failed sample waits `retryDelay` after its attempt, a
    // later sample `spacing` after the previous one was measured. None when the slot needs nothing
    // or waits for an earlier sample that is missing or failed.
    std::optional<TimePoint> dueDate(const Slot& slot, Seconds spacing, Seconds retryDelay) const;
    // Files a sample just taken, as the constructor would.
    void add(const RankObservation& observation);
    // The sample of an app on a phrase, if the book holds one.
    const RankObservation* find(std::int64_t app, std::int64_t phrase, std::int64_t sample) const;

private:
    struct Key {
        std::int64_t app = 0;
        std::int64_t phrase = 0;
        std::int64_t sample = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept;
    };

    std::unordered_map<Key, RankObservation, KeyHash> m_rows;
};

} // namespace tallisk
