#pragma once

#include "Records/AIQuota.h"
#include "Records/Calendar.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::AIService {

// The maker's AI service in its own words: the proposals left this month, the note that a failed
// request may still have counted, the note shown while the service warms up, and the sentences of
// its refusals (AIServiceError's message picks them case by case).
//
// A reset time is written as the day on which it falls in `calendar`, the user's own by default,
// with "d MMMM" ("1 July", "1 juillet").

// The remaining-proposals line: "1 proposal left this month", "No proposals left this month: more
// on 1 July", "4 proposals left this month"; no final full stop.
std::string left(const AIQuota& quota, const Calendar& calendar = Calendar::current());

// Shown after an AIError's message, past one space, when the failed request may have counted.
inline constexpr Text mayHaveCounted{
    "It may have counted as one of your proposals: the count shows again with the next answer.",
    "Elle a peut-être compté parmi tes propositions : le compte revient avec la prochaine "
    "réponse."};
// Shown while the client waits for a service that is warming up.
inline constexpr Text warmingUp{"Your first proposal will be ready in a moment",
                                "Ta première proposition sera prête dans un instant"};
// Stands for this computer's identifier in a request prepared to be shown, not sent.
inline constexpr Text thisMac{"(this computer’s code)", "(le code de cet ordinateur)"};

// The service's refusals, one per case of AIServiceError.
namespace Refusal {

// With the day the count starts again when the quota knows it, then a full stop.
std::string quotaSpent(const AIQuota& quota, const Calendar& calendar = Calendar::current());
// `code`: the HTTP status.
std::string server(std::int64_t code);
inline constexpr Text warmingUp{
    "Your first proposal isn’t ready yet: try again in a minute.",
    "Ta première proposition n'est pas encore prête : réessaie dans une minute."};
inline constexpr Text tooManyRequests{"Too many requests at once: try again in a minute.",
                                      "Trop de demandes à la fois : réessaie dans une minute."};
inline constexpr Text busy{
    "The agent is busy right now: try again in a few minutes.",
    "L'agent est très demandé en ce moment : réessaie dans quelques minutes."};
inline constexpr Text upstream{"Something went wrong on the agent’s side: try again.",
                               "Un problème est survenu du côté de l'agent : réessaie."};
inline constexpr Text truncated{
    "The agent’s answer was cut off before the end: nothing is kept. Try again.",
    "La réponse de l'agent a été coupée avant la fin : rien n'est gardé. Réessaie."};
inline constexpr Text refused{
    "The agent declined this request: nothing was proposed. Change what you ask (a frozen field, "
    "the words to keep), then try again.",
    "L'agent a décliné cette demande : rien n'a été proposé. Change ta demande (un champ figé, "
    "les mots à garder), puis réessaie."};
inline constexpr Text badRequest{
    "Ranquill’s server didn’t accept this request. Update Ranquill, then try again.",
    "Le serveur de Ranquill n'a pas accepté cette demande. Mets Ranquill à jour, puis réessaie."};

} // namespace Refusal

} // namespace tallisk::Strings::AIService
