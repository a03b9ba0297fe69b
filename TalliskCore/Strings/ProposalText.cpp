/*
 * Words the lines of a written-out listing proposal: its heading, the words added and removed, the
 * measurements, and what the request used. Patterns with a single placeholder go through one,
 * those with several call fill directly. Some results are pieces of a longer line: calls gives the
 * text for proposedIn, and usage and estimateFrom are worded to follow it.
 */
#include "Strings/ProposalText.h"

namespace tallisk::Strings::ProposalText {

namespace {

constexpr Text kHeader{"{app} · {store} · {country} ({locale}) · measurements of {day}",
                       "{app} · {store} · {country} ({locale}) · mesures du {day}"};
constexpr Text kAdded{"+ added: {words}", "+ ajoutés : {words}"};
constexpr Text kRemoved{"− removed: {words}", "− retirés : {words}"};
constexpr Text kFrozen{"Frozen fields: {fields}", "Champs figés : {fields}"};
constexpr Text kPopularity{"popularity {popularity}", "popularité {popularity}"};
constexpr Text kCompetition{"competition {competition}", "concurrence {competition}"};
constexpr Text kTokens{"{tokens} tokens", "{tokens} jetons"};
constexpr Text kProposedIn{"Proposed in {calls}", "Proposée en {calls}"};
// Begins with the colon because it continues another piece, as in “Proposed in 2 calls: …”. The
// French form also carries the space that goes before a colon.
constexpr Text kUsage{
    ": {sent} tokens sent ({cached} cached, {read} read from the cache) · {written} tokens "
    "written",
    " : {sent} jetons envoyés ({cached} mis en cache, {read} relus du cache) · {written} jetons "
    "écrits"};
constexpr Text kEstimate{"≈ {amount} (estimate)", "≈ {amount} (estimation)"};
// The leading space lets this follow other text directly; kEstimate has none and can stand alone.
constexpr Text kEstimateFrom{" ≈ {amount} (estimate, from the published prices)",
                             " ≈ {amount} (estimation, d'après les tarifs publiés)"};
constexpr Counted kCalls{{"1 call", "1 appel"}, {"{n} calls", "{n} appels"}};
constexpr Text kNotInDescription{"absent from the long description",
                                 "absent de la description longue"};
constexpr Text kInDescription{"long description ×{count}", "description longue ×{count}"};
constexpr Text kSharedByTwo{
    "On Google Play, {countries} show the same listing ({locale}): one proposal for both.",
    "Sur Google Play, {countries} montrent la même fiche ({locale}) : une seule proposition pour "
    "les deux."};
constexpr Text kSharedByMore{
    "On Google Play, {countries} show the same listing ({locale}): one proposal for all of them.",
    "Sur Google Play, {countries} montrent la même fiche ({locale}) : une seule proposition pour "
    "tous."};

// The name must be the pattern's placeholder without its braces. The value is only viewed, so a
// string made in the call, as by digits, lasts long enough: fill has built its result before that
// string goes away.
std::string one(const Text& text, std::string_view name, std::string_view value)
{
    return fill(text(), {{name, value}});
}

} // namespace

std::string header(std::string_view app, std::string_view store, std::string_view country,
                   std::string_view locale, std::string_view day)
{
    return fill(
        kHeader(),
        {{"app", app}, {"store", store}, {"country", country}, {"locale", locale}, {"day", day}});
}

std::string added(std::string_view words)
{
    return one(kAdded, "words", words);
}

std::string removed(std::string_view words)
{
    return one(kRemoved, "words", words);
}

std::string frozen(std::string_view fields)
{
    return one(kFrozen, "fields", fields);
}

std::string popularity(std::int64_t popularity)
{
    return one(kPopularity, "popularity", digits(popularity));
}

// Takes ready text, whereas popularity takes a number and formats it.
std::string competition(std::string_view competition)
{
    return one(kCompetition, "competition", competition);
}

std::string tokens(std::string_view tokens)
{
    return one(kTokens, "tokens", tokens);
}

std::string proposedIn(std::string_view calls)
{
    return one(kProposedIn, "calls", calls);
}

std::string usage(std::string_view sent, std::string_view cached, std::string_view read,
                  std::string_view written)
{
    return fill(kUsage(),
                {{"sent", sent}, {"cached", cached}, {"read", read}, {"written", written}});
}

std::string estimate(std::string_view amount)
{
    return one(kEstimate, "amount", amount);
}

std::string estimateFrom(std::string_view amount)
{
    return one(kEstimateFrom, "amount", amount);
}

std::string calls(std::int64_t calls)
{
    return kCalls(calls);
}

std::string inDescription(std::int64_t count)
{
    // A count of 0 is worded as an absence instead of “×0”; 3 gives “long description ×3”.
    if (count == 0) return std::string(kNotInDescription());
    return one(kInDescription, "count", digits(count));
}

std::string shared(std::string_view countries, std::string_view locale, std::int64_t count)
{
    // The count only chooses between “both” and “all of them” and is not printed, so it must match
    // the number of countries listed in the text. The parentheses make the final call apply to
    // whichever pattern was chosen.
    return fill((count == 2 ? kSharedByTwo : kSharedByMore)(),
                {{"countries", countries}, {"locale", locale}});
}

} // namespace tallisk::Strings::ProposalText
