/*
 * Writes the webhook panel's sentences that depend on a value: the address hint, the outcomes of
 * saving, removing and testing, and the line of the last delivery. That line is built in two
 * steps, as when() and failure() each produce a fragment that the caller then passes to lastSent()
 * or lastFailed(). Stored kinds, HTTP statuses and address problems are turned into words here
 * too, so callers need no wording of their own.
 */
#include "Strings/Webhook.h"

#include "Records/Day.h"
#include "Strings/ClockTime.h"
#include "Strings/Errors.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Webhook {

namespace {

constexpr Text kAccepted{
    "Slack or Discord: an incoming webhook’s address. Telegram: your bot’s sendMessage address, "
    "ending with ?chat_id= and your chat. ntfy: your topic’s address on {ntfyHost}. Anything "
    "else: an https address that takes JSON.",
    "Slack ou Discord : l'adresse d'un webhook entrant. Telegram : l'adresse sendMessage de ton "
    "bot, finie par ?chat_id= et ta conversation. ntfy : l'adresse de ton sujet sur {ntfyHost}. Le "
    "reste : une adresse https qui accepte du JSON."};
constexpr Text kSaveFailed{"Couldn’t save it: {reason}", "Enregistrement impossible : {reason}"};
constexpr Text kRemoveFailed{"Couldn’t remove it: {reason}", "Suppression impossible : {reason}"};
constexpr Text kTestSent{"Sent: have a look in {service}.", "Envoyé : regarde dans {service}."};
// The full stop belongs to the pattern, as it does after {reason} in kLastFailed, so a reason that
// ended with its own would show two.
constexpr Text kNotSent{"Not sent: {reason}.", "Pas envoyé : {reason}."};

constexpr Text kSlack{"Slack", "Slack"};
constexpr Text kDiscord{"Discord", "Discord"};
constexpr Text kTelegram{"Telegram", "Telegram"};
constexpr Text kNtfy{"ntfy", "ntfy"};
constexpr Text kWebAddress{"Web address", "Adresse web"};

constexpr Text kLastSent{"Last alert sent {when}.", "Dernière alerte envoyée {when}."};
constexpr Text kLastFailed{
    "The last try failed {when}: {reason}. The next alert tries again.",
    "Le dernier essai a échoué {when} : {reason}. La prochaine alerte réessaie."};
// These three fragments land in the middle of a sentence, hence the lower case. They bring their
// own preposition: "Last alert sent " is followed directly by "on 3 March at 09:00".
constexpr Text kTodayAt{"today at {time}", "aujourd'hui à {time}"};
constexpr Text kYesterdayAt{"yesterday at {time}", "hier à {time}"};
constexpr Text kOnDayAt{"on {day} at {time}", "le {day} à {time}"};

constexpr Text kNoLongerTakes{"the service no longer takes messages at this address ({code})",
                              "le service ne prend plus de messages à cette adresse ({code})"};
constexpr Text kUnknownAddress{"the service doesn’t know this address any more ({code})",
                               "le service ne connaît plus cette adresse ({code})"};
constexpr Text kSlowDown{"the service asked to slow down", "le service a demandé de ralentir"};
constexpr Text kServiceProblem{"the service had a problem on its side ({code})",
                               "le service a eu un problème de son côté ({code})"};
constexpr Text kRefused{
    "the service refused the message ({code}); check the address, and its chat_id for Telegram",
    "le service a refusé le message ({code}) ; vérifie l'adresse, et son chat_id pour Telegram"};
// The 15 is typed into both wordings and not filled in, so the text does not follow a changed time
// limit by itself.
constexpr Text kNoAnswer{"no answer within 15 seconds", "pas de réponse en 15 secondes"};
constexpr Text kOffline{"the computer had no internet", "l'ordinateur n'avait pas internet"};
constexpr Text kUnreachable{"the address couldn’t be reached", "l'adresse n'a pas pu être jointe"};
constexpr Text kUnreadable{
    "Ranquill’s daily measurement couldn’t read the address in the keyring; save it again here",
    "la mesure quotidienne de Ranquill n'a pas pu lire l'adresse dans le trousseau ; "
    "enregistre-la de nouveau ici"};

// By problem, in the problems' order.
constexpr Text kProblems[]{
    {"This doesn’t read as a web address: paste it whole, from https:// on.",
     "Ceci ne se lit pas comme une adresse web : colle-la en entier, à partir de https://."},
    {"The address must start with https://: an alert says what you measure.",
     "L'adresse doit commencer par https:// : une alerte dit ce que tu mesures."},
    {"This Telegram address names no chat: add ?chat_id= and your chat at its end.",
     "Cette adresse Telegram ne nomme aucune conversation : ajoute ?chat_id= et ta conversation à "
     "sa fin."},
};

// Sorts an HTTP status by what the user can do about it. The code is quoted in brackets except for
// 429, whose wording has no slot for it.
std::string refused(int status)
{
    const std::string code = digits(status);
    if (status == 401 || status == 403) return fill(kNoLongerTakes(), {{"code", code}});
    if (status == 404 || status == 410) return fill(kUnknownAddress(), {{"code", code}});
    if (status == 429) return std::string(kSlowDown());
    if (status >= 500) return fill(kServiceProblem(), {{"code", code}});
    // Takes whatever the tests above left over, such as 400 or 302, and points the user to the
    // address. A 503 has already returned as a problem on the service's side.
    return fill(kRefused(), {{"code", code}});
}

} // namespace

