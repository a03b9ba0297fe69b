/*
 * Boils the samples of one keyword and app down to a single status. combine splits the readings
 * into places and corrections and lets a majority of corrections decide first; median then serves
 * both outcomes, giving either the measured place or the rank beside the correction. Absences stay
 * empty until median turns them into cap + 1.
 */
#include "StoreAccess/Search/SampleAggregator.h"

#include <algorithm>
#include <map>
#include <string>

namespace tallisk::SampleAggregator {

namespace {

struct Median {
    std::int64_t rank = 0;
    std::int64_t min = 0;
    std::int64_t max = 0;
};

// None unless the present places are a strict majority; so the median is never cap + 1.
std::optional<Median> median(const std::vector<std::optional<std::int64_t>>& places,
                             std::int64_t cap)
{
    const auto count = places.size();
    std::vector<std::int64_t> values;
    values.reserve(count);
    for (const auto& place : places)
        if (place) values.push_back(*place);
    const auto present = values.size();
    // Also stops an empty list, so min_element and max_element below have a value to point at. Two
    // places out of four give none; two out of three go on.
    if (2 * present <= count) return std::nullopt;

    Median result;
    // The range is taken before the padding below. With cap 200 and places 3, none, 8, min is 3
    // and max 201; the sorted values 3, 8, 201 give rank 8.
    result.min = *std::min_element(values.begin(), values.end());
    result.max = present == count ? *std::max_element(values.begin(), values.end()) : cap + 1;
    values.resize(count, cap + 1);
    std::sort(values.begin(), values.end());
    if (count % 2 == 1) {
        result.rank = values[count / 2];
    } else {
        const auto sum = values[count / 2 - 1] + values[count / 2];
        result.rank = sum / 2 + sum % 2; // the average rounded up: 5.5 gives 6
    }
    return result;
}

} // namespace

std::optional<ObservationStatus> combine(const std::vector<SampleReading>& samples,
                                         std::int64_t cap)
{
    if (samples.empty()) return std::nullopt;

    std::vector<std::optional<std::int64_t>> places;
    std::vector<const SampleReading::Corrected*> corrections;
    for (const auto& sample : samples) {
        if (const auto* ranked = std::get_if<SampleReading::Ranked>(&sample.value))
            places.emplace_back(ranked->rank);
        else if (const auto* corrected = std::get_if<SampleReading::Corrected>(&sample.value))
            corrections.push_back(corrected);
        else
            places.emplace_back(std::nullopt);
    }

    if (2 * corrections.size() > samples.size()) {
        std::map<std::string, std::size_t> named;
        std::size_t highest = 0;
        for (const auto* correction : corrections)
            highest = std::max(highest, ++named[correction->to]);
        // Among equally frequent texts, the one whose last naming comes latest wins.
        const SampleReading::Corrected* chosen = nullptr;
        // Runs to the end so that a later match replaces an earlier one: for A, B, B, A both count
        // two and A is chosen.
        for (const auto* correction : corrections)
            if (named[correction->to] == highest) chosen = correction;
        std::vector<std::optional<std::int64_t>> ranks;
        for (const auto* correction : corrections)
            ranks.push_back(correction->rank);
        const auto rank = median(ranks, cap);
        return ObservationStatus::corrected(chosen->to,
                                            rank ? std::optional(rank->rank) : std::nullopt);
    }

    // Corrections are not in places, so a minority of them does not weigh here: two corrected, two
    // ranked and one absent make two found of three, which is measured.
    if (const auto found = median(places, cap))
        return ObservationStatus::measured(found->rank, found->min, found->max);
    return ObservationStatus::notRanked(cap);
}

} // namespace tallisk::SampleAggregator
