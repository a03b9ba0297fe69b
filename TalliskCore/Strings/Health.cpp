/*
 * Builds the English and French sentences that tell a user how the daily measuring and its data
 * keeping went. Constants in the unnamed namespace hold the wording as patterns with named gaps in
 * braces; the functions below choose a pattern by count, phase, store, source or alert kind, and
 * fill puts the values in. Results nest: a fragment such as the one from lockFailed can serve as
 * the why of a longer sentence, and keeping joins two finished halves. A gap's name must match the
 * key its function passes, in both languages, so a renamed gap has to change in the pattern and in
 * the function together.
 */
#include "Strings/Health.h"

#include "Strings/Errors.h"
#include "Strings/TextHelpers.h"
#include "Strings/Today.h"

#include <cerrno>

namespace tallisk::Strings::Health {

namespace {

// The pattern brings the colon before {why} and the full stop after it. A reason that ended with
// its own full stop would show two.
constexpr Text kBackupFailed{
    "Today’s backup of the database couldn’t be made: {why}. Ranquill tries again at its next "
    "run; the backups already made are kept.",
    "La sauvegarde du jour n'a pas pu être faite : {why}. Ranquill réessaie à sa prochaine "
    "mesure ; les sauvegardes déjà faites sont gardées."};
constexpr Text kArchiveNotPruned{
    "Old raw answers couldn’t be removed: {why}. Ranquill tries again at its next run.",
    "Les anciennes réponses brutes n'ont pas pu être supprimées : {why}. Ranquill réessaie à sa "
    "prochaine mesure."};
// The singular form writes its 1 out and has no {count} gap, although archiveFailed passes the
// value for either form. Both forms need {why}.
constexpr Counted kArchiveFailed{
    {"1 raw answer couldn’t be kept today: {why}. Its rank counts as usual, but it can’t be read "
     "again after a fix.",
     "1 réponse brute n'a pas pu être gardée aujourd'hui : {why}. Sa position compte normalement, "
     "mais elle ne pourra pas être relue après une correction."},
    {"{count} raw answers couldn’t be kept today: {why}. Their ranks count as usual, but they "
     "can’t be read again after a fix.",
     "{count} réponses brutes n'ont pas pu être gardées aujourd'hui : {why}. Leurs positions "
     "comptent normalement, mais elles ne pourront pas être relues après une correction."}};
constexpr Text kNoRoomForBackup{
    "not enough room on the disk for a copy of the database ({neededMB} MB needed, "
    "{availableMB} MB left)",
    "pas assez de place sur le disque pour une copie de la base de données ({neededMB} Mo "
    "nécessaires, {availableMB} Mo libres)"};
constexpr Text kMegabytes{"{n} MB", "{n} Mo"};

// The two parts of `keeping`.
constexpr Text kKeeping{"{backups} · {rawAnswers}", "{backups} · {rawAnswers}"};
// Stands in for the whole backups half, label included, because kBackups can't be filled without a
// date.
constexpr Text kNoBackup{"Backups: none yet", "Sauvegardes : aucune pour l'instant"};
// The form follows the number of backups kept, while {date} is the day of the latest one. Only the
// plural has a {backups} gap.
constexpr Counted kBackups{{"Backups: last on {date}, 1 kept ({size})",
                            "Sauvegardes : la dernière le {date}, 1 gardée ({size})"},
                           {"Backups: last on {date}, {backups} kept ({size})",
                            "Sauvegardes : la dernière le {date}, {backups} gardées ({size})"}};
constexpr Text kNoRawAnswers{"Raw answers: none yet", "Réponses brutes : aucune pour l'instant"};
constexpr Counted kRawAnswers{
    {"Raw answers: 1 day, {size}", "Réponses brutes : 1 jour, {size}"},
    {"Raw answers: {days} days, {size}", "Réponses brutes : {days} jours, {size}"}};

constexpr Text kFailureNote{"Measuring failed: {why}. Ranquill tries again within 2 hours.",
                            "La mesure a échoué : {why}. Ranquill réessaie d'ici 2 heures."};
constexpr Counted kNotMeasuredYet{
    {"1 keyword couldn’t be measured yet today: Ranquill tries it again at its next launch.",
     "1 mot n'a pas encore pu être mesuré aujourd'hui : Ranquill le réessaie à son prochain "
     "lancement."},
    {"{count} keywords couldn’t be measured yet today: Ranquill tries them again at its next "
     "launch.",
     "{count} mots n'ont pas encore pu être mesurés aujourd'hui : Ranquill les réessaie à son "
     "prochain lancement."}};

// Adjacent literals join with nothing between them, so each break must keep its space in one of
// the two pieces. Here the space that French puts before a semicolon closes the piece above it.
constexpr Text kClosingFailed{
    "The results of past days couldn’t be written: {why}. Today’s measuring goes on; Ranquill "
    "tries again at its next run.",
    "Les résultats des jours passés n'ont pas pu être écrits : {why}. La mesure du jour continue "
    "; Ranquill réessaie à sa prochaine mesure."};
constexpr Text kListingsFailed{
    "Listings couldn’t be read today: {why}. Ranks are measured as usual.",
    "Les fiches n'ont pas pu être lues aujourd'hui : {why}. Les positions sont mesurées "
    "normalement."};
constexpr Text kChecksFailed{
    "Today’s checks couldn’t run: {why}. Ranks are measured but unchecked until the next run.",
    "Les contrôles du jour n'ont pas pu tourner : {why}. Les positions sont mesurées mais pas "
    "contrôlées jusqu'à la prochaine mesure."};
constexpr Text kNamesFailed{"The names in today’s top 10 couldn’t be saved: {why}.",
                            "Les noms du top 10 du jour n'ont pas pu être enregistrés : {why}."};

constexpr Counted kMeasuresFailedRun{
    {"1 measurement failed on {date}: measuring failed on this computer ({why}).",
     "1 mesure a échoué le {date} : la mesure a échoué sur cet ordinateur ({why})."},
    {"{count} measurements failed on {date}: measuring failed on this computer ({why}).",
     "{count} mesures ont échoué le {date} : la mesure a échoué sur cet ordinateur ({why})."}};
// For a day whose failures have mixed causes: {count} is the total and {ofThem} the share due to
// this computer. The wording suits 0 < ofThem < count, which already means at least two failures,
// so there is no singular form. When this computer explains them all, kMeasuresFailedRun is the
// sentence that fits.
constexpr Text kMeasuresFailedPartlyRun{
    "{count} measurements failed on {date}; {ofThem} of them because measuring failed on this "
    "computer ({why}).",
    "{count} mesures ont échoué le {date}, dont {ofThem} parce que la mesure a échoué sur cet "
    "ordinateur ({why})."};

// These three sentences are for a source that has been silent for {days} days. Stops that concern
// the current day have their own texts further down.
constexpr Text kAppStoreListingsFailing{
    "The App Store’s listings haven’t been read for {days} days: changes to listings go unseen; "
    "ranks are measured as usual.",
    "Les fiches de l'App Store ne sont plus lues depuis {days} jours : leurs changements passent "
    "inaperçus, les positions sont mesurées normalement."};
constexpr Text kGooglePlayListingsFailing{
    "Google Play’s listings haven’t been read for {days} days: changes to listings go unseen; "
    "ranks are measured as usual.",
    "Les fiches de Google Play ne sont plus lues depuis {days} jours : leurs changements passent "
    "inaperçus, les positions sont mesurées normalement."};
constexpr Text kCrossCheckFailing{
    "Apple’s website search hasn’t answered for {days} days: the App Store’s ranks aren’t "
    "cross-checked; they are measured as usual.",
    "La recherche du site d'Apple ne répond plus depuis {days} jours : les positions de l'App "
    "Store ne sont pas recoupées, elles sont mesurées normalement."};

// A line of short parts set apart by dots, not a sentence: it has no final full stop, and {why}
// stands between two dots instead of after a colon.
constexpr Text kSealRunFailed{"Measuring failed · {why} · tried again at the next run",
                              "Mesure en échec · {why} · nouvel essai à la prochaine mesure"};
// Capitalised because it opens the line that kPastAlert builds.
constexpr Text kYesterday{"Yesterday", "Hier"};
constexpr Text kPastAlert{"{day} · {message}", "{day} · {message}"};
// Written to follow a colon: lower case at the start and no full stop at the end, in both
// languages.
constexpr Text kDiskAlmostFull{"only {megabytes} MB left on the disk",
                               "il ne reste que {megabytes} Mo sur le disque"};

// The run lock's error by errno; full and read-only disks read as the error sentences do.
constexpr Text kLockNotAllowed{"Ranquill isn’t allowed to write in its data folder",
                               "Ranquill n'a pas le droit d'écrire dans son dossier de données"};
constexpr Text kLockFolderMissing{"Ranquill’s data folder is missing",
                                  "le dossier de données de Ranquill est introuvable"};
// {code} is the system's raw error number, kept in the text so that an error without a sentence of
// its own can still be looked up.
constexpr Text kLockFailed{
    "Ranquill couldn’t lock its data folder (error {code})",
    "Ranquill n'a pas pu verrouiller son dossier de données (erreur {code})"};

constexpr Text kCrossCheckRefused{
    "Apple’s website search is refusing Ranquill: the App Store’s ranks aren’t cross-checked "
    "today; measuring goes on.",
    "La recherche du site d'Apple refuse Ranquill : les positions de l'App Store ne sont pas "
    "recoupées aujourd'hui, les mesures continuent."};
constexpr Text kCrossCheckUnreadable{
    "Apple’s website search can no longer be read: the App Store’s ranks aren’t cross-checked "
    "today; measuring goes on.",
    "La recherche du site d'Apple ne se lit plus : les positions de l'App Store ne sont pas "
    "recoupées aujourd'hui, les mesures continuent."};
// {subject} opens the sentence, so its texts start with a capital. The verbs are plural, and the
// French goes on with “elles”, so a subject must be feminine plural in French, as “Les
// suggestions” is.
constexpr Text kSuggestionsStopped{
    "{subject} stopped answering for today: they wait until tomorrow; measuring goes on.",
    "{subject} ne répondent plus pour aujourd'hui : elles attendent demain, les mesures "
    "continuent."};
constexpr Text kGooglePlaySuggestions{"Google Play’s suggestions",
                                      "Les suggestions de Google Play"};
constexpr Text kAppStoreSuggestions{"The App Store’s suggestions",
                                    "Les suggestions de l'App Store"};
// The same agreement holds here: “Les icônes” is feminine plural, which “se téléchargent” and
// “elles” rely on.
constexpr Text kIconsStopped{
    "{subject} can’t be downloaded today: they wait until tomorrow; measuring goes on.",
    "{subject} ne se téléchargent plus aujourd'hui : elles attendent demain, les mesures "
    "continuent."};
constexpr Text kGooglePlayIcons{"Google Play’s icons", "Les icônes de Google Play"};
constexpr Text kAppStoreIcons{"The App Store’s icons", "Les icônes de l'App Store"};
// Unlike the two patterns above, this one takes a singular name for {source} (“is refusing”,
// “refuse”). The French “elles” refers to the listings, not to the source.
constexpr Text kListingRefused{
    "{source} is refusing listing reads: listings are not read again today; measuring goes on.",
    "{source} refuse la lecture des fiches : elles ne sont plus relues aujourd'hui, les mesures "
    "continuent."};

constexpr Counted kMoreLikeIt{{"And 1 more like it: open Ranquill to see it.",
                               "Et 1 autre du même genre : ouvre Ranquill pour la voir."},
                              {"And {count} more like it: open Ranquill to see them.",
                               "Et {count} autres du même genre : ouvre Ranquill pour les voir."}};

// Alert details.
constexpr Text kWithoutCrossCheck{
    "Ranks are measured as usual, without the cross-check, until tomorrow.",
    "Les positions sont mesurées normalement, sans le recoupement, jusqu'à demain."};
// Goes under an alert of kind measuringFailed. It speaks of one part of the run failing while the
// ranks are still measured.
constexpr Text kPartTriedAgain{
    "The day’s ranks are still measured; this part is tried again at the next run.",
    "Les positions du jour sont quand même mesurées ; cette partie est réessayée à la prochaine "
    "mesure."};
// This detail and the next differ in when the retry comes: at every run for a source failing over
// days, the next day for one that stopped. Swapping them in alertDetail would promise the wrong
// moment.
constexpr Text kSourceTriedEveryRun{
    "Ranks are measured as usual; this source is tried again at every run.",
    "Les positions sont mesurées normalement ; cette source est réessayée à chaque mesure."};
constexpr Text kSourceTriedTomorrow{
    "Ranks are measured as usual; this source is tried again tomorrow.",
    "Les positions sont mesurées normalement ; cette source est réessayée demain."};
constexpr Text kMeasurementsKept{"The measurements themselves are kept as usual.",
                                 "Les mesures elles-mêmes sont gardées normalement."};

// The host key under which listing reads raise their alerts ends so.
constexpr std::string_view kListingSuffix = "/listing";

// Shared by the sentences whose single gap is {why}. Patterns with a count or a date call fill
// themselves, since a gap left out of the list here would get no value.
std::string withWhy(const Text& pattern, std::string_view why)
{
    return fill(pattern(), {{"why", why}});
}

} // namespace

std::string backupFailed(std::string_view why)
{
    return withWhy(kBackupFailed, why);
}

std::string archiveNotPruned(std::string_view why)
{
    return withWhy(kArchiveNotPruned, why);
}

std::string archiveFailed(std::int64_t count, std::string_view why)
{
    return fill(kArchiveFailed.form(count)(), {{"count", digits(count)}, {"why", why}});
}

// Gives a reason that backupFailed can take as its why. With 500 and 120 the English reads “not
// enough room on the disk for a copy of the database (500 MB needed, 120 MB left)”. Both numbers
// are already in megabytes and are not converted here.
std::string noRoomForBackup(std::int64_t neededMB, std::int64_t availableMB)
{
    return fill(kNoRoomForBackup(),
                {{"neededMB", digits(neededMB)}, {"availableMB", digits(availableMB)}});
}

// Works out each half on its own, so one can say “none yet” while the other has figures. With no
// backup and 3 days of raw answers taking 12,345,678 bytes, the English is “Backups: none yet ·
// Raw answers: 3 days, 12 MB”.
std::string keeping(const DataKeeping& kept)
{
    // The optional date decides, not the backup count: lastBackup is dereferenced only in the
    // branch where it holds a day.
    const std::string backups = kept.lastBackup ? fill(kBackups.form(kept.backups)(),
                                                       {{"date", dayName(*kept.lastBackup)},
                                                        {"backups", digits(kept.backups)},
                                                        {"size", megabytes(kept.backupBytes)}})
                                                : std::string(kNoBackup());
    // Zero days, or a negative count, gives the “none yet” text, and archiveBytes is then not
    // looked at.
    const std::string rawAnswers =
        kept.archiveDays >= 1
            ? fill(kRawAnswers.form(kept.archiveDays)(),
                   {{"days", digits(kept.archiveDays)}, {"size", megabytes(kept.archiveBytes)}})
            : std::string(kNoRawAnswers());
    return fill(kKeeping(), {{"backups", backups}, {"rawAnswers", rawAnswers}});
}

// Integer division drops the remainder: 1,999,999 bytes shows as 1 MB, and anything from 0 to
// 999,999 bytes as 0 MB.
std::string megabytes(std::int64_t bytes)
{
    return fill(kMegabytes(), {{"n", grouped(bytes / 1'000'000)}});
}

std::string failureNote(std::string_view why)
{
    return withWhy(kFailureNote, why);
}

std::string notMeasuredYet(std::int64_t count)
{
    return fill(kNotMeasuredYet.form(count)(), {{"count", digits(count)}});
}

// Turns the part of the run that failed into its own sentence, as each says what still works and
// what has to wait. All four patterns take the same why.
std::string phaseFailed(RunPhase phase, std::string_view why)
{
    // The switch has no default, which lets a compiler warn when a new phase lacks a case. The
    // return after it serves a value outside the listed ones, so the function yields a sentence on
    // every path.
    switch (phase) {
    case RunPhase::closing:
        return withWhy(kClosingFailed, why);
    case RunPhase::listings:
        return withWhy(kListingsFailed, why);
    case RunPhase::checks:
        return withWhy(kChecksFailed, why);
    case RunPhase::names:
        return withWhy(kNamesFailed, why);
    }
    return withWhy(kClosingFailed, why);
}

// Three gaps get values here: the number of failures, the day they belong to and the reason. A
// count of 1 picks the singular sentence, which needs just the day and the reason.
std::string measuresFailedRun(std::int64_t count, const Day& day, std::string_view why)
{
    return fill(kMeasuresFailedRun.form(count)(),
                {{"count", digits(count)}, {"date", dayName(day)}, {"why", why}});
}

std::string measuresFailedPartlyRun(std::int64_t count, std::int64_t ofThem, const Day& day,
                                    std::string_view why)
{
    return fill(kMeasuresFailedPartlyRun(), {{"count", digits(count)},
                                             {"date", dayName(day)},
                                             {"ofThem", digits(ofThem)},
                                             {"why", why}});
}

// Chooses one of three patterns that share the {days} gap, then fills it once at the end.
std::string sourceFailing(SideSource source, std::int64_t days)
{
    // A pointer, because a reference couldn't be pointed at another pattern in the switch.
    // Starting on a real pattern keeps the dereference below valid even for a value that no case
    // lists.
    const Text* pattern = &kCrossCheckFailing;
    switch (source) {
    case SideSource::listingsAppStore:
        pattern = &kAppStoreListingsFailing;
        break;
    case SideSource::listingsGooglePlay:
        pattern = &kGooglePlayListingsFailing;
        break;
    case SideSource::crossCheck:
        pattern = &kCrossCheckFailing;
        break;
    }
    return fill((*pattern)(), {{"days", digits(days)}});
}

std::string sealRunFailed(std::string_view why)
{
    return withWhy(kSealRunFailed, why);
}

// Puts a day in front of a finished alert message, which is passed on word for word. If today is 6
// March, an alert of 5 March starts with “Yesterday” and one of 4 March with “4 March”.
std::string pastAlert(std::string_view message, const Day& day, const Day& today)
{
    // Only the day just before today gets the word; any other day is written as day and month. The
    // year is left out, so alerts a year apart would carry the same date.
    const std::string when =
        day == today.adding(-1) ? std::string(kYesterday()) : format(day, "d MMMM");
    return fill(kPastAlert(), {{"day", when}, {"message", message}});
}

// The parameter hides the function megabytes in this body. The value is already in megabytes, and
// the unit is part of the pattern.
std::string diskAlmostFull(std::int64_t megabytes)
{
    return fill(kDiskAlmostFull(), {{"megabytes", digits(megabytes)}});
}

// Maps an errno value to a reason. Both permission errors share one sentence, and a full or
// read-only disk borrows the wording of Errors, so the same trouble reads the same wherever it is
// met.
std::string lockFailed(std::int32_t code)
{
    switch (code) {
    case EPERM:
    case EACCES:
        return std::string(kLockNotAllowed());
    case ENOENT:
        return std::string(kLockFolderMissing());
    case ENOSPC:
        return std::string(Errors::diskFull());
    case EROFS:
        return std::string(Errors::diskReadOnly());
    // Other numbers, zero included, land here and are shown as they are: 5 gives “Ranquill
    // couldn’t lock its data folder (error 5)”.
    default:
        return fill(kLockFailed(), {{"code", digits(code)}});
    }
}

// The two texts have no gaps, so a view of the constant is enough and no string is built. The flag
// tells a refusal from an answer that can no longer be read.
std::string_view crossCheckStopped(bool refused)
{
    return refused ? kCrossCheckRefused() : kCrossCheckUnreadable();
}

// Fills one text with another: the store picks the subject, which then goes into the shared
// sentence. Any store other than googlePlay gets the App Store wording, so a new store with its
// own suggestions needs a case here and in iconsStopped.
std::string suggestionsStopped(Store store)
{
    const Text& subject =
        store == Store::googlePlay ? kGooglePlaySuggestions : kAppStoreSuggestions;
    return fill(kSuggestionsStopped(), {{"subject", subject()}});
}

std::string iconsStopped(Store store)
{
    const Text& subject = store == Store::googlePlay ? kGooglePlayIcons : kAppStoreIcons;
    return fill(kIconsStopped(), {{"subject", subject()}});
}

// The source's name goes in as given, at the start of the sentence, so it has to come capitalised
// and ready to show.
std::string listingRefused(std::string_view source)
{
    return fill(kListingRefused(), {{"source", source}});
}

std::string moreLikeIt(std::int64_t count)
{
    return fill(kMoreLikeIt.form(count)(), {{"count", digits(count)}});
}

// Chooses by kind first; the subject matters only for formatChanged and hostBlocked. An empty
// optional means the alert has no second line, which is different from an empty text.
std::optional<std::string_view> alertDetail(const Alert& alert)
{
    switch (alert.kind) {
    case AlertKind::formatChanged:
    case AlertKind::hostBlocked:
        // A listing source first: its key may end with "/listing" after the web pages' host.
        if (alert.subject.ends_with(kListingSuffix)) return Today::listingReadWaits();
        // An exact match, unlike the suffix test above: only the host of the App Store's web
        // search has a cross-check to lose. Another subject without the listing suffix gets no
        // detail.
        if (alert.subject == kAppStoreWebHost) return kWithoutCrossCheck();
        return std::nullopt;
    case AlertKind::measuringFailed:
        return kPartTriedAgain();
    case AlertKind::sourceFailing:
        return kSourceTriedEveryRun();
    case AlertKind::sourceStopped:
        return kSourceTriedTomorrow();
    case AlertKind::dataNotKept:
        return kMeasurementsKept();
    // Kinds not listed above get no detail line. Because of this default, a new kind is silently
    // left without one until a case is added.
    default:
        return std::nullopt;
    }
}

} // namespace tallisk::Strings::Health
