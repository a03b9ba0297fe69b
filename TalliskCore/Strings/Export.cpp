/*
 * Builds the table names, place headers and spread cells of exported tables that need values
 * filled in, each from its arguments and the language in force.
 */
#include "Strings/Export.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Export {

namespace {

constexpr Text kHistory{"history · {from} to {to}", "historique · {from} au {to}"};
constexpr Text kIdeas{"Ideas · {about}", "Idées · {about}"};
constexpr Text kProposalOf{"proposal of {date}", "proposition du {date}"};
constexpr Text kSpreadValue{"{low} to {high}", "{low} à {high}"};

} // namespace

std::string history(std::string_view from, std::string_view to)
{
    return fill(kHistory(), {{"from", from}, {"to", to}});
}

std::string ideas(std::string_view about)
{
    return fill(kIdeas(), {{"about", about}});
}

std::string proposalOf(std::string_view date)
{
    return fill(kProposalOf(), {{"date", date}});
}

std::string place(std::int64_t place)
{
    return ordinal(place);
}

// The bounds are written in the order given, without sorting: 3 and 8 read "3 to 8", so the caller
// passes the lower one first.
std::string spreadValue(std::int64_t low, std::int64_t high)
{
    return fill(kSpreadValue(), {{"low", digits(low)}, {"high", digits(high)}});
}

} // namespace tallisk::Strings::Export
