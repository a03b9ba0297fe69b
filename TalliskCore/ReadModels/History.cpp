/*
 * Keeps an app's final observations by phrase and day and answers questions about them from
 * memory. The constructors that read the database feed the one that fills `finals`. The lookups
 * for the latest and the base reading both go through `measuredOn`, so they pass over days without
 * a measured rank, whereas `between` returns every stored final in its span.
 */
#include "ReadModels/History.h"

#include "Storage/TalliskDatabase.h"

#include <array>

namespace tallisk {

namespace {

// The days tried around a comparison's target, in this order.
constexpr std::array<std::int64_t, 5> kBaseOffsets{0, -1, 1, -2, 2};

} // namespace

History::History(std::vector<RankObservation> observations)
{
    for (auto& observation : observations) {
        auto& days = finals[observation.phraseID];
        const Day day = observation.day;
        // If the list holds two observations for one phrase and day, the later one replaces the
        // earlier.
        days.insert_or_assign(day, std::move(observation));
    }
}

History::History(const TalliskDatabase& database, std::int64_t appID, Day from, Day to)
    : History(database.finalObservations(appID, from, to))
{
}

History::History(Connection& c, std::int64_t appID, Day from, Day to)
    : History(TalliskDatabase::finalObservations(c, appID, from, to))
{
}

const RankObservation* History::measuredOn(std::int64_t phraseID, Day day) const
{
    const auto phrase = finals.find(phraseID);
    if (phrase == finals.end()) return nullptr;
    const auto found = phrase->second.find(day);
    if (found == phrase->second.end()) return nullptr;
    // A final that was not measured counts as no reading, which lets the callers go on to their
    // next candidate day.
    if (found->second.status.statusCase() != ObservationStatus::Case::measured) return nullptr;
    return &found->second;
}

std::optional<RankObservation> History::latestObservation(std::int64_t phraseID, Day today) const
{
    for (const Day day : {today, today.adding(-1)}) {
        if (const auto* reading = measuredOn(phraseID, day)) return *reading;
    }
    return std::nullopt;
}

std::optional<std::pair<Day, std::int64_t>> History::latest(std::int64_t phraseID, Day today) const
{
    const auto reading = latestObservation(phraseID, today);
    if (!reading) return std::nullopt;
    // The pointer cannot be null here, since `measuredOn` lets only measured observations through.
    // The day returned may be yesterday's.
    return std::pair{reading->day, reading->status.as<ObservationStatus::Measured>()->rank};
}

std::optional<RankObservation> History::baseObservation(std::int64_t phraseID, Day before,
                                                        std::int64_t window) const
{
    const Day target = before.adding(-window);
    // With `before` on the 20th and a window of 7, the days tried are the 13th, 12th, 14th, 11th
    // and 15th; the first measured one is taken.
    for (const std::int64_t offset : kBaseOffsets) {
        const Day candidate = target.adding(offset);
        // A short window can reach too far forward: with a window of 1, the offsets 1 and 2 give
        // `before` itself and the day after, which cannot serve as a base.
        if (!(candidate < before)) continue;
        if (const auto* reading = measuredOn(phraseID, candidate)) return *reading;
    }
    return std::nullopt;
}

std::vector<RankObservation> History::between(Day from, Day to) const
{
    std::vector<RankObservation> found;
    // Both end days are included, and the result runs phrase by phrase, by ascending day within
    // each. A `from` later than `to` gives an empty list.
    for (const auto& [phraseID, days] : finals)
        for (auto day = days.lower_bound(from); day != days.end() && !(to < day->first); ++day)
            found.push_back(day->second);
    return found;
}

bool History::overlaps(const RankObservation& a, const RankObservation& b)
{
    const auto* left = a.status.as<ObservationStatus::Measured>();
    const auto* right = b.status.as<ObservationStatus::Measured>();
    if (left == nullptr || right == nullptr) return false;
    // A missing bound falls back to the rank, so a reading without a range is a span of one.
    // Ranges 4 to 7 and 7 to 9 overlap at 7; 4 to 7 and a lone 8 do not.
    const auto low = [](const ObservationStatus::Measured& m) { return m.min.value_or(m.rank); };
    const auto high = [](const ObservationStatus::Measured& m) { return m.max.value_or(m.rank); };
    return high(*right) >= low(*left) && high(*left) >= low(*right);
}

} // namespace tallisk
