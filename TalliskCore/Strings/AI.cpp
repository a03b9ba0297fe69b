/*
 * Builds the sentences about the agent's failures that need a value filled in. Each private `Text`
 * pairs an English pattern with its French one; calling it gives one of the two, and `fill` puts
 * the caller's values in place of the names in braces. The functions for lists, fields and early
 * ends return fragments meant to stand as the detail inside `unreadable`.
 */
#include "Strings/AI.h"

namespace tallisk::Strings::AI {

namespace {

constexpr Text kAgentDeclined{"The agent declined the request: nothing was proposed.",
                              "L'agent a décliné la demande : rien n'a été proposé."};
// The name in braces must be the same in both languages and in the call to `fill`.
constexpr Text kDeclinedFor{"The agent declined the request ({category}): nothing was proposed.",
                            "L'agent a décliné la demande ({category}) : rien n'a été proposé."};
constexpr Text kAgentNetwork{"Network: {detail}", "Réseau : {detail}"};
constexpr Text kAgentUnreadable{"The agent’s answer can’t be read: {detail}",
                                "Réponse de l'agent illisible : {detail}"};
constexpr Text kAgentServer{"The agent answered with error {code}: try again later.",
                            "L'agent a répondu une erreur {code} : réessaie plus tard."};
constexpr Text kAgentInvalid{"The agent refused the request: {detail}",
                             "L'agent a refusé la demande : {detail}"};
constexpr Text kAgentListUnreadable{"list {name} unreadable", "liste {name} illisible"};
constexpr Text kAgentFieldMissing{"field {name} missing", "champ {name} absent"};
constexpr Text kAgentUnexpectedEnd{"unexpected end of answer ({detail})",
                                   "fin de réponse inattendue ({detail})"};

} // namespace

std::string_view declined()
{
    return kAgentDeclined();
}

// An empty category would leave "()" in the sentence, so a refusal without one belongs to the
// overload above.
std::string declined(std::string_view category)
{
    return fill(kDeclinedFor(), {{"category", category}});
}

std::string network(std::string_view detail)
{
    return fill(kAgentNetwork(), {{"detail", detail}});
}

std::string unreadable(std::string_view detail)
{
    return fill(kAgentUnreadable(), {{"detail", detail}});
}

// 503 gives "The agent answered with error 503: try again later."
std::string server(std::int64_t code)
{
    return fill(kAgentServer(), {{"code", digits(code)}});
}

std::string invalid(std::string_view detail)
{
    return fill(kAgentInvalid(), {{"detail", detail}});
}

// The fragment has no capital and no full stop because it follows a colon:
// `unreadable(listUnreadable("x"))` ends in "list x unreadable".
std::string listUnreadable(std::string_view name)
{
    return fill(kAgentListUnreadable(), {{"name", name}});
}

std::string fieldMissing(std::string_view name)
{
    return fill(kAgentFieldMissing(), {{"name", name}});
}

std::string unexpectedEnd(std::string_view detail)
{
    return fill(kAgentUnexpectedEnd(), {{"detail", detail}});
}

} // namespace tallisk::Strings::AI
