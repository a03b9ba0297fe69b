/*
 * Plans a day's searches and tracks what they still lack. Tracking rows are grouped by phrase into
 * slots, so one search serves all the apps on that phrase. A SampleBook holds the samples taken so
 * far and tells, for a slot, which apps need it and from when; adding a new sample changes those
 * answers. The hashes at the end let keys, pairs and slots serve in unordered containers.
 */
#include "Measurement/DailyPlan.h"

#include <algorithm>
#include <functional>

namespace tallisk {

namespace {

// One value folded into a running hash.
template <typename T> std::size_t mixed(std::size_t seed, const T& value)
{
    // The shifted seed makes the result depend on the order of folding, so app 1 on phrase 2 and
    // app 2 on phrase 1 do not cancel out to one hash.
    return seed ^ (std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

bool isFailed(const RankObservation& observation)
{
    return observation.status.statusCase() == ObservationStatus::Case::failed;
}

} // namespace

// Phrases 7 and 4 give six slots: 4 with samples 0, 1, 2, then 7 with the same. If rows disagree
// on a phrase's details, the last row wins.
std::vector<Slot> DailyPlan::slots(Day day, const std::vector<TrackingRow>& rows)
{
    std::unordered_map<std::int64_t, Phrase> phrases;
    std::unordered_map<std::int64_t, std::vector<TrackedApp>> apps;
    for (const auto& row : rows) {
        if (row.since > day || !row.phrase.id) continue;
        phrases[*row.phrase.id] = row.phrase;
        apps[*row.phrase.id].push_back(row.app);
    }
    std::vector<std::int64_t> ids;
    ids.reserve(phrases.size());
    for (const auto& [id, phrase] : phrases)
        ids.push_back(id);
    // The map's iteration order is unspecified; sorting makes the plan repeatable.
    std::sort(ids.begin(), ids.end());

    std::vector<Slot> slots;
    slots.reserve(ids.size() * samplesPerDay);
    for (const auto id : ids) {
        auto& phraseApps = apps[id];
        // Apps without an id sort as 0 and stay in the slot, but `needing` passes over them.
        std::stable_sort(phraseApps.begin(), phraseApps.end(), [](const auto& a, const auto& b) {
            return a.id.value_or(0) < b.id.value_or(0);
        });
        for (std::int64_t sample = 0; sample < samplesPerDay; ++sample)
            slots.push_back(Slot{day, phrases[id], sample, phraseApps});
    }
    return slots;
}

SampleBook::SampleBook(const std::vector<RankObservation>& observations)
{
    for (const auto& observation : observations)
        add(observation);
}

void SampleBook::add(const RankObservation& observation)
{
    if (observation.sample < 0) return;
    // Replacing lets a retry take the place of the failed attempt, after which `needing` drops the
    // app.
    m_rows.insert_or_assign(Key{observation.appID, observation.phraseID, observation.sample},
                            observation);
}

// The pointer leads into the book. Adding other samples leaves it valid, but adding one with the
// same key changes the value behind it.
const RankObservation* SampleBook::find(std::int64_t app, std::int64_t phrase,
                                        std::int64_t sample) const
{
    const auto found = m_rows.find(Key{app, phrase, sample});
    return found == m_rows.end() ? nullptr : &found->second;
}

std::vector<TrackedApp> SampleBook::needing(const Slot& slot) const
{
    std::vector<TrackedApp> apps;
    if (!slot.phrase.id) return apps;
    for (const auto& app : slot.apps) {
        if (!app.id) continue;
        const auto* taken = find(*app.id, *slot.phrase.id, slot.sample);
        if (!taken || isFailed(*taken)) apps.push_back(app);
    }
    return apps;
}

// The slot waits for its slowest app. With a spacing of 60 minutes and a retry delay of 10, a
// sample 1 that failed at 10:00 after a sample 0 at 9:30 is due at 10:30, not 10:10.
std::optional<SampleBook::TimePoint> SampleBook::dueDate(const Slot& slot, Seconds spacing,
                                                         Seconds retryDelay) const
{
    if (!slot.phrase.id) return std::nullopt;
    const auto apps = needing(slot);
    if (apps.empty()) return std::nullopt;
    const auto later = [](TimePoint at, Seconds wait) {
        return at + std::chrono::duration_cast<TimePoint::duration>(wait);
    };
    // Stays at the minimum for a first sample never tried, which makes it due at once.
    auto due = TimePoint::min();
    for (const auto& app : apps) {
        // `needing` returned this app, so a sample found here is a failed one, and the app has an
        // id.
        if (const auto* failed = find(*app.id, *slot.phrase.id, slot.sample))
            due = std::max(due, later(failed->measuredAt, retryDelay));
        if (slot.sample >= 1) {
            const auto* previous = find(*app.id, *slot.phrase.id, slot.sample - 1);
            // One app without a usable previous sample holds back the whole slot, even if the
            // others are ready.
            if (!previous || isFailed(*previous)) return std::nullopt;
            due = std::max(due, later(previous->measuredAt, spacing));
        }
    }
    return due;
}

std::size_t SampleBook::KeyHash::operator()(const Key& key) const noexcept
{
    return mixed(mixed(mixed(0, key.app), key.phrase), key.sample);
}

} // namespace tallisk

std::size_t std::hash<tallisk::PairKey>::operator()(const tallisk::PairKey& key) const noexcept
{
    using tallisk::mixed;
    return mixed(mixed(0, key.app), key.phrase);
}

// Covers the same fields as Slot's equality, so equal slots hash alike; a field added to one must
// be reflected in the other. The order of the apps counts in both.
std::size_t std::hash<tallisk::Slot>::operator()(const tallisk::Slot& slot) const noexcept
{
    using tallisk::mixed;
    std::size_t seed = mixed(mixed(mixed(0, slot.day), slot.phrase), slot.sample);
    for (const auto& app : slot.apps)
        seed = mixed(seed, app);
    return seed;
}
