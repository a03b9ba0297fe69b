/*
 * Pins the exact wording of the AI texts in English and French. Each row pairs a language with a
 * lambda that composes a text and the result expected from it, and one shared test body runs the
 * rows of the three tables. The lambda delays composition until its row runs, so the text is not
 * fixed while the table is being built. Small helpers supply quotas and a calendar, which keeps
 * reset dates independent of the zone of the machine.
 */
#include "Strings/AI.h"
#include "Strings/AIService.h"
#include "Strings/Keyword.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;

// 1 July 2026 at 02:00 UTC: still 30 June in a zone four hours behind.
const AIQuota::TimePoint kReset{std::chrono::sys_days{std::chrono::year{2026} / 7 / 1} + 2h};

// The offset is four hours only in summer time, which is in force on the date of kReset: 02:00 UTC
// on 1 July is 22:00 on 30 June there. A reset moved into winter would be five hours behind. The
// result is dereferenced unchecked, so the zone has to be known to the system.
Calendar fourHoursBehind()
{
    return *Calendar::named("America/New_York");
}

// Leaves the reset date unset, since the rows that still have proposals left show a count and no
// date.
AIQuota count(std::int64_t remaining)
{
    return AIQuota{remaining, AIQuota::Period::month, std::nullopt};
}

// Builds an exhausted quota. With no argument it resets at kReset; passing std::nullopt explicitly
// selects the wording that has no date.
AIQuota spent(std::optional<AIQuota::TimePoint> resetsAt = kReset)
{
    return AIQuota{0, AIQuota::Period::month, resetsAt};
}

// The texts of the AI service, the rows of which later texts of the research screens extend.
class AITexts : public testing::TextTable {};

// A row added to a table below needs no code here. The table prefixes Left, Refusals and Details
// keep the generated test names apart, so row names need to be unique only within their own table.
TEST_P(AITexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The remaining count picks the sentence: 1 takes the singular, 2 the plural, and 0 a different
// sentence that adds the reset date if there is one. The date is the day in the calendar passed
// in, so the same instant reads 30 June four hours behind and 1 July in UTC. The 1200 row guards
// against a thousands separator slipping into the number.
INSTANTIATE_TEST_SUITE_P(
    Left, AITexts,
    ::testing::Values(
        TextCase{"one", en, [] { return Strings::AIService::left(count(1)); },
                 "1 proposal left this month"},
        TextCase{"oneFr", fr, [] { return Strings::AIService::left(count(1)); },
                 "Il te reste 1 proposition ce mois-ci"},
        TextCase{"two", en, [] { return Strings::AIService::left(count(2)); },
                 "2 proposals left this month"},
        TextCase{"twoFr", fr, [] { return Strings::AIService::left(count(2)); },
                 "Il te reste 2 propositions ce mois-ci"},
        TextCase{"manyNotGrouped", en, [] { return Strings::AIService::left(count(1200)); },
                 "1200 proposals left this month"},
        TextCase{"noneNoReset", en,
                 [] { return Strings::AIService::left(spent(std::nullopt), fourHoursBehind()); },
                 "No proposals left this month"},
        TextCase{"noneNoResetFr", fr,
                 [] { return Strings::AIService::left(spent(std::nullopt), fourHoursBehind()); },
                 "Plus de proposition ce mois-ci"},
        TextCase{"noneUntilTheUsersDay", en,
                 [] { return Strings::AIService::left(spent(), fourHoursBehind()); },
                 "No proposals left this month: more on 30 June"},
        TextCase{"noneUntilTheUsersDayFr", fr,
                 [] { return Strings::AIService::left(spent(), fourHoursBehind()); },
                 "Plus de proposition ce mois-ci : les suivantes le 30 juin"},
        TextCase{"noneUntilInUTC", en,
                 [] { return Strings::AIService::left(spent(), Calendar::utc()); },
                 "No proposals left this month: more on 1 July"}),
    testing::textCaseName);

// The spent quota appears here as a full sentence with its own full stop, unlike the short form in
// the first table. The two functions named server take the same 418 but blame different parties,
// one the service's own server and the other the agent, so swapping them would mislead the user.
// Comparison is by exact character: English rows use the typographic apostrophe and French rows
// the straight one.
INSTANTIATE_TEST_SUITE_P(
    Refusals, AITexts,
    ::testing::Values(
        TextCase{"quotaSpentUntil", en,
                 [] { return Strings::AIService::Refusal::quotaSpent(spent(), fourHoursBehind()); },
                 "You’ve used this month’s proposals from the agent: more on 30 June."},
        TextCase{
            "quotaSpentUntilFr", fr,
            [] { return Strings::AIService::Refusal::quotaSpent(spent(), fourHoursBehind()); },
            "Tu as utilisé les propositions de l'agent de ce mois : les suivantes le 30 juin."},
        TextCase{"quotaSpent", fr,
                 [] { return Strings::AIService::Refusal::quotaSpent(spent(std::nullopt)); },
                 "Tu as utilisé les propositions de l'agent de ce mois."},
        TextCase{"serviceServer", en, [] { return Strings::AIService::Refusal::server(418); },
                 "Ranquill’s server answered with error 418: try again later."},
        TextCase{"serviceServerFr", fr, [] { return Strings::AIService::Refusal::server(418); },
                 "Le serveur de Ranquill a répondu une erreur 418 : réessaie plus tard."},
        TextCase{"agentServer", en, [] { return Strings::AI::server(418); },
                 "The agent answered with error 418: try again later."},
        TextCase{"agentServerFr", fr, [] { return Strings::AI::server(418); },
                 "L'agent a répondu une erreur 418 : réessaie plus tard."}),
    testing::textCaseName);

// Several rows nest one text in another: the inner detail follows the colon of the outer sentence,
// so it starts in lower case and carries no full stop. Identifiers such as targets, why and
// max_tokens are inserted as given and stay untranslated in French.
INSTANTIATE_TEST_SUITE_P(
    Details, AITexts,
    ::testing::Values(
        TextCase{"unreadableProposal", en,
                 [] { return Strings::AI::unreadable(Strings::AI::proposalNotJSON()); },
                 "The agent’s answer can’t be read: the proposal is not JSON"},
        TextCase{"unreadableProposalFr", fr,
                 [] { return Strings::AI::unreadable(Strings::AI::proposalNotJSON()); },
                 "Réponse de l'agent illisible : la proposition n'est pas du JSON"},
        TextCase{"listUnreadableFr", fr,
                 [] { return Strings::AI::unreadable(Strings::AI::listUnreadable("targets")); },
                 "Réponse de l'agent illisible : liste targets illisible"},
        TextCase{"fieldMissing", en,
                 [] { return Strings::AI::unreadable(Strings::AI::fieldMissing("why")); },
                 "The agent’s answer can’t be read: field why missing"},
        TextCase{"unexpectedEndFr", fr, [] { return Strings::AI::unexpectedEnd("max_tokens"); },
                 "fin de réponse inattendue (max_tokens)"},
        TextCase{"networkFr", fr, [] { return Strings::AI::network("pas de connexion"); },
                 "Réseau : pas de connexion"},
        TextCase{"invalid", en,
                 [] { return Strings::AI::invalid(Strings::AI::unreadableSchema()); },
                 "The agent refused the request: unreadable JSON schema"},
        TextCase{"declinedFr", fr, [] { return Strings::AI::declined("violence"); },
                 "L'agent a décliné la demande (violence) : rien n'a été proposé."},
        TextCase{"keywordNoneFr", fr, [] { return owned(Strings::Keyword::none()); }, "aucune"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
