/*
 * Holds the wording of the alert e-mail settings and of what can go wrong with them, in English
 * and French. The settings functions fill a value into one pattern, or look a topic up. `problem`
 * turns an error into a full sentence by its case; for the cases with a retry time it goes through
 * `until`, which asks `when` for a phrase such as "in 2 minutes" and sets it in the pattern. `now`
 * and the calendar are passed in rather than read here, so the result depends on the arguments and
 * the language.
 */
#include "Strings/AlertEmail.h"

#include "Base/AppIdentity.h"
#include "Strings/Capitalised.h"
#include "Strings/ClockTime.h"
#include "Strings/Errors.h"
#include "Strings/TextHelpers.h"

#include <cmath>

namespace tallisk::Strings::AlertEmail {

namespace {

constexpr Text kLeadShort{
    "Ranquill tells you when something needs you. Choose where it reaches you and what it sends. "
    "Every alert names its app.",
    "Ranquill te prévient quand quelque chose a besoin de toi. Choisis où les alertes t'arrivent "
    "et ce qu'elles disent. Chaque alerte nomme son app."};
// Repeats the wording of `kLeadShort` up to its last clause, so a change to one belongs in the
// other, in both languages.
constexpr Text kLeadCounted{
    "Ranquill tells you when something needs you. Choose where it reaches you and what it sends. "
    "Every alert names its app, for each of your {apps} apps.",
    "Ranquill te prévient quand quelque chose a besoin de toi. Choisis où les alertes t'arrivent "
    "et ce qu'elles disent. Chaque alerte nomme son app, pour chacune de tes {apps} apps."};
constexpr Text kEmailNone{
    "Each alert by e-mail too, from {sender}, once your address is confirmed with a code.",
    "Chaque alerte aussi par e-mail, depuis {sender}, une fois ton adresse confirmée par un "
    "code."};
// The 6 figures and the 15 minutes are part of the text, not filled in. If either rule changes,
// both languages must be edited here, and `kCodeIncomplete` states the 6 again.
constexpr Text kEnterCode{
    "Enter the 6 figures sent to {address}. The code works for 15 minutes.",
    "Saisis les 6 chiffres envoyés à {address}. Le code marche pendant 15 minutes."};
constexpr Text kVerifiedOn{"Verified on {day}", "Vérifiée le {day}"};
// The daily limit of 5 is written out here and again in `kSendLimit`; the two have to agree.
constexpr Text kEmailNote{
    "Sent by Ranquill from {sender}, 5 a day at most. One click in any e-mail turns them off.",
    "Envoyés par Ranquill depuis {sender}, 5 par jour au plus. Un clic dans n'importe quel e-mail "
    "les arrête."};
constexpr Text kLastSent{"Last e-mail sent {when}.", "Dernier e-mail envoyé {when}."};
// No full stop follows `{problem}`, because the value is expected to be a whole sentence with its
// own, as `problem` returns.
constexpr Text kNotSent{"Not e-mailed yet. {problem}", "Pas encore envoyé par e-mail. {problem}"};

// By topic, in the topics' order.
constexpr Text kTopics[]{
    {"A store stopped answering or blocked a search",
     "Un store ne répond plus ou bloque une recherche"},
    {"What moved today, only when something did",
     "Ce qui a bougé aujourd'hui, seulement quand ça bouge"},
    {"A competitor changed its name or subtitle",
     "Un concurrent a changé son nom ou son sous-titre"},
    {"Another app shows up on your app’s name", "Une autre app apparaît sur le nom de ton app"},
    {"Better keywords found for your apps", "De meilleurs mots-clés trouvés pour tes apps"},
};
constexpr Text kAtOnce{"At once", "Tout de suite"};
constexpr Text kOnceADay{"Once a day", "Une fois par jour"};
constexpr Text kInTheSummary{"In the summary", "Dans le résumé"};
constexpr Text kOnceAWeek{"Once a week", "Une fois par semaine"};

constexpr Text kNoTriesLeft{
    "That code isn’t right, and no tries are left: send a new one.",
    "Ce code n'est pas le bon, et il ne reste aucun essai : envoies-en un nouveau."};
// Covers 1 and more; `problem` sends anything below 1 to `kNoTriesLeft` instead.
constexpr Counted kTriesLeft{
    {"That code isn’t right: 1 try left.", "Ce code n'est pas le bon : il reste 1 essai."},
    {"That code isn’t right: {n} tries left.", "Ce code n'est pas le bon : il reste {n} essais."}};
constexpr Text kUpdateTo{
    "This version of Ranquill can’t send e-mails any more: update to {minimum} or later.",
    "Cette version de Ranquill ne peut plus envoyer d'e-mails : passe à la {minimum} ou plus "
    "récente."};
constexpr Text kUpdate{
    "This version of Ranquill can’t send e-mails any more: update it.",
    "Cette version de Ranquill ne peut plus envoyer d'e-mails : mets-la à jour."};
// `{when}` takes a phrase that already has its preposition: "try again {when}" becomes "try again
// in 5 minutes" or "try again tomorrow at" and the time. A pattern that added its own "at" or "in"
// would double it.
constexpr Text kRateLimitedUntil{"Too many tries from this connection: try again {when}.",
                                 "Trop d'essais depuis cette connexion : réessaie {when}."};
constexpr Text kRateLimited{
    "Too many tries from this connection: try again in a few minutes.",
    "Trop d'essais depuis cette connexion : réessaie dans quelques minutes."};
// The limit of 3 codes is literal text, so it must follow the rule it describes by hand.
constexpr Text kStartLimit{
    "This computer asked for 3 codes today, the most a day: ask again {when}.",
    "Cet ordinateur a demandé 3 codes aujourd'hui, le maximum par jour : redemande {when}."};
constexpr Text kMailboxLimit{
    "A code went to this address less than a day ago: use that one, or ask again {when}.",
    "Un code est parti vers cette adresse il y a moins d'un jour : utilise-le, ou redemande "
    "{when}."};
constexpr Text kSendLimit{
    "5 e-mails went today, the most a day: the next ones go {when}.",
    "5 e-mails sont partis aujourd'hui, le maximum par jour : les suivants partent {when}."};
constexpr Text kBusy{
    "Ranquill’s server sent all the e-mails it can today: they go again {when}.",
    "Le serveur de Ranquill a envoyé tous les e-mails qu'il peut aujourd'hui : ils repartent "
    "{when}."};
constexpr Text kServer{"The server had a problem ({status}): try again in a moment.",
                       "Le serveur a eu un problème ({status}) : réessaie dans un instant."};
constexpr Text kBadRequest{
    "The server didn’t understand this request: update Ranquill, then try again.",
    "Le serveur n'a pas compris cette demande : mets Ranquill à jour, puis réessaie."};
constexpr Text kBadEmail{
    "This address can’t receive e-mail: check it, or use another one.",
    "Cette adresse ne peut pas recevoir d'e-mail : vérifie-la, ou prends-en une autre."};
constexpr Text kBadAlert{"The server refused this alert’s content: it stays in Ranquill.",
                         "Le serveur a refusé le contenu de cette alerte : elle reste dans "
                         "Ranquill."};
constexpr Text kNotVerified{
    "This address isn’t confirmed any more (turned off from an e-mail, or never confirmed): send "
    "a new code to turn e-mails on again.",
    "Cette adresse n'est plus confirmée (arrêtée depuis un e-mail, ou jamais confirmée) : envoie "
    "un nouveau code pour relancer les e-mails."};
constexpr Text kAddressMismatch{
    "The server has another address for this computer: send a code to this one to use it.",
    "Le serveur a une autre adresse pour cet ordinateur : envoie un code à celle-ci pour "
    "l'utiliser."};
constexpr Text kNoCode{"No code is waiting for this computer: send a new one.",
                       "Aucun code n'attend pour cet ordinateur : envoies-en un nouveau."};
constexpr Text kCodeExpired{"This code has expired: send a new one.",
                            "Ce code a expiré : envoies-en un nouveau."};
constexpr Text kCodeIncomplete{"The code has 6 figures: type them all.",
                               "Le code a 6 chiffres : saisis-les tous."};
constexpr Text kUnavailable{
    "Ranquill can’t send e-mails right now: alerts still show on this computer, and e-mails start "
    "again by themselves.",
    "Ranquill ne peut pas envoyer d'e-mails pour l'instant : les alertes s'affichent toujours sur "
    "cet ordinateur, et les e-mails reprennent d'eux-mêmes."};
constexpr Text kOffline{"This computer is offline: try again once it’s connected.",
                        "Cet ordinateur est hors ligne : réessaie une fois connecté."};
constexpr Text kNetwork{"The server couldn’t be reached: try again in a moment.",
                        "Le serveur n'a pas pu être joint : réessaie dans un instant."};
constexpr Text kUnreadable{"The server’s answer couldn’t be read: try again in a moment.",
                           "La réponse du serveur n'a pas pu être lue : réessaie dans un instant."};

// These pieces go inside a longer sentence, so they carry no capital and no full stop.
constexpr Text kNow{"now", "maintenant"};
constexpr Counted kInSeconds{{"in 1 second", "dans 1 seconde"},
                             {"in {n} seconds", "dans {n} secondes"}};
// Needs no singular: minutes are used from 90 seconds up and are rounded up, so the smallest count
// is 2.
constexpr Text kInMinutes{"in {n} minutes", "dans {n} minutes"};
constexpr Text kAt{"at {time}", "à {time}"};
constexpr Text kTomorrowAt{"tomorrow at {time}", "demain à {time}"};
constexpr Text kOnDayAt{"on {day} at {time}", "le {day} à {time}"};

// A sentence whose last piece is the time from which the relay acts again.
std::string until(const Text& pattern, const AlertEmailError& error,
                  std::chrono::system_clock::time_point now, const Calendar& calendar)
{
    // Every dated case carries its time; a missing one reads as now rather than failing.
    return fill(pattern(), {{"when", when(error.until().value_or(now), now, calendar)}});
}

} // namespace

// 0 and 1 both take the form without a number, since "each of your 1 apps" would not read well; 2
// is the first count shown.
std::string lead(std::int64_t apps)
{
    if (apps < 2) return std::string(kLeadShort());
    return fill(kLeadCounted(), {{"apps", digits(apps)}});
}

std::string emailNone()
{
    return fill(kEmailNone(), {{"sender", Brand::alertSender}});
}

std::string enterCode(std::string_view address)
{
    return fill(kEnterCode(), {{"address", address}});
}

std::string verifiedOn(const Day& day)
{
    return fill(kVerifiedOn(), {{"day", shortDay(day)}});
}

std::string emailNote()
{
    return fill(kEmailNote(), {{"sender", Brand::alertSender}});
}

std::string lastSent(std::string_view when)
{
    // The parameter hides the function `when` inside this body: the phrase comes ready made from
    // the caller.
    return fill(kLastSent(), {{"when", when}});
}

std::string notSent(std::string_view problem)
{
    return fill(kNotSent(), {{"problem", problem}});
}

std::string_view topic(AlertTopic topic)
{
    // The enum value is the index, so the topics must be numbered from 0 in the order of the
    // table. Adding or moving a topic means doing the same to its row, or a topic shows another
    // one's text.
    return kTopics[static_cast<std::size_t>(topic)]();
}

std::string_view cadence(AlertTopic topic)
{
    switch (topic) {
    case AlertTopic::storeProblems:
        return kAtOnce();
    case AlertTopic::dailyMoves:
        return kOnceADay();
    case AlertTopic::competitorChanges:
    case AlertTopic::nameIntruders:
        return kInTheSummary();
    case AlertTopic::betterKeywords:
        // The weekly rhythm is returned after the switch, which also gives a value outside the
        // enumerators an answer.
        break;
    }
    return kOnceAWeek();
}

// Every path returns a complete sentence with its full stop, which lets the result stand alone or
// after the opening of `notSent`. Cases with a fixed sentence copy it. The others look at the
// error's tries, minimum version, time or status, and each of these is read only under the cases
// it serves.
std::string problem(const AlertEmailError& error, std::chrono::system_clock::time_point now,
                    const Calendar& calendar)
{
    using Case = AlertEmailError::Case;
    switch (error.errorCase()) {
    case Case::wrongCode:
        // With 0 tries the advice changes to sending a new code; 1 gives "1 try left" and 3 gives
        // "3 tries left".
        if (error.triesLeft() < 1) return std::string(kNoTriesLeft());
        return kTriesLeft(error.triesLeft());
    case Case::updateRequired:
        // The minimum version is optional, so its absence is handled before it is dereferenced.
        if (!error.minimum()) return std::string(kUpdate());
        return fill(kUpdateTo(), {{"minimum", *error.minimum()}});
    case Case::rateLimited:
        // This case has a sentence of its own for a missing time, "try again in a few minutes".
        // Without this test `until` would fall back to "try again now".
        if (!error.until()) return std::string(kRateLimited());
        return until(kRateLimitedUntil, error, now, calendar);
    case Case::startLimit:
        return until(kStartLimit, error, now, calendar);
    case Case::mailboxLimit:
        return until(kMailboxLimit, error, now, calendar);
    case Case::sendLimit:
        return until(kSendLimit, error, now, calendar);
    case Case::busy:
        return until(kBusy, error, now, calendar);
    case Case::server:
        // The relay answers 401 only for the token, and the client has asked for a fresh one.
        if (error.status() == 401) return capitalised(Errors::serviceTokenRefused()) + ".";
        // 503 gives "The server had a problem (503): try again in a moment."
        return fill(kServer(), {{"status", digits(error.status())}});
    case Case::badRequest:
        return std::string(kBadRequest());
    case Case::badEmail:
        return std::string(kBadEmail());
    case Case::badAlert:
        return std::string(kBadAlert());
    case Case::notVerified:
        return std::string(kNotVerified());
    case Case::addressMismatch:
        return std::string(kAddressMismatch());
    case Case::noCode:
        return std::string(kNoCode());
    case Case::codeExpired:
        return std::string(kCodeExpired());
    case Case::codeIncomplete:
        return std::string(kCodeIncomplete());
    case Case::unavailable:
        return std::string(kUnavailable());
    case Case::offline:
        return std::string(kOffline());
    case Case::network:
        return std::string(kNetwork());
    case Case::notConnected:
        // The sentences taken from `Errors` get their capital and full stop here, to match the
        // ones written in this namespace.
        return capitalised(Errors::servicesNotConnected()) + ".";
    case Case::keychain:
        // The status goes to the keyring's own wording here, not into the server sentence as an
        // HTTP code.
        return capitalised(Errors::keyringRefusal(error.status())) + ".";
    case Case::insecure:
        return capitalised(Errors::secureConnectionFailed()) + ".";
    // A call whose answer was lost after it went out reads as one whose answer came unreadable:
    // either way the relay may have done it.
    case Case::unanswered:
    // Leaves the switch for the shared sentence at the end, which a value outside the enumerators
    // also gets.
    case Case::unreadable:
        break;
    }
    return std::string(kUnreadable());
}

// Picks the wording by how far off the date is: now, seconds, minutes, then a clock time with as
// much of the day as needed. Below one hour only the difference counts; the calendar matters from
// there on.
std::string when(std::chrono::system_clock::time_point date,
                 std::chrono::system_clock::time_point now, const Calendar& calendar)
{
    // Kept as a floating-point number so that a part of a second survives until the rounding
    // below.
    const double seconds = std::chrono::duration<double>(date - now).count();
    // A date already past reads as "now", so no negative count reaches the patterns.
    if (seconds <= 0) return std::string(kNow());
    // Rounding up keeps the phrase from promising too early a time: 0.2 seconds gives "in 1
    // second", not 0, and 89.5 gives "in 90 seconds".
    if (seconds < 90) return kInSeconds(static_cast<std::int64_t>(std::ceil(seconds)));
    if (seconds < 3600) {
        // 90 seconds is 1.5 minutes and gives "in 2 minutes"; 3599 seconds gives "in 60 minutes".
        // Exactly 3600 is past this branch and gets a clock time.
        return fill(kInMinutes(),
                    {{"n", digits(static_cast<std::int64_t>(std::ceil(seconds / 60)))}});
    }
    const std::string time = clockTime(date, calendar);
    // Both instants are turned into days with the same calendar, so that "tomorrow" means the
    // user's next day and not 24 hours. At 23:30, a date 75 minutes ahead falls at 00:45 and reads
    // as "tomorrow at".
    const Day day = Day::of(date, calendar);
    const Day today = Day::of(now, calendar);
    if (day == today) return fill(kAt(), {{"time", time}});
    if (day == today.adding(1)) return fill(kTomorrowAt(), {{"time", time}});
    // From the day after tomorrow on, the day is named, as in "on 1 July at" and the time. The
    // pattern has no year.
    return fill(kOnDayAt(), {{"day", format(day, "d MMMM")}, {"time", time}});
}

} // namespace tallisk::Strings::AlertEmail
