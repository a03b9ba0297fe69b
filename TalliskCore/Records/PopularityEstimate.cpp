/*
 * Scores how often a phrase is searched from an autocomplete finding, judges how long that score
 * stays usable, and carries it to and from JSON and into a hash. `of` works the score out through
 * `valueOf`, while decoding takes the stored score, so a change to the scale does not reach
 * records already saved. The hash mixes the same five fields that the defaulted equality compares,
 * and the two must stay in step.
 */
#include "Records/PopularityEstimate.h"

#include "Records/Detail/Hashing.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk {

PopularityEstimate PopularityEstimate::of(std::optional<std::int64_t> letters,
                                          std::optional<std::int64_t> place,
                                          std::optional<std::string> typed, Day day)
{
    return PopularityEstimate{valueOf(letters, place), letters, place, std::move(typed), day};
}

std::int64_t PopularityEstimate::valueOf(std::optional<std::int64_t> letters,
                                         std::optional<std::int64_t> place)
{
    // `lowest` lies under `suggestedFloor`, so a phrase never suggested scores below any suggested
    // one.
    if (!letters || !place) return lowest;
    const std::int64_t extraLetters = std::max<std::int64_t>(*letters, 1) - 1;
    const std::int64_t extraPlaces = std::max<std::int64_t>(*place, 1) - 1;
    // Clamped in steps so that absurd inputs cannot overflow the product.
    const std::int64_t letterCut = std::min<std::int64_t>(extraLetters, highest) * perLetter;
    const std::int64_t placeCut = std::min<std::int64_t>(extraPlaces, highest) * perPlace;
    // Letters 3 and place 4 give 95 - 24 - 6 = 65; letters 9 and place 1 give 95 - 96 = -1, raised
    // to 10.
    return std::clamp(highest - letterCut - placeCut, suggestedFloor, highest);
}

bool PopularityEstimate::isFresh(Day today) const
{
    // The bound itself is excluded: with today the 10th it is the 3rd, so the 4th is still fresh.
    return day > today.adding(-lifetime);
}

void to_json(nlohmann::json& json, const PopularityEstimate& estimate)
{
    json = nlohmann::json{{"value", estimate.value}, {"day", estimate.day}};
    if (estimate.letters) json["letters"] = *estimate.letters;
    if (estimate.place) json["place"] = *estimate.place;
    if (estimate.typed) json["typed"] = *estimate.typed;
}

void from_json(const nlohmann::json& json, PopularityEstimate& estimate)
{
    objectValue(json, "estimate");
    // Decoded aside, so that a member that throws leaves the caller's estimate unchanged.
    PopularityEstimate decoded;
    decoded.value = requiredInteger(json, "value");
    decoded.letters = optionalInteger(json, "letters");
    decoded.place = optionalInteger(json, "place");
    decoded.typed = optionalString(json, "typed");
    decoded.day = requiredMember(json, "day").get<Day>();
    estimate = std::move(decoded);
}

} // namespace tallisk

std::size_t std::hash<tallisk::PopularityEstimate>::operator()(
    const tallisk::PopularityEstimate& estimate) const noexcept
{
    std::size_t seed = 0;
    tallisk::detail::hashCombine(seed, estimate.value);
    tallisk::detail::hashCombine(seed, estimate.letters);
    tallisk::detail::hashCombine(seed, estimate.place);
    tallisk::detail::hashCombine(seed, estimate.typed);
    tallisk::detail::hashCombine(seed, estimate.day);
    return seed;
}
