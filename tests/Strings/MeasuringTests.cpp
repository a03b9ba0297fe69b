/*
 * Pins in English and French the wording shown when the daily measurement stops or can't read its
 * keys. Small builders make a MeasuringProblem in a chosen state, lambdas pass it to the Measuring
 * functions, and one parameterised test compares the outcome with the expected words. The case
 * tables are split into titles, details, keychain texts, buttons, and notes with overview texts.
 * Titles depend on the current time and calendar, so both are fixed here rather than read from the
 * machine.
 */
#include "Strings/Measuring.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace Measuring = Strings::Measuring;
using Kind = MeasuringProblem::Kind;
using std::chrono::hours;
using std::chrono::minutes;

using testing::en;
using testing::fr;
// The expected strings spell this date out in several forms, such as "5 March", "5 Mar", "05/03"
// and "Thursday 5 March". Changing it means rewriting them, weekday included.
constexpr Day kMeasuringMarch5{2026, 3, 5};

// 10 March 2026 at 12:00 UTC.
std::chrono::system_clock::time_point now()
{
    // Noon leaves room on both sides of midnight, and the title cases count hours back from it.
    // Twelve hours earlier is 00:00 on the same day, the last instant back that still reads as
    // today, and 36 hours earlier is 00:00 on the 9th, the last that still reads as yesterday.
    return Day{2026, 3, 10}.startDate(Calendar::utc()) + hours(12);
}

// Builds a problem with nothing but its kind chosen. The other fields keep their defaults, and
// with lastMeasured left that way the title says measuring isn't running instead of naming a day.
MeasuringProblem problem(Kind kind)
{
    MeasuringProblem made;
    made.kind = kind;
    return made;
}

// Adds the time of the last measurement, which is what lets a title say today, yesterday or a
// date. Pass a time relative to now() so that the expected day holds on whatever date the tests
// run.
MeasuringProblem stoppedAt(Kind kind, std::chrono::system_clock::time_point last)
{
    MeasuringProblem made = problem(kind);
    made.lastMeasured = last;
    return made;
}

// The two flags are adjacent bools, so swapping them at a call compiles and silently picks another
// text. Locked comes first, blocking second. With both false, the detail says that ranks are still
// measured and that what needs the key waits.
MeasuringProblem keychain(std::vector<std::string> accounts, bool locked, bool blocking)
{
    MeasuringProblem made = problem(Kind::keychain);
    made.accounts = std::move(accounts);
    made.locked = locked;
    made.blocking = blocking;
    return made;
}

// Two accounts that belong to different services, so the detail must use its plural wording:
// "these keys", "stores them again". The English and French cases share it so that both describe
// the same state.
MeasuringProblem twoKeys()
{
    return keychain({"googleplay", "appleads"}, false, false);
}

// The reason decides the sentence. A given one is placed after "failed:" as it stands, and nullopt
// gives "stopped on an error". Since a full stop follows the inserted reason, it should be passed
// without one, and already in the language of the case.
MeasuringProblem failed(std::optional<std::string> why)
{
    MeasuringProblem made = problem(Kind::failed);
    made.why = std::move(why);
    return made;
}

// Supplies the fixed time and UTC, so that day boundaries don't depend on the time zone of the
// machine. The Paris case calls Measuring::title itself because it needs another calendar.
std::string titleOf(const MeasuringProblem& made)
{
    return Measuring::title(made, now(), Calendar::utc());
}

// Leaves the second member empty, which suits the fixes whose cases need no accounts. The
// resaveKeys case builds its value in place because it carries one.
MeasuringFix fix(MeasuringFix::Case fixCase)
{
    return {fixCase, {}};
}

