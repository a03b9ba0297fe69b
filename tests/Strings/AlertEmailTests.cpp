/*
 * Pins the wording of the alert e-mail and webhook texts in English and French, including how they
 * speak of times. Table rows hold a language, a lambda and the expected text, and shared test
 * bodies compose and compare them. Times are built from one fixed day in Paris and passed in
 * together with a fixed now, so no result depends on the real clock or the zone of the machine.
 * Two plain tests cover what a row cannot show: one instant read in two calendars, and the sender
 * address agreeing between two places.
 */
#include "Strings/AlertEmail.h"
#include "Strings/Webhook.h"

#include "AlertDelivery/AlertEmailPreview.h"
#include "Base/AppIdentity.h"
#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace AlertEmailStrings = Strings::AlertEmail;
using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// The calendar is created on the first call and lives until the program ends, so the returned
// reference stays valid. The first call comes early, because kNow below is computed through this
// function during static initialisation.
const Calendar& parisCalendar()
{
    static const Calendar calendar = *Calendar::named("Europe/Paris");
    return calendar;
}

// 5 March 2026 at the given time of day in Paris.
TimePoint parisAt(std::chrono::seconds sinceMidnight)
{
    // The offset is added as elapsed time to midnight in Paris, so 24h + 9h is 09:00 the next day
    // and -1min is 23:59 the day before. Elapsed hours match clock hours because the offsets used
    // here stay between 3 and 8 March, clear of the change to summer time. A day near that change
    // would shift the expected clock times by an hour.
    return Day{2026, 3, 5}.startDate(parisCalendar()) + sinceMidnight;
}

// Noon in Paris, the "now" of every relative time below.
const TimePoint kNow = parisAt(12h);

// The parameter is in fractional seconds so that rows can pass 500ms or 89.2s. The cast back to
// the clock's own tick is required, as a time point with a floating-point duration does not
// convert to it implicitly.
std::string inFromNow(std::chrono::duration<double> ahead)
{
    return AlertEmailStrings::when(kNow + std::chrono::duration_cast<TimePoint::duration>(ahead),
                                   kNow, parisCalendar());
}

// A separate fixture gives these rows their own suite name, apart from the webhook rows further
// down.
class AlertEmailTexts : public testing::TextTable {};

