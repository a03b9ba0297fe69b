#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::AI {

// Why a request to the AI service ("the agent") failed, as one sentence each: AIError's message
// picks them case by case. The details below stand inside two of them.

inline constexpr Text offline{"No connection: nothing was sent to the agent.",
                              "Pas de connexion : rien n'a été envoyé à l'agent."};
inline constexpr Text noText{"The agent answered without any text.",
                             "L'agent a répondu sans texte."};
inline constexpr Text truncated{
    "The agent’s answer was cut off before the end: nothing is kept.",
    "La réponse de l'agent a été coupée avant la fin : rien n'est gardé."};
inline constexpr Text busy{"The agent is overloaded: try again in a few minutes.",
                           "L'agent est surchargé : réessaie dans quelques minutes."};
inline constexpr Text tooLarge{"The request is too long for the agent: nothing was sent.",
                               "La demande est trop longue pour l'agent : rien n'a été envoyé."};
// This computer cannot reach the service at all: a build that names none, or no identifier of
// this computer.
inline constexpr Text unavailable{
    "The agent isn’t available on this computer: nothing was sent.",
    "L'agent n'est pas disponible sur cet ordinateur : rien n'a été envoyé."};

// The refusal without a category, and with the one the service named.
std::string_view declined();
std::string declined(std::string_view category);
// `detail`: the sentence of the transport's failure.
std::string network(std::string_view detail);
// `detail`: what of the answer cannot be read (one of the details below, or a reader's own).
std::string unreadable(std::string_view detail);
// `code`: the HTTP status.
std::string server(std::int64_t code);
// `detail`: why the request cannot be made.
std::string invalid(std::string_view detail);

// Details, in lower case and without a full stop.
inline constexpr Text unreadableSchema{"unreadable JSON schema", "schéma JSON illisible"};
inline constexpr Text notJSON{"not JSON", "pas du JSON"};
inline constexpr Text proposalNotJSON{"the proposal is not JSON",
                                      "la proposition n'est pas du JSON"};
inline constexpr Text none{"none", "aucune"};
// `name`: the answer's list, or field, as the answer names it.
std::string listUnreadable(std::string_view name);
std::string fieldMissing(std::string_view name);
// `detail`: where the answer ended.
std::string unexpectedEnd(std::string_view detail);

} // namespace tallisk::Strings::AI
