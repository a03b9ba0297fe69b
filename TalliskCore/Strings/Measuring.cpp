/*
 * Writes what the user reads when the daily measurement stops or can't read its keys. For one
 * problem, title says what stopped and since which day, detail gives the cause and the remedy, and
 * button names the fix; the last two read the same button texts, so a sentence and its button
 * agree. Stored accounts pass through keyName, which turns them into words, and are merged when
 * they read alike. The remaining functions write short notes and the labels of figures that date
 * from the last day measured. Nothing is kept between calls: the clock, calendar and problem are
 * passed in.
 */
#include "Strings/Measuring.h"

#include "Base/AppIdentity.h"
#include "Strings/Move.h"
#include "Strings/TextHelpers.h"
#include "Strings/Toolbar.h"

#include <algorithm>

namespace tallisk::Strings::Measuring {

namespace {

// Banner titles.
constexpr Text kCannotRead{"The daily measurement can’t read {keys}",
                           "La mesure quotidienne n'arrive pas à lire {keys}"};
// For a problem with no last measurement, where no day can be named.
constexpr Text kNotRunning{"Measuring isn’t running", "La mesure ne tourne pas"};
// Today, yesterday and the date are the day of the last measurement, not the moment the problem
// was noticed.
constexpr Text kStoppedToday{"Measuring stopped today", "La mesure s'est arrêtée aujourd'hui"};
constexpr Text kStoppedYesterday{"Measuring stopped yesterday", "La mesure s'est arrêtée hier"};
constexpr Text kStoppedOn{"Measuring stopped on {date}", "La mesure s'est arrêtée le {date}"};

// Banner details.
constexpr Text kFailed{
    "The last daily measurement failed: {why}. It tries again every 2 hours; {measureNow} tries "
    "at once. If it keeps failing, write to {supportAddress}.",
    "La dernière mesure quotidienne a échoué : {why}. Elle réessaie toutes les 2 heures ; "
    "« {measureNow} » essaie tout de suite. Si ça continue, écris à {supportAddress}."};
// Used when a failure comes without a reason. It has no {why}, since kFailed would then read
// "failed: ." with nothing between the colon and the stop.
constexpr Text kFailedOnAnError{
    "The last daily measurement stopped on an error. It tries again every 2 hours; {measureNow} "
    "tries at once. If it keeps stopping, write to {supportAddress}.",
    "La dernière mesure quotidienne s'est arrêtée sur une erreur. Elle réessaie toutes les 2 "
    "heures ; « {measureNow} » essaie tout de suite. Si ça continue, écris à {supportAddress}."};
constexpr Text kOutsideApplications{
    "Ranquill runs from a copy that isn’t installed, so nothing measures while this window is "
    "closed. {move} installs it and sets up the daily measurement.",
    "Ranquill tourne depuis une copie non installée : rien ne mesure quand cette fenêtre est "
    "fermée. « {move} » l'installe et met en place la mesure quotidienne."};
// No button is named, so detail returns this text as it stands, without fill.
constexpr Text kBackgroundOff{
    "The computer doesn’t let Ranquill run in the background. Check that Ranquill’s user service "
    "is enabled (systemctl --user).",
    "L'ordinateur n'autorise pas Ranquill à tourner en arrière-plan. Vérifie que le service "
    "utilisateur de Ranquill est activé (systemctl --user)."};
// This text and the two after it name the same {setUp} button, but each tells what it does in that
// case: a first setup, a new path to the program, or loading the measurement again.
constexpr Text kNotInstalled{
    "The daily measurement isn’t set up on this computer, so nothing measures while this window "
    "is closed. {setUp} sets it up and measures now.",
    "La mesure quotidienne n'est pas installée sur cet ordinateur : rien ne mesure quand cette "
    "fenêtre est fermée. « {setUp} » l'installe et mesure tout de suite."};
constexpr Text kProgramMissing{
    "The daily measurement runs a copy of Ranquill that isn’t there any more. {setUp} points it "
    "at this one and measures now.",
    "La mesure quotidienne lance une copie de Ranquill qui n'est plus là. « {setUp} » la fait "
    "pointer sur celle-ci et mesure tout de suite."};
constexpr Text kNotLoaded{
    "The computer isn’t running the daily measurement. {setUp} loads it again and measures now; "
    "if it stops again, check that Ranquill’s user service is enabled (systemctl --user).",
    "L'ordinateur ne lance pas la mesure quotidienne. « {setUp} » la recharge et mesure tout de "
    "suite ; si elle s'arrête encore, vérifie que le service utilisateur de Ranquill est activé "
    "(systemctl --user)."};
constexpr Text kOffline{
    "The computer was offline each time the daily measurement tried. It measures as soon as the "
    "computer is online; {measureNow} tries at once.",
    "L'ordinateur était hors ligne à chaque essai de la mesure quotidienne. Elle mesure dès qu'il "
    "est en ligne ; « {measureNow} » essaie tout de suite."};
// Also what detail falls back on for a kind that none of its cases handles.
constexpr Text kSilent{
    "The daily measurement hasn’t run since. It runs every 2 hours while the computer is on and "
    "you’re logged in; {measureNow} runs it at once.",
    "La mesure quotidienne n'a pas tourné depuis. Elle tourne toutes les 2 heures quand "
    "l'ordinateur est allumé et ta session ouverte ; « {measureNow} » la lance tout de suite."};

// Keychain details. The secret store prompts for the login password to unlock the keychain.
constexpr Text kKeychainLocked{
    "Your login keychain was locked when Ranquill measured, so it couldn’t read {keys}. "
    "{fixKeychain} unlocks it (the computer asks for your password) and measures. If the "
    "computer asks for your keychain password after each login, it differs from your login "
    "password: change it in the desktop’s password manager so they match.",
    "Ton trousseau de session était verrouillé quand Ranquill a mesuré : il n'a pas pu lire "
    "{keys}. « {fixKeychain} » le déverrouille (l'ordinateur demande ton mot de passe) et mesure. "
    "Si l'ordinateur te demande le mot de passe du trousseau après chaque ouverture de session, "
    "il diffère de ton mot de passe de session : change-le dans le gestionnaire de mots de passe "
    "du bureau pour qu'ils soient identiques."};
constexpr Text kKeychainBlocking{
    "The daily measurement can’t read {keys} in the Keychain: the computer lets only this window "
    "read it. {fixKeychain} stores it again for both, then measures. If the computer asks for "
    "your login password, give it to unlock the keychain.",
    "La mesure quotidienne n'arrive pas à lire {keys} dans le trousseau : l'ordinateur ne laisse "
    "que cette fenêtre la lire. « {fixKeychain} » l'enregistre à nouveau pour les deux, puis "
    "mesure. Si l'ordinateur demande ton mot de passe de session, donne-le pour déverrouiller le "
    "trousseau."};
// Counted because the sentences say "this key" or "these keys" and "it" or "them". The keys are
// not named: title already lists them when a keychain problem doesn't block measuring.
constexpr Counted kKeychainWaiting{
    {"Ranks are still measured; what needs this key waits. {fixKeychain} stores it again so the "
     "daily measurement can read it. If the computer asks for your login password, give it to "
     "unlock the keychain.",
     "Les positions sont toujours mesurées ; ce qui a besoin de cette clé attend. "
     "« {fixKeychain} » l'enregistre à nouveau pour que la mesure quotidienne puisse la lire. Si "
     "l'ordinateur demande ton mot de passe de session, donne-le pour déverrouiller le "
     "trousseau."},
    {"Ranks are still measured; what needs these keys waits. {fixKeychain} stores them again so "
     "the daily measurement can read them. If the computer asks for your login password, give it "
     "to unlock the keychain.",
     "Les positions sont toujours mesurées ; ce qui a besoin de ces clés attend. "
     "« {fixKeychain} » les enregistre à nouveau pour que la mesure quotidienne puisse les lire. "
     "Si l'ordinateur demande ton mot de passe de session, donne-le pour déverrouiller le "
     "trousseau."}};

constexpr Text kOpenLoginItems{"Open Startup Settings", "Ouvrir les réglages de démarrage"};

// A full stop follows {why}, so the reason must be a fragment without one. The same holds for the
// other patterns here that take {why}.
constexpr Text kKeysNotStoredAgain{
    "Keychain access couldn’t be fixed for {keys}: {why}. Try again, and give your login "
    "password when the computer asks.",
    "L'accès au trousseau n'a pas pu être réparé pour {keys} : {why}. Réessaie, et donne ton mot "
    "de passe de session quand l'ordinateur le demande."};

// The key names stand inside sentences, after "can't read" for example, so they start in lower
// case and carry their own "your" or "a". In French that word also bears the gender: "ta clé" but
// "l'adresse".
constexpr Text kAppStoreConnectKey{"your App Store Connect key", "ta clé App Store Connect"};
constexpr Text kGooglePlayKey{"your Google Play key", "ta clé Google Play"};
constexpr Text kAppleAdsKey{"your Apple Ads key", "ta clé Apple Ads"};
constexpr Text kAlertsAddress{"your alerts’ address", "l'adresse de tes alertes"};
constexpr Text kOtherKey{"a key Ranquill keeps", "une clé gardée par Ranquill"};

// The notes name one {key} and tell the user to open the app instead of naming a button, unlike
// the banner's details.
constexpr Text kKeychainLockedNote{
    "Measuring stopped: your login keychain was locked, so Ranquill’s daily measurement couldn’t "
    "read {key}. Open Ranquill to measure again.",
    "La mesure s'est arrêtée : ton trousseau de session était verrouillé, la mesure quotidienne "
    "de Ranquill n'a pas pu lire {key}. Ouvre Ranquill pour mesurer à nouveau."};
constexpr Text kKeychainRefusedNote{
    "Measuring stopped: Ranquill’s daily measurement can’t read {key} in the Keychain. Open "
    "Ranquill to let it.",
    "La mesure s'est arrêtée : la mesure quotidienne de Ranquill n'arrive pas à lire {key} dans "
    "le trousseau. Ouvre Ranquill pour l'y autoriser."};
constexpr Text kNothingMeasuredYet{
    "Nothing measured yet: {why}. Ranquill tries again every 2 hours.",
    "Rien n'a encore été mesuré : {why}. Ranquill réessaie toutes les 2 heures."};
constexpr Text kNothingMeasuredSince{
    "Nothing measured since {date}: {why}. Ranquill tries again every 2 hours.",
    "Rien n'a été mesuré depuis le {date} : {why}. Ranquill réessaie toutes les 2 heures."};

// The label takes the short form of the day and its help below the long one; the different
// placeholder names keep the two apart.
constexpr Text kMeasuredOn{"Measured on {shortDay} · measuring stopped",
                           "Mesuré le {shortDay} · mesure arrêtée"};
constexpr Text kMeasuredOnHelp{
    "These figures are from {date}, the last day measured. The banner at the top says why "
    "measuring stopped.",
    "Ces chiffres datent du {date}, le dernier jour mesuré. Le bandeau en haut dit pourquoi la "
    "mesure s'est arrêtée."};
// Two whole patterns instead of one with an optional name, because without the name the sentence
// has to begin with a capital: "On" in place of "on".
constexpr Text kScaleScopeOf{
    "{name}, on {shortDay}, the last day measured. Rank 1 on the left; each line is one keyword.",
    "{name}, le {shortDay}, dernier jour mesuré. La 1re place à gauche ; chaque trait est un "
    "mot-clé."};
constexpr Text kScaleScope{
    "On {shortDay}, the last day measured. Rank 1 on the left; each line is one keyword.",
    "Le {shortDay}, dernier jour mesuré. La 1re place à gauche ; chaque trait est un mot-clé."};
// The number is named {count}, not {n}, and topTenOn fills it together with the date. The singular
// form has its 1 written out.
constexpr Counted kTopTenOn{{"1 keyword in the top 10 on {date}, the last day measured",
                             "1 mot-clé dans le top 10 le {date}, le dernier jour mesuré"},
                            {"{count} keywords in the top 10 on {date}, the last day measured",
                             "{count} mots-clés dans le top 10 le {date}, le dernier jour mesuré"}};

// The key names of the accounts, each once, in the order of the accounts.
std::vector<std::string> distinctKeyNames(const std::vector<std::string>& accounts)
{
    // Accounts are compared by the name shown, not by their identifier: "appstoreconnect:A",
    // "appstoreconnect:B" and "googleplay" give two names, and several unknown accounts give "a
    // key Ranquill keeps" once.
    std::vector<std::string> names;
    for (const std::string& account : accounts) {
        std::string name(keyName(account));
        // A linear search keeps the first occurrence in its place, where a sorted set would lose
        // the order of the accounts.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

// French puts a button's title between guillemets in the pattern itself.
std::string withButton(const Text& pattern, std::string_view name, std::string_view title)
{
    // `name` is the placeholder without its braces and `title` the button's text; with "setUp" as
    // the name, {setUp} is what gets replaced.
    return fill(pattern(), {{name, title}});
}

// Offers the same three values to every pattern, though some use fewer: kOffline and kSilent hold
// only {measureNow}. A pattern that does hold {why} needs the argument given, as the default is
// empty.
std::string withMeasureNow(const Text& pattern, std::string_view why = {})
{
    return fill(pattern(), {{"why", why},
                            {"measureNow", Toolbar::measureNow()},
                            {"supportAddress", Brand::supportAddress}});
}

} // namespace

// The order of the tests matters: first the problem that stops nothing, then the absence of any
// measurement, and only then the comparison of days, which needs a last measurement.
std::string title(const MeasuringProblem& problem, std::chrono::system_clock::time_point now,
                  const Calendar& calendar)
{
    // Ranks are still measured in this case, so a title saying that measuring stopped would be
    // wrong, however old or recent the last measurement is. A blocking keychain problem goes on to
    // the titles below.
    if (problem.kind == MeasuringProblem::Kind::keychain && !problem.blocking)
        return fill(kCannotRead(), {{"keys", keyNames(problem.accounts)}});
    if (!problem.lastMeasured) return std::string(kNotRunning());
    // Both moments become days through the same calendar, so the change of day decides, not the
    // hours between: a measurement at 23:50 read at 00:10 stopped "yesterday", twenty minutes
    // later.
    const Day last = Day::of(*problem.lastMeasured, calendar);
    const Day today = Day::of(now, calendar);
    if (last == today) return std::string(kStoppedToday());
    if (last == today.adding(-1, calendar)) return std::string(kStoppedYesterday());
    // Takes every day other than today and yesterday. That includes a last day after today,
    // possible when the clock was set back, which is simply written as its date.
    return fill(kStoppedOn(), {{"date", longDay(last)}});
}

std::string detail(const MeasuringProblem& problem)
{
    switch (problem.kind) {
    case MeasuringProblem::Kind::keychain: {
        // The count passed on is that of the distinct names, not of the accounts: two App Store
        // Connect accounts make one name, so the text says "this key" and agrees with the name
        // shown in the title.
        const auto names = distinctKeyNames(problem.accounts);
        return keychainDetail(list(names), static_cast<std::int64_t>(names.size()), problem.locked,
                              problem.blocking);
    }
    case MeasuringProblem::Kind::failed:
        // The reason is optional and read only once it is known to be there; the line below covers
        // its absence.
        if (problem.why) return withMeasureNow(kFailed, *problem.why);
        return withMeasureNow(kFailedOnAnError);
    case MeasuringProblem::Kind::outsideApplications:
        return withButton(kOutsideApplications, "move", Move::move());
    case MeasuringProblem::Kind::backgroundOff:
        return std::string(kBackgroundOff());
    case MeasuringProblem::Kind::notInstalled:
        return withButton(kNotInstalled, "setUp", setUp());
    case MeasuringProblem::Kind::programMissing:
        return withButton(kProgramMissing, "setUp", setUp());
    case MeasuringProblem::Kind::notLoaded:
        return withButton(kNotLoaded, "setUp", setUp());
    case MeasuringProblem::Kind::offline:
        return withMeasureNow(kOffline);
    case MeasuringProblem::Kind::silent:
        return withMeasureNow(kSilent);
    }
    // Reached only by a kind without a case above; it still gets a full text with a button to try.
    return withMeasureNow(kSilent);
}

// `keys` is a list already written as words and `count` the number of names in it. The count
// matters only when the keychain is neither locked nor blocking, the one case with a singular and
// a plural.
std::string keychainDetail(std::string_view keys, std::int64_t count, bool locked, bool blocking)
{
    // A locked keychain is tested first and wins over `blocking`: its text asks the user to unlock
    // it, whether or not measuring has stopped.
    const Text& pattern = locked     ? kKeychainLocked
                          : blocking ? kKeychainBlocking
                                     : kKeychainWaiting.form(count);
    // All three patterns are given {keys}, but kKeychainWaiting has no place for it.
    return fill(pattern(), {{"keys", keys}, {"fixKeychain", fixKeychain()}});
}

// Returns the very texts that detail puts in its sentences, so renaming a button in one place
// changes both. The view points to constant text and stays valid after the call.
std::string_view button(const MeasuringFix& fix)
{
    switch (fix.fixCase) {
    case MeasuringFix::Case::resaveKeys:
        return fixKeychain();
    case MeasuringFix::Case::moveToApplications:
        return Move::move();
    case MeasuringFix::Case::openLoginItems:
        return kOpenLoginItems();
    case MeasuringFix::Case::reinstall:
        return setUp();
    case MeasuringFix::Case::measureNow:
        return Toolbar::measureNow();
    }
    // A fix without a case above is labelled as measuring now.
    return Toolbar::measureNow();
}

// Each name appears once even when several accounts share it, as in the banner's title.
std::string keysNotStoredAgain(const std::vector<std::string>& accounts, std::string_view why)
{
    return fill(kKeysNotStoredAgain(), {{"keys", keyNames(accounts)}, {"why", why}});
}

// The result never points into `account`: it is a view of one of the constant texts above, so it
// outlives the argument. An account without a test here gets the general name, so a new kind of
// key needs its own line to be named.
std::string_view keyName(std::string_view account)
{
    // One App Store Connect account per key: "appstoreconnect:" and the key's identifier.
    if (account == "appstoreconnect" || account.starts_with("appstoreconnect:"))
        return kAppStoreConnectKey();
    // These accounts are compared whole, unlike the prefix test above: "googleplay:1" would get
    // the general name. That prefix includes the colon, so a longer word that merely starts with
    // "appstoreconnect" doesn't match either.
    if (account == "googleplay") return kGooglePlayKey();
    if (account == "appleads") return kAppleAdsKey();
    if (account == "alerts.webhook") return kAlertsAddress();
    return kOtherKey();
}

// The joining is left to list, so the names read as one phrase in the sentence around them.
std::string keyNames(const std::vector<std::string>& accounts)
{
    return list(distinctKeyNames(accounts));
}

// Takes a single account, so nothing has to be merged or counted. `locked` chooses between a
// keychain that was closed and a key that couldn't be read for another cause.
std::string keychainNote(std::string_view account, bool locked)
{
    const Text& pattern = locked ? kKeychainLockedNote : kKeychainRefusedNote;
    return fill(pattern(), {{"key", keyName(account)}});
}

std::string stoppedNote(const std::optional<Day>& since, std::string_view why)
{
    // With no day to name, the text says "yet" instead of "since". Given "the computer is offline"
    // as the reason, it starts "Nothing measured yet: the computer is offline."
    if (!since) return fill(kNothingMeasuredYet(), {{"why", why}});
    return fill(kNothingMeasuredSince(), {{"date", dayName(*since)}, {"why", why}});
}

std::string measuredOn(const Day& day)
{
    return fill(kMeasuredOn(), {{"shortDay", shortDay(day)}});
}

// Goes with measuredOn and should be given the same day: the label says when, this says why the
// figures are old.
std::string measuredOnHelp(const Day& day)
{
    return fill(kMeasuredOnHelp(), {{"date", longDay(day)}});
}

std::string scaleScope(std::optional<std::string_view> name, const Day& day)
{
    // Written once, before the choice, as both patterns need it.
    const std::string written = shortDay(day);
    // Only a missing name picks the sentence without one. An empty string counts as a name and
    // would make the text start with a comma, so a caller with nothing to show must pass no value.
    if (!name) return fill(kScaleScope(), {{"shortDay", written}});
    return fill(kScaleScopeOf(), {{"name", *name}, {"shortDay", written}});
}

std::string topTenOn(std::int64_t count, const Day& day)
{
    // Three steps: form picks singular or plural by the count, the empty call picks the language,
    // and fill writes the number and the day. For 4 the text starts "4 keywords in the top 10 on".
    return fill(kTopTenOn.form(count)(), {{"count", digits(count)}, {"date", dayName(day)}});
}

} // namespace tallisk::Strings::Measuring