std::string accepted(std::string_view ntfyHost)
{
    return fill(kAccepted(), {{"ntfyHost", ntfyHost}});
}

std::string saveFailed(std::string_view reason)
{
    return fill(kSaveFailed(), {{"reason", reason}});
}

std::string removeFailed(std::string_view reason)
{
    return fill(kRemoveFailed(), {{"reason", reason}});
}

std::string testSent(std::string_view service)
{
    return fill(kTestSent(), {{"service", service}});
}

std::string notSent(std::string_view reason)
{
    return fill(kNotSent(), {{"reason", reason}});
}

std::string_view service(std::string_view kind)
{
    if (kind == "slack") return kSlack();
    if (kind == "discord") return kDiscord();
    if (kind == "telegram") return kTelegram();
    if (kind == "ntfy") return kNtfy();
    // An unknown or empty kind ends here, so a newly added service shows as a web address until it
    // gets its own line above.
    return kWebAddress();
}

std::string lastSent(std::string_view when)
{
    return fill(kLastSent(), {{"when", when}});
}

std::string lastFailed(std::string_view when, std::string_view reason)
{
    return fill(kLastFailed(), {{"when", when}, {"reason", reason}});
}

std::string when(std::chrono::system_clock::time_point event,
                 std::chrono::system_clock::time_point now, const Calendar& calendar)
{
    const std::string time = clockTime(event, calendar);
    // Both days are worked out in the same calendar and compared as days, not as elapsed hours: an
    // event at 23:59 seen at 00:05 is "yesterday at 23:59", though only six minutes have passed.
    const Day day = Day::of(event, calendar);
    const Day today = Day::of(now, calendar);
    if (day == today) return fill(kTodayAt(), {{"time", time}});
    if (day == today.adding(-1)) return fill(kYesterdayAt(), {{"time", time}});
    // Takes every other day, a later one included, and leaves out the year.
    return fill(kOnDayAt(), {{"day", format(day, "d MMMM")}, {"time", time}});
}

std::string failure(const WebhookFailure& failure)
{
    using Case = WebhookFailure::Case;
    // There is no default, so a compiler that checks enum switches can point out a case added
    // later and not handled here.
    switch (failure.failureCase) {
    case Case::refused:
        // Of all the cases, this one alone reads the status.
        return refused(failure.status);
    case Case::noAnswer:
        return std::string(kNoAnswer());
    case Case::offline:
        return std::string(kOffline());
    case Case::unreachable:
        return std::string(kUnreachable());
    case Case::unanswered:
        return std::string(Errors::answerNotRead());
    case Case::insecure:
        return std::string(Errors::secureConnectionFailed());
    case Case::locked:
        return std::string(Errors::keyringLocked());
    case Case::unreadable:
        // Leaves the switch for the return below, which also gives the function a result if the
        // value matches no case.
        break;
    }
    return std::string(kUnreadable());
}

// Uses the problem's numeric value as an index into kProblems, without a bounds check. The table
// must therefore have one entry per problem, in the enum's order: value 2 gives the sentence about
// the missing Telegram chat. Adding or reordering problems means changing the table with them.
std::string_view problem(WebhookAddressProblem problem)
{
    return kProblems[static_cast<std::size_t>(problem)]();
}

} // namespace tallisk::Strings::Webhook
