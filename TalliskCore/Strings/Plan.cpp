#include "Strings/Plan.h"

namespace tallisk::Strings::Plan {

namespace {

constexpr Text kBriefTooLong{"What the app does is {length} characters long: {limit} at most.",
                             "Ce que fait l'app fait {length} caractères : {limit} au plus."};
constexpr Text kUnknownCountry{"{code} has no store to measure in.",
                               "{code} n'a pas de store où mesurer."};
constexpr Text kRemoveCountry{"Remove {country}", "Retirer {country}"};
constexpr Counted kCreated{{"{name} planned: 1 keyword measured from today.",
                            "{name} planifiée : 1 mot-clé mesuré dès aujourd'hui."},
                           {"{name} planned: {n} keywords measured from today.",
                            "{name} planifiée : {n} mots-clés mesurés dès aujourd'hui."}};

} // namespace

std::string briefTooLong(std::int64_t length, std::int64_t limit)
{
    return fill(kBriefTooLong(), {{"length", digits(length)}, {"limit", digits(limit)}});
}

std::string unknownCountry(std::string_view code)
{
    return fill(kUnknownCountry(), {{"code", code}});
}

std::string removeCountry(std::string_view country)
{
    return fill(kRemoveCountry(), {{"country", country}});
}

std::string created(std::string_view name, std::int64_t keywords)
{
    return fill(kCreated(keywords), {{"name", name}});
}

} // namespace tallisk::Strings::Plan