// Five instantiations share this fixture and its single test body. Their prefixes, such as Title
// or Keychain, become part of the full test name, so a case name has to be unique only inside its
// own instantiation.
class MeasuringTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(MeasuringTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// A keychain problem that doesn't block names the unreadable keys, whether or not the keychain is
// locked. The other states shown here, a blocking keychain among them, get a title about measuring
// itself: not running when no last time is set, otherwise stopped today, yesterday or on a full
// date. Five days back from noon on the 10th is the 5th, hence "Thursday 5 March".
INSTANTIATE_TEST_SUITE_P(
    Title, MeasuringTexts,
    ::testing::Values(
        TextCase{"keychainNotBlocking", en,
                 [] {
                     // Names follow the order of the accounts, and "your" is repeated before each
                     // one.
                     return titleOf(keychain({"appstoreconnect", "googleplay"}, false, false));
                 },
                 "The daily measurement can’t read your App Store Connect key and your Google "
                 "Play key"},
        TextCase{"keychainNotBlockingFr", fr,
                 [] { return titleOf(keychain({"appleads"}, true, false)); },
                 "La mesure quotidienne n'arrive pas à lire ta clé Apple Ads"},
        TextCase{"blockingKeychainStoppedYesterday", en,
                 [] {
                     // Blocking is what moves a keychain problem from the title that names keys to
                     // the one that says when measuring stopped. The key isn't mentioned in that
                     // title.
                     auto made = keychain({"googleplay"}, false, true);
                     // 12:00 on the 10th minus 20 hours is 16:00 on the 9th, so the title must say
                     // yesterday although less than a full day has passed. Calendar days count,
                     // not spans of 24 hours.
                     made.lastMeasured = now() - hours(20);
                     return titleOf(made);
                 },
                 "Measuring stopped yesterday"},
        TextCase{"neverMeasured", en, [] { return titleOf(problem(Kind::silent)); },
                 "Measuring isn’t running"},
        TextCase{"neverMeasuredFr", fr, [] { return titleOf(problem(Kind::offline)); },
                 "La mesure ne tourne pas"},
        TextCase{"stoppedToday", en,
                 [] { return titleOf(stoppedAt(Kind::silent, now() - hours(12))); },
                 "Measuring stopped today"},
        TextCase{"stoppedTodayFr", fr,
                 [] { return titleOf(stoppedAt(Kind::notLoaded, now() - hours(1))); },
                 "La mesure s'est arrêtée aujourd'hui"},
        TextCase{"stoppedYesterdayFr", fr,
                 [] { return titleOf(stoppedAt(Kind::silent, now() - hours(36))); },
                 "La mesure s'est arrêtée hier"},
        TextCase{"stoppedOnALongDay", en,
                 [] { return titleOf(stoppedAt(Kind::silent, now() - hours(24 * 5))); },
                 "Measuring stopped on Thursday 5 March"},
        TextCase{"stoppedOnALongDayFr", fr,
                 [] { return titleOf(stoppedAt(Kind::silent, now() - hours(24 * 5))); },
                 "La mesure s'est arrêtée le jeudi 5 mars"},
        // 23:30 UTC on the 9th is already the 10th in Paris.
        TextCase{"daysFollowTheUsersCalendar", en,
                 [] {
                     // Paris is one hour ahead of UTC on this date, so 23:30 on the 9th becomes
                     // 00:30 on the 10th, the same local day as now(). Through titleOf, which uses
                     // UTC, the same instant would read as yesterday.
                     const auto paris = Calendar::named("Europe/Paris");
                     const auto last =
                         Day{2026, 3, 9}.startDate(Calendar::utc()) + hours(23) + minutes(30);
                     return Measuring::title(stoppedAt(Kind::silent, last), now(), *paris);
                 },
                 "Measuring stopped today"}),
    testing::textCaseName);

// Covers each kind except keychain, in both languages. These details quote button labels, such as
// "Measure Now" and « Installer la mesure », that the Buttons table pins separately, so a renamed
// button has to change in both places. A failure with a reason and one without also differ in
// their English endings, "keeps failing" and "keeps stopping", while the French ending is the same
// for both.
INSTANTIATE_TEST_SUITE_P(
    Detail, MeasuringTexts,
    ::testing::Values(
        TextCase{"failedWithReason", en, [] { return Measuring::detail(failed("no connection")); },
                 "The last daily measurement failed: no connection. It tries again every 2 "
                 "hours; Measure Now tries at once. If it keeps failing, write to "
                 "support@ranquill.app."},
        TextCase{"failedWithReasonFr", fr,
                 [] { return Measuring::detail(failed("pas de connexion")); },
                 "La dernière mesure quotidienne a échoué : pas de connexion. Elle réessaie "
                 "toutes les 2 heures ; « Mesurer maintenant » essaie tout de suite. Si ça "
                 "continue, écris à support@ranquill.app."},
        TextCase{"failedOnAnError", en, [] { return Measuring::detail(failed(std::nullopt)); },
                 "The last daily measurement stopped on an error. It tries again every 2 hours; "
                 "Measure Now tries at once. If it keeps stopping, write to "
                 "support@ranquill.app."},
        TextCase{"failedOnAnErrorFr", fr, [] { return Measuring::detail(failed(std::nullopt)); },
                 "La dernière mesure quotidienne s'est arrêtée sur une erreur. Elle réessaie "
                 "toutes les 2 heures ; « Mesurer maintenant » essaie tout de suite. Si ça "
                 "continue, écris à support@ranquill.app."},
        TextCase{"outsideApplications", en,
                 [] { return Measuring::detail(problem(Kind::outsideApplications)); },
                 "Ranquill runs from a copy that isn’t installed, so nothing measures while this "
                 "window is closed. Install Ranquill installs it and sets up the daily "
                 "measurement."},
        TextCase{"outsideApplicationsFr", fr,
                 [] { return Measuring::detail(problem(Kind::outsideApplications)); },
                 "Ranquill tourne depuis une copie non installée : rien ne mesure quand cette "
                 "fenêtre est fermée. « Installer Ranquill » l'installe et met en place la mesure "
                 "quotidienne."},
        TextCase{"backgroundOff", en,
                 [] { return Measuring::detail(problem(Kind::backgroundOff)); },
                 "The computer doesn’t let Ranquill run in the background. Check that Ranquill’s "
                 "user service is enabled (systemctl --user)."},
        TextCase{"backgroundOffFr", fr,
                 [] { return Measuring::detail(problem(Kind::backgroundOff)); },
                 "L'ordinateur n'autorise pas Ranquill à tourner en arrière-plan. Vérifie que le "
                 "service utilisateur de Ranquill est activé (systemctl --user)."},
        TextCase{"notInstalled", en, [] { return Measuring::detail(problem(Kind::notInstalled)); },
                 "The daily measurement isn’t set up on this computer, so nothing measures while "
                 "this window is closed. Set Up Measuring sets it up and measures now."},
        TextCase{"notInstalledFr", fr,
                 [] { return Measuring::detail(problem(Kind::notInstalled)); },
                 "La mesure quotidienne n'est pas installée sur cet ordinateur : rien ne mesure "
                 "quand cette fenêtre est fermée. « Installer la mesure » l'installe et mesure "
                 "tout de suite."},
        TextCase{"programMissing", en,
                 [] { return Measuring::detail(problem(Kind::programMissing)); },
                 "The daily measurement runs a copy of Ranquill that isn’t there any more. Set Up "
                 "Measuring points it at this one and measures now."},
        TextCase{"programMissingFr", fr,
                 [] { return Measuring::detail(problem(Kind::programMissing)); },
                 "La mesure quotidienne lance une copie de Ranquill qui n'est plus là. "
                 "« Installer la mesure » la fait pointer sur celle-ci et mesure tout de suite."},
        TextCase{"notLoaded", en, [] { return Measuring::detail(problem(Kind::notLoaded)); },
                 "The computer isn’t running the daily measurement. Set Up Measuring loads it "
                 "again and measures now; if it stops again, check that Ranquill’s user service "
                 "is enabled (systemctl --user)."},
        TextCase{"notLoadedFr", fr, [] { return Measuring::detail(problem(Kind::notLoaded)); },
                 "L'ordinateur ne lance pas la mesure quotidienne. « Installer la mesure » la "
                 "recharge et mesure tout de suite ; si elle s'arrête encore, vérifie que le "
                 "service utilisateur de Ranquill est activé (systemctl --user)."},
        TextCase{"offline", en, [] { return Measuring::detail(problem(Kind::offline)); },
                 "The computer was offline each time the daily measurement tried. It measures as "
                 "soon as the computer is online; Measure Now tries at once."},
        TextCase{"offlineFr", fr, [] { return Measuring::detail(problem(Kind::offline)); },
                 "L'ordinateur était hors ligne à chaque essai de la mesure quotidienne. Elle "
                 "mesure dès qu'il est en ligne ; « Mesurer maintenant » essaie tout de suite."},
        TextCase{"silent", en, [] { return Measuring::detail(problem(Kind::silent)); },
                 "The daily measurement hasn’t run since. It runs every 2 hours while the "
                 "computer is on and you’re logged in; Measure Now runs it at once."},
        TextCase{"silentFr", fr, [] { return Measuring::detail(problem(Kind::silent)); },
                 "La mesure quotidienne n'a pas tourné depuis. Elle tourne toutes les 2 heures "
                 "quand l'ordinateur est allumé et ta session ouverte ; « Mesurer maintenant » la "
                 "lance tout de suite."}),
    testing::textCaseName);

// The detail has three forms: locked, blocking, and neither, with singular or plural wording in
// the last one. The noKeys case passes an empty name straight to keychainDetail, which inserts it
// as it is, so the expected text has two spaces after "read" and must keep them. An account needs
// an exact name or a colon after it to be recognised: "appstoreconnectX" falls back to the general
// wording.
INSTANTIATE_TEST_SUITE_P(
    Keychain, MeasuringTexts,
    ::testing::Values(
        TextCase{"twoAccountsOfOneKey", en,
                 [] {
                     // Both accounts resolve to the App Store Connect key, so the text says "this
                     // key". The number that selects singular or plural is that of distinct key
                     // names, not of accounts: two accounts here, one name.
                     return Measuring::detail(
                         keychain({"appstoreconnect", "appstoreconnect:KEY123"}, false, false));
                 },
                 "Ranks are still measured; what needs this key waits. Fix Keychain Access "
                 "stores it again so the daily measurement can read it. If the computer asks for "
                 "your login password, give it to unlock the keychain."},
        TextCase{"twoKeysFr", fr, [] { return Measuring::detail(twoKeys()); },
                 "Les positions sont toujours mesurées ; ce qui a besoin de ces clés attend. "
                 "« Réparer l'accès au trousseau » les enregistre à nouveau pour que la mesure "
                 "quotidienne puisse les lire. Si l'ordinateur demande ton mot de passe de "
                 "session, donne-le pour déverrouiller le trousseau."},
        TextCase{"oneKeyFr", fr,
                 [] { return Measuring::detail(keychain({"googleplay"}, false, false)); },
                 "Les positions sont toujours mesurées ; ce qui a besoin de cette clé attend. "
                 "« Réparer l'accès au trousseau » l'enregistre à nouveau pour que la mesure "
                 "quotidienne puisse la lire. Si l'ordinateur demande ton mot de passe de "
                 "session, donne-le pour déverrouiller le trousseau."},
        TextCase{"twoKeys", en, [] { return Measuring::detail(twoKeys()); },
                 "Ranks are still measured; what needs these keys waits. Fix Keychain Access "
                 "stores them again so the daily measurement can read them. If the computer asks "
                 "for your login password, give it to unlock the keychain."},
        // Locked is tested before blocking.
        TextCase{"locked", en,
                 [] { return Measuring::detail(keychain({"googleplay"}, true, true)); },
                 "Your login keychain was locked when Ranquill measured, so it couldn’t read your "
                 "Google Play key. Fix Keychain Access unlocks it (the computer asks for your "
                 "password) and measures. If the computer asks for your keychain password after "
                 "each login, it differs from your login password: change it in the desktop’s "
                 "password manager so they match."},
        TextCase{"lockedFr", fr,
                 [] { return Measuring::detail(keychain({"googleplay"}, true, false)); },
                 "Ton trousseau de session était verrouillé quand Ranquill a mesuré : il n'a pas "
                 "pu lire ta clé Google Play. « Réparer l'accès au trousseau » le déverrouille "
                 "(l'ordinateur demande ton mot de passe) et mesure. Si l'ordinateur te demande "
                 "le mot de passe du trousseau après chaque ouverture de session, il diffère de "
                 "ton mot de passe de session : change-le dans le gestionnaire de mots de passe "
                 "du bureau pour qu'ils soient identiques."},
        TextCase{"blocking", en,
                 [] { return Measuring::detail(keychain({"appleads"}, false, true)); },
                 "The daily measurement can’t read your Apple Ads key in the Keychain: the "
                 "computer lets only this window read it. Fix Keychain Access stores it again for "
                 "both, then measures. If the computer asks for your login password, give it to "
                 "unlock the keychain."},
        TextCase{"blockingFr", fr,
                 [] { return Measuring::detail(keychain({"appleads"}, false, true)); },
                 "La mesure quotidienne n'arrive pas à lire ta clé Apple Ads dans le trousseau : "
                 "l'ordinateur ne laisse que cette fenêtre la lire. « Réparer l'accès au "
                 "trousseau » l'enregistre à nouveau pour les deux, puis mesure. Si l'ordinateur "
                 "demande ton mot de passe de session, donne-le pour déverrouiller le trousseau."},
        TextCase{"noKeys", en, [] { return Measuring::keychainDetail("", 0, false, true); },
                 "The daily measurement can’t read  in the Keychain: the computer lets only this "
                 "window read it. Fix Keychain Access stores it again for both, then measures. If "
                 "the computer asks for your login password, give it to unlock the keychain."},
        TextCase{"keysNotStoredAgain", en,
                 [] { return Measuring::keysNotStoredAgain({"googleplay"}, "access was refused"); },
                 "Keychain access couldn’t be fixed for your Google Play key: access was refused. "
                 "Try again, and give your login password when the computer asks."},
        TextCase{"keysNotStoredAgainFr", fr,
                 [] {
                     // Neither account is recognised, so both get the same fallback name, and it
                     // appears once rather than twice. The reason "w" is inserted unchanged
                     // between the colon and the full stop.
                     return Measuring::keysNotStoredAgain({"x", "y"}, "w");
                 },
                 "L'accès au trousseau n'a pas pu être réparé pour une clé gardée par Ranquill : "
                 "w. Réessaie, et donne ton mot de passe de session quand l'ordinateur le "
                 "demande."},
        TextCase{"keyNames", en,
                 [] {
                     // Four accounts give three names. The two App Store Connect accounts merge
                     // although another account stands between them, and the name keeps the place
                     // of its first appearance. A comma separates the names, with "and" before the
                     // last; an empty list gives an empty string, as noKeyNames shows.
                     return Measuring::keyNames(
                         {"alerts.webhook", "appstoreconnect:A", "other", "appstoreconnect:B"});
                 },
                 "your alerts’ address, your App Store Connect key and a key Ranquill keeps"},
        TextCase{"keyNamesFr", fr,
                 [] {
                     // Three distinct names check the French joining: a comma, then "et" with no
                     // comma before it. The plain "appstoreconnect" account, without a colon and
                     // suffix, is recognised too.
                     return Measuring::keyNames({"alerts.webhook", "appstoreconnect", "x"});
                 },
                 "l'adresse de tes alertes, ta clé App Store Connect et une clé gardée par "
                 "Ranquill"},
        TextCase{"noKeyNames", en, [] { return Measuring::keyNames({}); }, ""},
        TextCase{"keyNameNeedsTheColon", en,
                 [] { return std::string(Measuring::keyName("appstoreconnectX")); },
                 "a key Ranquill keeps"},
        TextCase{"lockedNote", en, [] { return Measuring::keychainNote("googleplay", true); },
                 "Measuring stopped: your login keychain was locked, so Ranquill’s daily "
                 "measurement couldn’t read your Google Play key. Open Ranquill to measure again."},
        TextCase{"lockedNoteFr", fr, [] { return Measuring::keychainNote("googleplay", true); },
                 "La mesure s'est arrêtée : ton trousseau de session était verrouillé, la mesure "
                 "quotidienne de Ranquill n'a pas pu lire ta clé Google Play. Ouvre Ranquill pour "
                 "mesurer à nouveau."},
        TextCase{"refusedNote", en, [] { return Measuring::keychainNote("appleads", false); },
                 "Measuring stopped: Ranquill’s daily measurement can’t read your Apple Ads key "
                 "in the Keychain. Open Ranquill to let it."},
        TextCase{"refusedNoteFr", fr, [] { return Measuring::keychainNote("appleads", false); },
                 "La mesure s'est arrêtée : la mesure quotidienne de Ranquill n'arrive pas à lire "
                 "ta clé Apple Ads dans le trousseau. Ouvre Ranquill pour l'y autoriser."}),
    testing::textCaseName);

// Maps each kind of fix to its button label. Most labels are pinned in one language here, and
// openLoginItems in both, so a change to the other language of a label may go unnoticed by this
// table.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MeasuringTexts,
    ::testing::Values(
        TextCase{"resaveKeys", en,
                 [] {
                     // The account carried by the fix doesn't show in the label, which stays the
                     // same whichever key is stored again. The explicit conversion makes the
                     // lambda return a std::string of its own, as the composed texts do.
                     return std::string(Measuring::button({MeasuringFix::Case::resaveKeys, {"x"}}));
                 },
                 "Fix Keychain Access"},
        TextCase{"move", fr,
                 [] {
                     // The label speaks of installing rather than moving, and must match the one
                     // quoted by the French detail for outsideApplications.
                     return std::string(
                         Measuring::button(fix(MeasuringFix::Case::moveToApplications)));
                 },
                 "Installer Ranquill"},
        TextCase{
            "openLoginItems", en,
            [] { return std::string(Measuring::button(fix(MeasuringFix::Case::openLoginItems))); },
            "Open Startup Settings"},
        TextCase{
            "openLoginItemsFr", fr,
            [] { return std::string(Measuring::button(fix(MeasuringFix::Case::openLoginItems))); },
            "Ouvrir les réglages de démarrage"},
        TextCase{"reinstall", fr,
                 [] { return std::string(Measuring::button(fix(MeasuringFix::Case::reinstall))); },
                 "Installer la mesure"},
        TextCase{"measureNow", en,
                 [] { return std::string(Measuring::button(fix(MeasuringFix::Case::measureNow))); },
                 "Measure Now"}),
    testing::textCaseName);

