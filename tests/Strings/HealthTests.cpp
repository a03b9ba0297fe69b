/*
 * Pins the English and French wording of the app's health messages: failed backups and runs,
 * stopped sources, disk and lock trouble, and the summary of what data is kept. Text cases go
 * through one parameterised fixture fed by three tables, and each row composes its message in a
 * lambda so that a language can be chosen first. Alert details are tested apart, because they
 * depend on an alert's kind and subject and may be absent; there the tests set the language
 * themselves with a scoped object.
 */
#include "Strings/Health.h"

#include "Strings/Today.h"

#include "CatalogueChecks.h"

#include "Support/TextCase.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace Health = Strings::Health;

using testing::en;
using testing::fr;
// A fixed date, so the expected texts don't depend on the day the tests run. It must stay in step
// with each "5 March" and "5 mars" below. The texts leave the year out, so no row checks it.
constexpr Day kHealthMarch5{2026, 3, 5};

// The leading :: matters: from inside tallisk, plain testing is looked up in the enclosing
// namespaces first, whereas ::testing is GoogleTest's own. TestWithParam gives the test body its
// GetParam(), one TextCase for each test.
class HealthTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(HealthTexts, readAsGivenInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Builds a DataKeeping from the values that the summary cases vary. Four of them are plain 64-bit
// integers, so swapping two at a call still compiles and shows up only as a wrong text. For
// example, kept(kHealthMarch5, 1, 80'000'000, 1, 3'100'000) must read "1 kept (80 MB)" and "1 day,
// 3 MB".
DataKeeping kept(std::optional<Day> lastBackup, std::int64_t backups, std::int64_t backupBytes,
                 std::int64_t archiveDays, std::int64_t archiveBytes)
{
    // Members are filled by position, so this list must follow the order in which DataKeeping
    // declares them. The fifth member is left empty here; the archive's size comes after it, not
    // directly after the day count.
    return {lastBackup, backups, backupBytes, archiveDays, std::nullopt, archiveBytes};
}

// megabytes() takes bytes and cuts, not rounds, to whole millions: 999'999 gives "0 MB". Thousands
// are grouped with a comma in English and with U+202F in French, written as an escape since it
// would look like a plain space in the source. noRoomForBackup differs: it takes numbers already
// in megabytes and prints 1200 ungrouped. In the summary, a backup date with a count of 0 still
// gives the full wording, while 0 archive days gives "none yet" even with 9'000'000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Keeping, HealthTexts,
    ::testing::Values(
        TextCase{"backupFailed", en, [] { return Health::backupFailed("the disk is full"); },
                 "Today’s backup of the database couldn’t be made: the disk is full. Ranquill "
                 "tries again at its next run; the backups already made are kept."},
        TextCase{"backupFailedFr", fr, [] { return Health::backupFailed("le disque est plein"); },
                 "La sauvegarde du jour n'a pas pu être faite : le disque est plein. Ranquill "
                 "réessaie à sa prochaine mesure ; les sauvegardes déjà faites sont gardées."},
        TextCase{"archiveNotPruned", en, [] { return Health::archiveNotPruned("why"); },
                 "Old raw answers couldn’t be removed: why. Ranquill tries again at its next run."},
        TextCase{"archiveNotPrunedFr", fr, [] { return Health::archiveNotPruned("why"); },
                 "Les anciennes réponses brutes n'ont pas pu être supprimées : why. Ranquill "
                 "réessaie à sa prochaine mesure."},
        TextCase{"archiveFailedOne", en, [] { return Health::archiveFailed(1, "why"); },
                 "1 raw answer couldn’t be kept today: why. Its rank counts as usual, but it "
                 "can’t be read again after a fix."},
        TextCase{"archiveFailedZero", en, [] { return Health::archiveFailed(0, "why"); },
                 "0 raw answers couldn’t be kept today: why. Their ranks count as usual, but "
                 "they can’t be read again after a fix."},
        TextCase{"archiveFailedOneFr", fr, [] { return Health::archiveFailed(1, "why"); },
                 "1 réponse brute n'a pas pu être gardée aujourd'hui : why. Sa position compte "
                 "normalement, mais elle ne pourra pas être relue après une correction."},
        TextCase{"archiveFailedFr", fr, [] { return Health::archiveFailed(3, "why"); },
                 "3 réponses brutes n'ont pas pu être gardées aujourd'hui : why. Leurs positions "
                 "comptent normalement, mais elles ne pourront pas être relues après une "
                 "correction."},
        TextCase{"noRoomForBackup", en, [] { return Health::noRoomForBackup(1200, 45); },
                 "not enough room on the disk for a copy of the database (1200 MB needed, 45 MB "
                 "left)"},
        TextCase{"noRoomForBackupFr", fr, [] { return Health::noRoomForBackup(1200, 45); },
                 "pas assez de place sur le disque pour une copie de la base de données (1200 Mo "
                 "nécessaires, 45 Mo libres)"},
        TextCase{"megabytesTruncated", en, [] { return Health::megabytes(999'999); }, "0 MB"},
        TextCase{"megabytesGrouped", en, [] { return Health::megabytes(1'234'567'890); },
                 "1,234 MB"},
        TextCase{"megabytesGroupedFr", fr, [] { return Health::megabytes(1'234'567'890); },
                 "1\u202F234 Mo"},
        TextCase{"keepingNothing", en, [] { return Health::keeping({}); },
                 "Backups: none yet · Raw answers: none yet"},
        TextCase{"keepingNothingFr", fr, [] { return Health::keeping({}); },
                 "Sauvegardes : aucune pour l'instant · Réponses brutes : aucune pour l'instant"},
        TextCase{"keepingZeroBackupsAndBytesWithoutDays", en,
                 [] { return Health::keeping(kept(kHealthMarch5, 0, 2'500'000, 0, 9'000'000)); },
                 "Backups: last on 5 March, 0 kept (2 MB) · Raw answers: none yet"},
        TextCase{"keepingOneOfEach", en,
                 [] { return Health::keeping(kept(kHealthMarch5, 1, 80'000'000, 1, 3'100'000)); },
                 "Backups: last on 5 March, 1 kept (80 MB) · Raw answers: 1 day, 3 MB"},
        TextCase{"keepingOneOfEachFr", fr,
                 [] { return Health::keeping(kept(kHealthMarch5, 1, 80'000'000, 1, 3'100'000)); },
                 "Sauvegardes : la dernière le 5 mars, 1 gardée (80 Mo) · Réponses brutes : 1 "
                 "jour, 3 Mo"},
        TextCase{
            "keepingSeveralFr", fr,
            [] { return Health::keeping(kept(kHealthMarch5, 3, 1'234'000'000, 12, 40'000'000)); },
            "Sauvegardes : la dernière le 5 mars, 3 gardées (1\u202F234 Mo) · Réponses "
            "brutes : 12 jours, 40 Mo"}),
    testing::textCaseName);

// In notMeasuredYet and measuresFailedRun, 1 takes the singular and 0 the plural, in both
// languages. The agreement reaches verbs and pronouns, "tries it again" against "tries them
// again", so swapping the noun alone would not do. phaseFailed picks a whole sentence by phase and
// inserts the reason, which is passed without a full stop because the sentence adds its own.
// measuresFailedPartlyRun takes the total first, then the part that failed on this computer: 5, of
// which 2. In lockFailed, codes 1 and 13 share one meaning, while 35 has no wording of its own and
// is printed.
INSTANTIATE_TEST_SUITE_P(
    Run, HealthTexts,
    ::testing::Values(
        TextCase{"failureNote", en, [] { return Health::failureNote("no connection"); },
                 "Measuring failed: no connection. Ranquill tries again within 2 hours."},
        TextCase{"failureNoteFr", fr, [] { return Health::failureNote("pas de connexion"); },
                 "La mesure a échoué : pas de connexion. Ranquill réessaie d'ici 2 heures."},
        TextCase{"notMeasuredYetOne", en, [] { return Health::notMeasuredYet(1); },
                 "1 keyword couldn’t be measured yet today: Ranquill tries it again at its next "
                 "launch."},
        TextCase{"notMeasuredYetZeroFr", fr, [] { return Health::notMeasuredYet(0); },
                 "0 mots n'ont pas encore pu être mesurés aujourd'hui : Ranquill les réessaie à "
                 "son prochain lancement."},
        TextCase{"notMeasuredYetOneFr", fr, [] { return Health::notMeasuredYet(1); },
                 "1 mot n'a pas encore pu être mesuré aujourd'hui : Ranquill le réessaie à son "
                 "prochain lancement."},
        TextCase{"notMeasuredYet", en, [] { return Health::notMeasuredYet(4); },
                 "4 keywords couldn’t be measured yet today: Ranquill tries them again at its "
                 "next launch."},
        TextCase{"closingFailed", en, [] { return Health::phaseFailed(RunPhase::closing, "w"); },
                 "The results of past days couldn’t be written: w. Today’s measuring goes on; "
                 "Ranquill tries again at its next run."},
        TextCase{"closingFailedFr", fr, [] { return Health::phaseFailed(RunPhase::closing, "w"); },
                 "Les résultats des jours passés n'ont pas pu être écrits : w. La mesure du jour "
                 "continue ; Ranquill réessaie à sa prochaine mesure."},
        TextCase{"listingsFailed", en, [] { return Health::phaseFailed(RunPhase::listings, "w"); },
                 "Listings couldn’t be read today: w. Ranks are measured as usual."},
        TextCase{"listingsFailedFr", fr,
                 [] { return Health::phaseFailed(RunPhase::listings, "w"); },
                 "Les fiches n'ont pas pu être lues aujourd'hui : w. Les positions sont mesurées "
                 "normalement."},
        TextCase{"checksFailed", en, [] { return Health::phaseFailed(RunPhase::checks, "w"); },
                 "Today’s checks couldn’t run: w. Ranks are measured but unchecked until the next "
                 "run."},
        TextCase{"checksFailedFr", fr, [] { return Health::phaseFailed(RunPhase::checks, "w"); },
                 "Les contrôles du jour n'ont pas pu tourner : w. Les positions sont mesurées "
                 "mais pas contrôlées jusqu'à la prochaine mesure."},
        TextCase{"namesFailed", en, [] { return Health::phaseFailed(RunPhase::names, "w"); },
                 "The names in today’s top 10 couldn’t be saved: w."},
        TextCase{"namesFailedFr", fr, [] { return Health::phaseFailed(RunPhase::names, "w"); },
                 "Les noms du top 10 du jour n'ont pas pu être enregistrés : w."},
        TextCase{"measuresFailedRunOne", en,
                 [] { return Health::measuresFailedRun(1, kHealthMarch5, "the disk is full"); },
                 "1 measurement failed on 5 March: measuring failed on this computer (the disk "
                 "is full)."},
        TextCase{"measuresFailedRunFr", fr,
                 [] { return Health::measuresFailedRun(4, kHealthMarch5, "w"); },
                 "4 mesures ont échoué le 5 mars : la mesure a échoué sur cet ordinateur (w)."},
        TextCase{"measuresFailedRunOneFr", fr,
                 [] { return Health::measuresFailedRun(1, kHealthMarch5, "w"); },
                 "1 mesure a échoué le 5 mars : la mesure a échoué sur cet ordinateur (w)."},
        TextCase{"measuresFailedRunZero", en,
                 [] { return Health::measuresFailedRun(0, kHealthMarch5, "w"); },
                 "0 measurements failed on 5 March: measuring failed on this computer (w)."},
        TextCase{"measuresFailedPartlyRun", en,
                 [] { return Health::measuresFailedPartlyRun(5, 2, kHealthMarch5, "w"); },
                 "5 measurements failed on 5 March; 2 of them because measuring failed on this "
                 "computer (w)."},
        TextCase{"measuresFailedPartlyRunFr", fr,
                 [] { return Health::measuresFailedPartlyRun(5, 2, kHealthMarch5, "w"); },
                 "5 mesures ont échoué le 5 mars, dont 2 parce que la mesure a échoué sur cet "
                 "ordinateur (w)."},
        TextCase{"appStoreListingsFailing", en,
                 [] { return Health::sourceFailing(SideSource::listingsAppStore, 3); },
                 "The App Store’s listings haven’t been read for 3 days: changes to listings go "
                 "unseen; ranks are measured as usual."},
        TextCase{"appStoreListingsFailingFr", fr,
                 [] { return Health::sourceFailing(SideSource::listingsAppStore, 3); },
                 "Les fiches de l'App Store ne sont plus lues depuis 3 jours : leurs changements "
                 "passent inaperçus, les positions sont mesurées normalement."},
        TextCase{"googlePlayListingsFailing", en,
                 [] { return Health::sourceFailing(SideSource::listingsGooglePlay, 1); },
                 "Google Play’s listings haven’t been read for 1 days: changes to listings go "
                 "unseen; ranks are measured as usual."},
        TextCase{"googlePlayListingsFailingFr", fr,
                 [] { return Health::sourceFailing(SideSource::listingsGooglePlay, 4); },
                 "Les fiches de Google Play ne sont plus lues depuis 4 jours : leurs changements "
                 "passent inaperçus, les positions sont mesurées normalement."},
        TextCase{"crossCheckFailing", en,
                 [] { return Health::sourceFailing(SideSource::crossCheck, 2); },
                 "Apple’s website search hasn’t answered for 2 days: the App Store’s ranks aren’t "
                 "cross-checked; they are measured as usual."},
        TextCase{"crossCheckFailingFr", fr,
                 [] { return Health::sourceFailing(SideSource::crossCheck, 2); },
                 "La recherche du site d'Apple ne répond plus depuis 2 jours : les positions de "
                 "l'App Store ne sont pas recoupées, elles sont mesurées normalement."},
        TextCase{"sealRunFailed", en, [] { return Health::sealRunFailed("the disk is full"); },
                 "Measuring failed · the disk is full · tried again at the next run"},
        TextCase{"sealRunFailedFr", fr, [] { return Health::sealRunFailed("w"); },
                 "Mesure en échec · w · nouvel essai à la prochaine mesure"},
        TextCase{"diskAlmostFull", en, [] { return Health::diskAlmostFull(87); },
                 "only 87 MB left on the disk"},
        TextCase{"diskAlmostFullFr", fr, [] { return Health::diskAlmostFull(87); },
                 "il ne reste que 87 Mo sur le disque"},
        TextCase{"lockNotPermitted", en, [] { return Health::lockFailed(1); },
                 "Ranquill isn’t allowed to write in its data folder"},
        TextCase{"lockAccessDeniedFr", fr, [] { return Health::lockFailed(13); },
                 "Ranquill n'a pas le droit d'écrire dans son dossier de données"},
        TextCase{"lockFolderMissing", en, [] { return Health::lockFailed(2); },
                 "Ranquill’s data folder is missing"},
        TextCase{"lockFolderMissingFr", fr, [] { return Health::lockFailed(2); },
                 "le dossier de données de Ranquill est introuvable"},
        TextCase{"lockDiskFull", en, [] { return Health::lockFailed(28); }, "the disk is full"},
        TextCase{"lockReadOnlyFr", fr, [] { return Health::lockFailed(30); },
                 "le disque est en lecture seule"},
        TextCase{"lockOtherCode", en, [] { return Health::lockFailed(35); },
                 "Ranquill couldn’t lock its data folder (error 35)"},
        TextCase{"lockOtherCodeFr", fr, [] { return Health::lockFailed(35); },
                 "Ranquill n'a pas pu verrouiller son dossier de données (erreur 35)"}),
    testing::textCaseName);

// The flag of crossCheckStopped chooses the reason: true for a refusal, false for an answer that
// can't be read. Its result is converted explicitly so that the row gets a std::string.
// suggestionsStopped names the shop, not the device: iPad and mac both read as the App Store,
// while googlePlay has its own name. listingRefused puts its argument at the start of the
// sentence, so the caller passes it with its article and capital, as in "The App Store page".
// moreLikeIt agrees to the last word: 1 ends in "see it", 0 in "see them".
INSTANTIATE_TEST_SUITE_P(
    HostAlerts, HealthTexts,
    ::testing::Values(
        TextCase{"crossCheckRefused", en,
                 [] { return std::string(Health::crossCheckStopped(true)); },
                 "Apple’s website search is refusing Ranquill: the App Store’s ranks aren’t "
                 "cross-checked today; measuring goes on."},
        TextCase{"crossCheckRefusedFr", fr,
                 [] { return std::string(Health::crossCheckStopped(true)); },
                 "La recherche du site d'Apple refuse Ranquill : les positions de l'App Store ne "
                 "sont pas recoupées aujourd'hui, les mesures continuent."},
        TextCase{"crossCheckUnreadable", en,
                 [] { return std::string(Health::crossCheckStopped(false)); },
                 "Apple’s website search can no longer be read: the App Store’s ranks aren’t "
                 "cross-checked today; measuring goes on."},
        TextCase{"crossCheckUnreadableFr", fr,
                 [] { return std::string(Health::crossCheckStopped(false)); },
                 "La recherche du site d'Apple ne se lit plus : les positions de l'App Store ne "
                 "sont pas recoupées aujourd'hui, les mesures continuent."},
        TextCase{"suggestionsStoppedOnIPad", en,
                 [] { return Health::suggestionsStopped(Store::iPad); },
                 "The App Store’s suggestions stopped answering for today: they wait until "
                 "tomorrow; measuring goes on."},
        TextCase{"suggestionsStoppedOnMacFr", fr,
                 [] { return Health::suggestionsStopped(Store::mac); },
                 "Les suggestions de l'App Store ne répondent plus pour aujourd'hui : elles "
                 "attendent demain, les mesures continuent."},
        TextCase{"suggestionsStoppedOnGooglePlay", en,
                 [] { return Health::suggestionsStopped(Store::googlePlay); },
                 "Google Play’s suggestions stopped answering for today: they wait until "
                 "tomorrow; measuring goes on."},
        TextCase{"suggestionsStoppedOnGooglePlayFr", fr,
                 [] { return Health::suggestionsStopped(Store::googlePlay); },
                 "Les suggestions de Google Play ne répondent plus pour aujourd'hui : elles "
                 "attendent demain, les mesures continuent."},
        TextCase{"iconsStoppedOnAppStore", en, [] { return Health::iconsStopped(Store::appStore); },
                 "The App Store’s icons can’t be downloaded today: they wait until tomorrow; "
                 "measuring goes on."},
        TextCase{"iconsStoppedOnAppStoreFr", fr,
                 [] { return Health::iconsStopped(Store::appStore); },
                 "Les icônes de l'App Store ne se téléchargent plus aujourd'hui : elles attendent "
                 "demain, les mesures continuent."},
        TextCase{"iconsStoppedOnGooglePlay", en,
                 [] { return Health::iconsStopped(Store::googlePlay); },
                 "Google Play’s icons can’t be downloaded today: they wait until tomorrow; "
                 "measuring goes on."},
        TextCase{"iconsStoppedOnGooglePlayFr", fr,
                 [] { return Health::iconsStopped(Store::googlePlay); },
                 "Les icônes de Google Play ne se téléchargent plus aujourd'hui : elles attendent "
                 "demain, les mesures continuent."},
        TextCase{"listingRefused", en, [] { return Health::listingRefused("The App Store page"); },
                 "The App Store page is refusing listing reads: listings are not read again "
                 "today; measuring goes on."},
        TextCase{"listingRefusedFr", fr, [] { return Health::listingRefused("L'API iTunes"); },
                 "L'API iTunes refuse la lecture des fiches : elles ne sont plus relues "
                 "aujourd'hui, les mesures continuent."},
        TextCase{"moreLikeItOne", en, [] { return Health::moreLikeIt(1); },
                 "And 1 more like it: open Ranquill to see it."},
        TextCase{"moreLikeItZero", en, [] { return Health::moreLikeIt(0); },
                 "And 0 more like it: open Ranquill to see them."},
        TextCase{"moreLikeItOneFr", fr, [] { return Health::moreLikeIt(1); },
                 "Et 1 autre du même genre : ouvre Ranquill pour la voir."},
        TextCase{"moreLikeItFr", fr, [] { return Health::moreLikeIt(3); },
                 "Et 3 autres du même genre : ouvre Ranquill pour les voir."}),
    testing::textCaseName);

// One row of the alert detail table: an alert's kind and subject go in, and a detail text or its
// absence comes out. Unlike TextCase it carries no language, because the test that reads it fixes
// English.
struct DetailCase {
    // Becomes part of the test's name, so it must be unique within the table and made of letters,
    // digits or underscores, as GoogleTest requires. The pointer doesn't own its text; the rows
    // pass string literals, which live as long as the program.
    const char* name;
    AlertKind kind;
    // For hostBlocked the kind alone isn't enough, and this decides between three outcomes: the
    // listing text, the cross-check text or no detail.
    std::string subject;
    // An empty optional means that the alert must have no detail at all, which is not the same as
    // a detail with empty text.
    std::optional<std::string> expected; // in English
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as DetailCase. Without it, a failing row would be printed by GoogleTest's generic fallback
// instead of by its short name.
void PrintTo(const DetailCase& detailCase, std::ostream* os)
{
    *os << detailCase.name;
}

class AlertDetail : public ::testing::TestWithParam<DetailCase> {};

TEST_P(AlertDetail, explainsOnlyTheKindsThatHaveADetail)
{
    // Has to be a named object declared before the call: a temporary would be destroyed at the end
    // of its own statement, before alertDetail composes its text.
    const Strings::ScopedLanguage english(en);
    // Only the kind and the subject are set below. The other members keep their defaults, so the
    // detail is checked as a result of those two.
    Alert alert;
    alert.kind = GetParam().kind;
    alert.subject = GetParam().subject;
    const auto detail = Health::alertDetail(alert);
    // Both sides are brought to one type, an optional that owns its string, so texts are compared
    // by content and a missing detail stays distinct from an empty one. Dereferencing an empty
    // optional is undefined, hence the check before *detail.
    EXPECT_EQ(detail ? std::optional<std::string>(*detail) : std::nullopt, GetParam().expected);
}

// The hostBlocked rows show the subject steering the result: "play.google.com/listing" gives the
// listing text, "apps.apple.com" the cross-check text, and "play.google.com" alone nothing. Under
// bigMove "apps.apple.com" gives nothing either, so a known subject doesn't create a detail
// without a fitting kind. The listing rows take the English member of the shared text, so
// rewording it needs no change here; the other rows spell their sentence out and must be edited
// with it. The closing lambda builds test names from DetailCase, since these rows aren't TextCase
// values.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertDetail,
    ::testing::Values(
        DetailCase{"listingFormat", AlertKind::formatChanged, "apps.apple.com/listing",
                   std::string(Strings::Today::listingReadWaits.en)},
        DetailCase{"listingBlocked", AlertKind::hostBlocked, "play.google.com/listing",
                   std::string(Strings::Today::listingReadWaits.en)},
        DetailCase{"crossCheckBlocked", AlertKind::hostBlocked, "apps.apple.com",
                   "Ranks are measured as usual, without the cross-check, until tomorrow."},
        DetailCase{"otherHost", AlertKind::hostBlocked, "play.google.com", std::nullopt},
        DetailCase{"measuringFailed", AlertKind::measuringFailed, "",
                   "The day’s ranks are still measured; this part is tried again at the next "
                   "run."},
        DetailCase{"sourceFailing", AlertKind::sourceFailing, "crossCheck",
                   "Ranks are measured as usual; this source is tried again at every run."},
        DetailCase{"sourceStopped", AlertKind::sourceStopped, "",
                   "Ranks are measured as usual; this source is tried again tomorrow."},
        DetailCase{"dataNotKept", AlertKind::dataNotKept, "backup",
                   "The measurements themselves are kept as usual."},
        DetailCase{"bigMove", AlertKind::bigMove, "apps.apple.com", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One alert is reused and only its kind changes between checks, so each call must come after the
// assignment it tests. EXPECT_EQ doesn't end the test when it fails, so one wrong wording doesn't
// hide the ones after it.
TEST(AlertDetailInFrench, speaksTheLanguageInForce)
{
    const Strings::ScopedLanguage french(fr);
    Alert alert;
    alert.kind = AlertKind::formatChanged;
    // Stays set for the later kinds as well. With formatChanged it selects the cross-check text,
    // not the listing one; the English table reaches that same message through hostBlocked, so
    // between them the two tests cover both kinds.
    alert.subject = "apps.apple.com";
    // The optional is compared directly with a literal. An empty optional is unequal to any value,
    // so a missing detail fails the check without being dereferenced.
    EXPECT_EQ(Health::alertDetail(alert),
              "Les positions sont mesurées normalement, sans le recoupement, jusqu'à demain.");
    alert.kind = AlertKind::measuringFailed;
    EXPECT_EQ(Health::alertDetail(alert),
              "Les positions du jour sont quand même mesurées ; cette partie est réessayée à la "
              "prochaine mesure.");
    // sourceFailing and sourceStopped share their first half and differ in when the source is
    // tried again: at each run for the first, the next day for the second. Mixing them up would
    // fail both this check and the next.
    alert.kind = AlertKind::sourceFailing;
    EXPECT_EQ(Health::alertDetail(alert),
              "Les positions sont mesurées normalement ; cette source est réessayée à chaque "
              "mesure.");
    alert.kind = AlertKind::sourceStopped;
    EXPECT_EQ(Health::alertDetail(alert),
              "Les positions sont mesurées normalement ; cette source est réessayée demain.");
    // The English row for this kind uses the subject "backup"; here the App Store host is still
    // set, and the same general sentence is expected in French.
    alert.kind = AlertKind::dataNotKept;
    EXPECT_EQ(Health::alertDetail(alert), "Les mesures elles-mêmes sont gardées normalement.");
}

} // namespace
} // namespace tallisk
