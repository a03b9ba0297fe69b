/*
 * Turns measured values into the French phrases that a FactWord stores and the AI reads.
 * FactsBuilder::pack calls these functions while it builds its words, and none of them touches the
 * database. The wording of a status is also read back: FactWord::isNotRanked and isCorrected
 * recognise its opening words in packs without a reading, so a new opening here has to be matched
 * there too, with the old one kept for stored packs.
 */
#include "Proposals/FactsBuilder.h"

#include "Strings/Competition.h"
#include "Strings/Language.h"
#include "Strings/TextHelpers.h"

namespace tallisk::FactsBuilder {

namespace {

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

std::string_view secondLine(Store store)
{
    return store == Store::googlePlay ? "description courte" : "sous-titre";
}

std::string_view searcher(Store store)
{
    return store == Store::googlePlay ? "Google Play" : "Apple";
}

} // namespace

std::string status(const std::optional<ObservationStatus>& status, Store store)
{
    if (!status) return "pas encore mesuré";
    using S = ObservationStatus;
    if (const auto* measured = status->as<S::Measured>()) {
        std::string text = number(measured->rank) + "e";
        // The range is added only when both bounds are known and differ: rank 12 with bounds 12
        // and 12 stays "12e".
        if (measured->min && measured->max && *measured->min != *measured->max)
            text += " (de " + number(*measured->min) + " à " + number(*measured->max) +
                    " selon la mesure)";
        return text;
    }
    if (const auto* notRanked = status->as<S::NotRanked>())
        return "absente des " + number(notRanked->cap) + " premiers";
    if (const auto* corrected = status->as<S::Corrected>()) {
        std::string text =
            std::string(searcher(store)) + " cherche « " + corrected->to + " » à la place";
        if (corrected->rank) text += ", l'app y est " + number(*corrected->rank) + "e";
        return text;
    }
    if (const auto* suspect = status->as<S::Suspect>())
        return "mesure douteuse (" + suspect->reason + ")";
    if (status->as<S::Failed>() != nullptr) return "pas de mesure ce jour-là (échec)";
    // Reached by a status of a kind not handled above; a missing status was answered at the top
    // with another text.
    return "pas mesuré ce jour-là";
}

std::string place(const FichePlace& place, Store store)
{
    switch (place.kind) {
    case FichePlace::Kind::name:
        return "nom";
    case FichePlace::Kind::second:
        return std::string(secondLine(store));
    case FichePlace::Kind::both:
        return "nom et " + std::string(secondLine(store));
    case FichePlace::Kind::partly: {
        std::string missing;
        for (const std::string& word : place.missing)
            missing += (missing.empty() ? "" : ", ") + word;
        return "en partie (manque : " + missing + ")";
    }
    case FichePlace::Kind::absent:
        break;
    }
    return "absent";
}

FactEstimate estimate(const PopularityEstimate& estimate)
{
    // The basis starts as that of a phrase never suggested and is replaced only when letters,
    // place and typed text are all present. With 3 letters, place 2 and "cou" typed it becomes
    // "suggérée après « cou » (3 lettres), 2e de la liste".
    FactEstimate fact{.value = estimate.value, .basis = "jamais suggérée, même tapée en entier"};
    if (estimate.letters && estimate.place && estimate.typed) {
        const std::string letters =
            *estimate.letters == 1 ? "1 lettre" : number(*estimate.letters) + " lettres";
        const std::string rank = *estimate.place == 1 ? "1re" : number(*estimate.place) + "e";
        fact.basis = "suggérée après « " + *estimate.typed + " » (" + letters + "), " + rank +
                     " de la liste";
    }
    return fact;
}

std::string competition(const Competition& competition)
{
    // Must stay ahead of the Strings calls below: without it an English interface would put
    // English words among the AI's facts.
    const Strings::ScopedLanguage french(UILanguage::fr);
    return std::string(Strings::Competition::level(competition.level)) + ", " +
           Strings::Competition::difficultyShort(
               Competition::difficulty(competition.medianReviews)) +
           " (" + Strings::Competition::median(Strings::compactCount(competition.medianReviews)) +
           ")";
}

} // namespace tallisk::FactsBuilder