// A missing day or name changes the sentence and leaves no gap. Without a day, stoppedNote says
// that nothing has been measured yet; without a name, scaleScope starts with the date and a
// capital, "On 5 Mar" or "Le 05/03". The date form depends on the text: notes spell the month,
// measuredOn shortens it, and its help adds the weekday. offlineReason is called inside the
// lambdas, so it is read when the case runs and not at registration. For topTenOn, 0 takes the
// plural and 1 the singular.
INSTANTIATE_TEST_SUITE_P(
    NotesAndOverview, MeasuringTexts,
    ::testing::Values(
        TextCase{"stoppedNoteNoDay", en,
                 [] { return Measuring::stoppedNote(std::nullopt, Measuring::offlineReason()); },
                 "Nothing measured yet: the computer was offline each time it tried. Ranquill "
                 "tries again every 2 hours."},
        TextCase{"stoppedNoteNoDayFr", fr,
                 [] { return Measuring::stoppedNote(std::nullopt, Measuring::offlineReason()); },
                 "Rien n'a encore été mesuré : l'ordinateur était hors ligne à chaque essai. "
                 "Ranquill réessaie toutes les 2 heures."},
        TextCase{"stoppedNoteSince", en,
                 [] { return Measuring::stoppedNote(kMeasuringMarch5, "no connection"); },
                 "Nothing measured since 5 March: no connection. Ranquill tries again every 2 "
                 "hours."},
        TextCase{"stoppedNoteSinceFr", fr,
                 [] { return Measuring::stoppedNote(kMeasuringMarch5, "pas de connexion"); },
                 "Rien n'a été mesuré depuis le 5 mars : pas de connexion. Ranquill réessaie "
                 "toutes les 2 heures."},
        TextCase{"measuredOn", en, [] { return Measuring::measuredOn(kMeasuringMarch5); },
                 "Measured on 5 Mar · measuring stopped"},
        TextCase{"measuredOnFr", fr, [] { return Measuring::measuredOn(kMeasuringMarch5); },
                 "Mesuré le 05/03 · mesure arrêtée"},
        TextCase{"measuredOnHelp", en, [] { return Measuring::measuredOnHelp(kMeasuringMarch5); },
                 "These figures are from Thursday 5 March, the last day measured. The banner at "
                 "the top says why measuring stopped."},
        TextCase{"measuredOnHelpFr", fr, [] { return Measuring::measuredOnHelp(kMeasuringMarch5); },
                 "Ces chiffres datent du jeudi 5 mars, le dernier jour mesuré. Le bandeau en haut "
                 "dit pourquoi la mesure s'est arrêtée."},
        TextCase{"scaleScopeNamed", en,
                 [] { return Measuring::scaleScope("Weather", kMeasuringMarch5); },
                 "Weather, on 5 Mar, the last day measured. Rank 1 on the left; each line is one "
                 "keyword."},
        TextCase{"scaleScopeNamedFr", fr,
                 [] { return Measuring::scaleScope("Météo", kMeasuringMarch5); },
                 "Météo, le 05/03, dernier jour mesuré. La 1re place à gauche ; chaque trait est "
                 "un mot-clé."},
        TextCase{"scaleScope", en,
                 [] { return Measuring::scaleScope(std::nullopt, kMeasuringMarch5); },
                 "On 5 Mar, the last day measured. Rank 1 on the left; each line is one keyword."},
        TextCase{"scaleScopeFr", fr,
                 [] { return Measuring::scaleScope(std::nullopt, kMeasuringMarch5); },
                 "Le 05/03, dernier jour mesuré. La 1re place à gauche ; chaque trait est un "
                 "mot-clé."},
        TextCase{"topTenOnZero", en, [] { return Measuring::topTenOn(0, kMeasuringMarch5); },
                 "0 keywords in the top 10 on 5 March, the last day measured"},
        TextCase{"topTenOnOne", en, [] { return Measuring::topTenOn(1, kMeasuringMarch5); },
                 "1 keyword in the top 10 on 5 March, the last day measured"},
        TextCase{"topTenOnOneFr", fr, [] { return Measuring::topTenOn(1, kMeasuringMarch5); },
                 "1 mot-clé dans le top 10 le 5 mars, le dernier jour mesuré"},
        TextCase{"topTenOnFr", fr, [] { return Measuring::topTenOn(7, kMeasuringMarch5); },
                 "7 mots-clés dans le top 10 le 5 mars, le dernier jour mesuré"}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