// Rows carry a lambda because the tables are built before a test body runs, so a string composed
// there could not follow the language of its row.
TEST_P(AlertEmailTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The lead mentions the number of apps only from two on: 0 and 1 give the same short sentence in
// their language, and 2 adds the count at the end. Full stops are split between callers and texts:
// lastSent adds one after the time it receives, while notSent ends with a problem that already has
// its own. Among the cadences, name intruders and competitor changes both go in the summary, and
// better keywords come weekly.
INSTANTIATE_TEST_SUITE_P(
    Settings, AlertEmailTexts,
    ::testing::Values(
        TextCase{"leadShortForOne", en, [] { return AlertEmailStrings::lead(1); },
                 "Ranquill tells you when something needs you. Choose where it reaches you and "
                 "what it sends. Every alert names its app."},
        TextCase{"leadShortForNone", fr, [] { return AlertEmailStrings::lead(0); },
                 "Ranquill te prévient quand quelque chose a besoin de toi. Choisis où les "
                 "alertes t'arrivent et ce qu'elles disent. Chaque alerte nomme son app."},
        TextCase{"leadCountedFromTwo", en, [] { return AlertEmailStrings::lead(2); },
                 "Ranquill tells you when something needs you. Choose where it reaches you and "
                 "what it sends. Every alert names its app, for each of your 2 apps."},
        TextCase{"emailNoneNamesTheSender", fr, [] { return AlertEmailStrings::emailNone(); },
                 "Chaque alerte aussi par e-mail, depuis alerts@ranquill.app, une fois ton "
                 "adresse confirmée par un code."},
        TextCase{"verifiedOn", en,
                 [] {
                     // A Day is a date without an instant, so no calendar is needed to show it,
                     // unlike the texts built on when().
                     return AlertEmailStrings::verifiedOn(Day{2026, 3, 5});
                 },
                 "Verified on 5 Mar"},
        TextCase{"lastSentAddsAFullStop", en,
                 [] { return AlertEmailStrings::lastSent("today at 09:00"); },
                 "Last e-mail sent today at 09:00."},
        TextCase{
            "notSentEndsWithTheProblem", fr,
            [] { return AlertEmailStrings::notSent("Ce code a expiré : envoies-en un nouveau."); },
            "Pas encore envoyé par e-mail. Ce code a expiré : envoies-en un nouveau."},
        TextCase{"intrudersTopic", en,
                 [] { return owned(AlertEmailStrings::topic(AlertTopic::nameIntruders)); },
                 "Another app shows up on your app’s name"},
        TextCase{"betterKeywordsTopicFr", fr,
                 [] { return owned(AlertEmailStrings::topic(AlertTopic::betterKeywords)); },
                 "De meilleurs mots-clés trouvés pour tes apps"},
        TextCase{"competitorsInTheSummary", en,
                 [] { return owned(AlertEmailStrings::cadence(AlertTopic::competitorChanges)); },
                 "In the summary"},
        TextCase{"intrudersInTheSummaryToo", fr,
                 [] { return owned(AlertEmailStrings::cadence(AlertTopic::nameIntruders)); },
                 "Dans le résumé"},
        TextCase{"betterKeywordsWeekly", en,
                 [] { return owned(AlertEmailStrings::cadence(AlertTopic::betterKeywords)); },
                 "Once a week"}),
    testing::textCaseName);

// Each row turns one error into advice the user can follow. Now and the calendar are passed every
// time, though only errors that carry a date make use of them in the wording.
INSTANTIATE_TEST_SUITE_P(
    Problems, AlertEmailTexts,
    ::testing::Values(
        TextCase{"noTriesLeft", en,
                 [] {
                     // With zero tries the sentence changes its advice as well as its number:
                     // retyping is pointless, so it asks for a new code.
                     return AlertEmailStrings::problem(AlertEmailError::wrongCode(0), kNow,
                                                       parisCalendar());
                 },
                 "That code isn’t right, and no tries are left: send a new one."},
        TextCase{"oneTryLeft", fr,
                 [] {
                     // One try left takes the singular, and the next row checks the plural with 3.
                     return AlertEmailStrings::problem(AlertEmailError::wrongCode(1), kNow,
                                                       parisCalendar());
                 },
                 "Ce code n'est pas le bon : il reste 1 essai."},
        TextCase{"triesLeft", en,
                 [] {
                     return AlertEmailStrings::problem(AlertEmailError::wrongCode(3), kNow,
                                                       parisCalendar());
                 },
                 "That code isn’t right: 3 tries left."},
        TextCase{"updateToAVersion", fr,
                 [] {
                     // The version is inserted as given. The row after this one leaves it unset
                     // and must fall back to a plain request to update, with no gap in the
                     // sentence.
                     return AlertEmailStrings::problem(AlertEmailError::updateRequired("2.1"), kNow,
                                                       parisCalendar());
                 },
                 "Cette version de Ranquill ne peut plus envoyer d'e-mails : passe à la 2.1 ou "
                 "plus récente."},
        TextCase{"updateWithoutAVersion", en,
                 [] {
                     return AlertEmailStrings::problem(
                         AlertEmailError::updateRequired(std::nullopt), kNow, parisCalendar());
                 },
                 "This version of Ranquill can’t send e-mails any more: update it."},
        TextCase{"rateLimitedWithoutADate", en,
                 [] {
                     // Without a date the text still has to say when to retry, so it uses a vague
                     // few minutes.
                     return AlertEmailStrings::problem(AlertEmailError::rateLimited(std::nullopt),
                                                       kNow, parisCalendar());
                 },
                 "Too many tries from this connection: try again in a few minutes."},
        TextCase{"rateLimitedInMinutes", fr,
                 [] {
                     // Five minutes ahead is under an hour, so the wait is given in minutes and
                     // not as a clock time.
                     return AlertEmailStrings::problem(AlertEmailError::rateLimited(kNow + 5min),
                                                       kNow, parisCalendar());
                 },
                 "Trop d'essais depuis cette connexion : réessaie dans 5 minutes."},
        TextCase{"pastDateReadsNow", en,
                 [] {
                     // The limit ended an hour before now. A date that has passed reads as now, so
                     // the user is never told to wait for a time already gone.
                     return AlertEmailStrings::problem(AlertEmailError::sendLimit(kNow - 1h), kNow,
                                                       parisCalendar());
                 },
                 "5 e-mails went today, the most a day: the next ones go now."},
        TextCase{"busyTomorrow", fr,
                 [] {
                     // 33 hours after midnight on 5 March is 09:00 on 6 March, which is tomorrow
                     // as seen from noon on the 5th.
                     return AlertEmailStrings::problem(AlertEmailError::busy(parisAt(24h + 9h)),
                                                       kNow, parisCalendar());
                 },
                 "Le serveur de Ranquill a envoyé tous les e-mails qu'il peut aujourd'hui : ils "
                 "repartent demain à 09:00."},
        TextCase{"server", en,
                 [] {
                     // An ordinary server error shows its status and suggests trying again.
                     return AlertEmailStrings::problem(AlertEmailError::server(502), kNow,
                                                       parisCalendar());
                 },
                 "The server had a problem (502): try again in a moment."},
        TextCase{"tokenRefused", fr,
                 [] {
                     // Status 401 comes through the same server error but gets its own text, since
                     // retrying cannot help until the service token is replaced.
                     return AlertEmailStrings::problem(AlertEmailError::server(401), kNow,
                                                       parisCalendar());
                 },
                 "Les services de Ranquill ont refusé le jeton de service gardé sur cet "
                 "ordinateur : vérifie-le dans les Réglages, puis colle-le à nouveau."},
        TextCase{"offline", fr,
                 [] {
                     return AlertEmailStrings::problem(AlertEmailError::offline(), kNow,
                                                       parisCalendar());
                 },
                 "Cet ordinateur est hors ligne : réessaie une fois connecté."}),
    testing::textCaseName);

INSTANTIATE_TEST_SUITE_P(
    When, AlertEmailTexts,
    ::testing::Values(
        TextCase{"equalIsNow", fr, [] { return inFromNow(0s); }, "maintenant"},
        TextCase{"halfASecond", en, [] { return inFromNow(500ms); }, "in 1 second"},
        TextCase{"secondsRoundUp", en, [] { return inFromNow(89.2s); }, "in 90 seconds"},
        TextCase{"ninetySecondsAreMinutes", en, [] { return inFromNow(90s); }, "in 2 minutes"},
        TextCase{"lastMinutes", fr, [] { return inFromNow(3599s); }, "dans 60 minutes"},
        TextCase{"anHourIsAClockTime", en, [] { return inFromNow(3600s); }, "at 13:00"},
        TextCase{"nextDayEvenSoon", en,
                 [] {
                     // From 23:00 to 00:02 is only 62 minutes, yet it reads tomorrow: the calendar
                     // date decides the day word, not the number of hours between.
                     return AlertEmailStrings::when(parisAt(24h + 2min), parisAt(23h),
                                                    parisCalendar());
                 },
                 "tomorrow at 00:02"},
        TextCase{"laterDay", fr,
                 [] { return AlertEmailStrings::when(parisAt(72h + 8h), kNow, parisCalendar()); },
                 "le 8 mars à 08:00"}),
    testing::textCaseName);

// The day and the clock follow the calendar passed in: one instant is tomorrow in Paris and still
// today in New York.
TEST(AlertEmailWhen, readsDaysAndClockInTheCalendarGiven)
{
    // No table row sets the language for this test, so it does so itself. The object must be
    // named, because a temporary would be destroyed at the end of the statement.
    const Strings::ScopedLanguage english(UILanguage::en);
    const Calendar newYork = *Calendar::named("America/New_York");
    const TimePoint now = parisAt(20h);
    // 25 hours after midnight on 5 March is 01:00 on the 6th in Paris, or 00:00 UTC. New York is
    // five hours behind UTC on that date, so there it is 19:00 on the 5th, the same day as now,
    // which reads 14:00.
    const TimePoint later = parisAt(24h + 1h);
    EXPECT_EQ(AlertEmailStrings::when(later, now, parisCalendar()), "tomorrow at 01:00");
    EXPECT_EQ(AlertEmailStrings::when(later, now, newYork), "at 19:00");
}

// The sender that the settings name is the one the alert e-mails come from.
TEST(AlertEmailSender, isTheAddressTheMailsComeFrom)
{
    // The test searches for the address inside the sender instead of comparing the two, so a
    // display name around it is allowed.
    EXPECT_NE(AlertEmailPreview::sender.find(Brand::alertSender), std::string_view::npos);
}

class WebhookTexts : public testing::TextTable {};

TEST_P(WebhookTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The refusal status picks the wording: 400 and 402 share one text and differ in the number, 403
// and 410 each have their own, 429 shows no number, and 503 puts the problem on the service's
// side. Service kinds match in exact lower case, and a capitalised one falls back to the generic
// web address. Unlike the e-mail when(), this one looks back: -1min is yesterday at 23:59, and
// -48h + 10h is 3 March at 10:00.
INSTANTIATE_TEST_SUITE_P(
    Webhook, WebhookTexts,
    ::testing::Values(
        TextCase{"refusedBadRequest", en,
                 [] { return Strings::Webhook::failure(WebhookFailure::refused(400)); },
                 "the service refused the message (400); check the address, and its chat_id for "
                 "Telegram"},
        TextCase{"refusedPayment", fr,
                 [] { return Strings::Webhook::failure(WebhookFailure::refused(402)); },
                 "le service a refusé le message (402) ; vérifie l'adresse, et son chat_id pour "
                 "Telegram"},
        TextCase{"noLongerTakes", en,
                 [] { return Strings::Webhook::failure(WebhookFailure::refused(403)); },
                 "the service no longer takes messages at this address (403)"},
        TextCase{"gone", en, [] { return Strings::Webhook::failure(WebhookFailure::refused(410)); },
                 "the service doesn’t know this address any more (410)"},
        TextCase{"slowDown", fr,
                 [] { return Strings::Webhook::failure(WebhookFailure::refused(429)); },
                 "le service a demandé de ralentir"},
        TextCase{"serviceProblem", en,
                 [] { return Strings::Webhook::failure(WebhookFailure::refused(503)); },
                 "the service had a problem on its side (503)"},
        TextCase{"offlineComputer", en,
                 [] {
                     // Failures that never got a status are built from a case alone, so their text
                     // has no number to show.
                     return Strings::Webhook::failure(
                         WebhookFailure::of(WebhookFailure::Case::offline));
                 },
                 "the computer had no internet"},
        TextCase{"unreadableKeepsTheName", fr,
                 [] {
                     // The text names the daily measurement as what failed to read the address, so
                     // the user learns that saving it again here is the remedy.
                     return Strings::Webhook::failure(
                         WebhookFailure::of(WebhookFailure::Case::unreadable));
                 },
                 "la mesure quotidienne de Ranquill n'a pas pu lire l'adresse dans le trousseau "
                 "; enregistre-la de nouveau ici"},
        TextCase{"onlyLowerCaseKinds", en, [] { return owned(Strings::Webhook::service("Slack")); },
                 "Web address"},
        TextCase{"slack", fr, [] { return owned(Strings::Webhook::service("slack")); }, "Slack"},
        TextCase{"jsonIsAWebAddress", fr, [] { return owned(Strings::Webhook::service("json")); },
                 "Adresse web"},
        TextCase{"notSentAddsAFullStop", en,
                 [] { return Strings::Webhook::notSent(Strings::Webhook::noneKept()); },
                 "Not sent: no address is kept in the keyring; paste it again."},
        TextCase{"testSent", fr, [] { return Strings::Webhook::testSent("ntfy"); },
                 "Envoyé : regarde dans ntfy."},
        TextCase{"saveFailedAddsNothing", en,
                 [] { return Strings::Webhook::saveFailed("the keyring is locked"); },
                 "Couldn’t save it: the keyring is locked"},
        TextCase{"lastFailed", fr,
                 [] { return Strings::Webhook::lastFailed("hier à 23:59", "pas de réponse"); },
                 "Le dernier essai a échoué hier à 23:59 : pas de réponse. La prochaine alerte "
                 "réessaie."},
        TextCase{"today", en,
                 [] { return Strings::Webhook::when(parisAt(9h + 5min), kNow, parisCalendar()); },
                 "today at 09:05"},
        TextCase{"yesterdayLastMinute", fr,
                 [] { return Strings::Webhook::when(parisAt(-1min), kNow, parisCalendar()); },
                 "hier à 23:59"},
        TextCase{"twoDaysBack", en,
                 [] { return Strings::Webhook::when(parisAt(-48h + 10h), kNow, parisCalendar()); },
                 "on 3 March at 10:00"},
        TextCase{"acceptedNamesTheHost", en, [] { return Strings::Webhook::accepted("ntfy.sh"); },
                 "Slack or Discord: an incoming webhook’s address. Telegram: your bot’s "
                 "sendMessage address, ending with ?chat_id= and your chat. ntfy: your topic’s "
                 "address on ntfy.sh. Anything else: an https address that takes JSON."},
        TextCase{"notHTTPS", fr,
                 [] { return owned(Strings::Webhook::problem(WebhookAddressProblem::notHTTPS)); },
                 "L'adresse doit commencer par https:// : une alerte dit ce que tu mesures."}),
    testing::textCaseName);

} // namespace
} // namespace tallisk
