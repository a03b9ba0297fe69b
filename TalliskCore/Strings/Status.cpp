/*
 * Turns one stored reading into a sentence, with smaller functions wording the parts. explanation
 * tests the status against one kind after another and hands the matching kind's values to those
 * functions, which fill the named placeholders of a two-language pattern. A placeholder's name has
 * to match in both languages and in the fill call.
 */
#include "Strings/Status.h"

#include "Strings/Grid.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Status {

namespace {

constexpr Text kMeasured{"{rank} (from {from} to {to} depending on the search)",
                         "{rank} (de {from} à {to} selon la mesure)"};
constexpr Text kMoreThan{"more than {n}", "plus de {n}"};
constexpr Text kCorrected{"the store searched “{term}” instead",
                          "le store a cherché « {term} » à la place"};
// Brings its own leading semicolon, so correctedRank can be appended to corrected with no
// separator.
constexpr Text kCorrectedRank{"; your app is {rank} there", " ; ton app y est {rank}"};
constexpr Text kNoMeasurement{"no measurement: {reason}", "pas de mesure : {reason}"};
constexpr Text kCorrectedTo{"corrected to “{term}”", "corrigé en « {term} »"};

// The check against the store's website names itself so in a suspect reading.
constexpr std::string_view kCrossCheck = "cross-check";

} // namespace

std::string measured(std::int64_t rank, std::int64_t from, std::string_view to)
{
    return fill(kMeasured(), {{"rank", ordinal(rank)}, {"from", digits(from)}, {"to", to}});
}

std::string moreThan(std::int64_t n)
{
    return fill(kMoreThan(), {{"n", digits(n)}});
}

std::string notRanked(std::int64_t cap)
{
    return Grid::notInFirst(cap);
}

std::string corrected(std::string_view term)
{
    return fill(kCorrected(), {{"term", term}});
}

std::string correctedRank(std::int64_t rank)
{
    return fill(kCorrectedRank(), {{"rank", ordinal(rank)}});
}

std::string noMeasurement(std::string_view reason)
{
    return fill(kNoMeasurement(), {{"reason", reason}});
}

std::string correctedTo(std::string_view term)
{
    return fill(kCorrectedTo(), {{"term", term}});
}

std::string explanation(const std::optional<ObservationStatus>& status, std::int64_t cap)
{
    // Has to come first, because the tests below go through the optional.
    if (!status) return std::string(measuring());
    if (const auto* reading = status->as<ObservationStatus::Measured>()) {
        // A range is worded only when both bounds exist and differ; with one missing, or 9 and 9,
        // the rank stands alone.
        if (reading->min && reading->max && *reading->min != *reading->max) {
            // With a cap of 200, a maximum of 14 reads "14" and one of 201 reads "more than 200".
            const std::string to = *reading->max > cap ? moreThan(cap) : digits(*reading->max);
            return measured(reading->rank, *reading->min, to);
        }
        return ordinal(reading->rank);
    }
    // The reading's own depth, which may differ from the store's present cap.
    if (const auto* reading = status->as<ObservationStatus::NotRanked>())
        return notRanked(reading->cap);
    if (const auto* reading = status->as<ObservationStatus::Corrected>()) {
        std::string sentence = corrected(reading->to);
        // The rank is optional: without it the sentence ends after the searched term.
        if (reading->rank) sentence += correctedRank(*reading->rank);
        return sentence;
    }
    // One exact reason text selects the website wording; any other reason gets the general one.
    if (const auto* reading = status->as<ObservationStatus::Suspect>())
        return std::string(reading->reason == kCrossCheck ? suspectOrder() : suspectCheck());
    if (const auto* reading = status->as<ObservationStatus::Failed>())
        return noMeasurement(reason(reading->reason));
    if (const auto* reading = status->as<ObservationStatus::Skipped>())
        return noMeasurement(reason(reading->reason));
    // A status matching none of the kinds above reads like a day without a reading.
    return std::string(measuring());
}

} // namespace tallisk::Strings::Status
