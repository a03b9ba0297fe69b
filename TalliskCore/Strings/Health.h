#pragma once

#include "Records/Alert.h"
#include "Records/DataKeeping.h"
#include "Records/Day.h"
#include "Records/RunPhase.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Health {

// How measuring itself is doing: the daily job's keeping of backups and raw answers, the run's
// problem notes and host alerts, the run lock and the disk, and the state of notifications.
// `{why}` is always an error sentence of Strings::Errors. Fragments (lower case, no full stop) are
// marked so: they follow a colon in a longer sentence, as the error sentences do.

// Plain texts.
// Fragment: the database backup's copy failed SQLite's integrity check.
inline constexpr Text backupUnsound{"the copy didn’t pass SQLite’s check",
                                    "la copie n'a pas passé la vérification de SQLite"};
// Fragment: why a run failed.
inline constexpr Text stoppedBeforeTheEnd{"the last run stopped before it finished",
                                          "la dernière mesure s'est arrêtée avant la fin"};
inline constexpr Text lookupsStopped{
    "The iTunes API stopped answering for today: the names and icons of the top 10 wait until "
    "tomorrow; measuring goes on.",
    "L'API iTunes ne répond plus pour aujourd'hui : les noms et icônes du top 10 attendent demain, "
    "les mesures continuent."};
inline constexpr Text appleAdsStopped{
    "Apple Ads stopped answering for today: popularity waits until tomorrow; measuring goes on.",
    "Apple Ads ne répond plus pour aujourd'hui : la popularité attend demain, les mesures "
    "continuent."};
inline constexpr Text serverStopped{
    "A store server stopped answering for today: measuring goes on.",
    "Un serveur du store ne répond plus pour aujourd'hui : les mesures continuent."};
inline constexpr Text notificationsOff{
    "Notifications are off for Ranquill’s daily measurement: its alerts only show here. Turn them "
    "on in the desktop’s notification settings.",
    "Les notifications de la mesure quotidienne de Ranquill sont coupées : ses alertes ne "
    "s'affichent qu'ici. Active-les dans les réglages de notifications du bureau."};
inline constexpr Text notificationsNotAsked{
    "Ranquill’s daily measurement can’t notify you yet: allow its notifications once.",
    "La mesure quotidienne de Ranquill ne peut pas encore te prévenir : autorise ses notifications "
    "une fois."};
inline constexpr Text allowNotifications{"Allow Notifications", "Autoriser les notifications"};

// Daily job keeping and backups.
std::string backupFailed(std::string_view why);
std::string archiveNotPruned(std::string_view why);
std::string archiveFailed(std::int64_t count, std::string_view why);
// Fragment: the database backup found too little room.
std::string noRoomForBackup(std::int64_t neededMB, std::int64_t availableMB);
// "Backups: … · Raw answers: …", for the settings page.
std::string keeping(const DataKeeping& kept);
// Decimal megabytes, truncated, grouped: "1,234 MB" / "1 234 Mo".
std::string megabytes(std::int64_t bytes);

// Measurement run.
std::string failureNote(std::string_view why);
std::string notMeasuredYet(std::int64_t count);
std::string phaseFailed(RunPhase phase, std::string_view why);
std::string measuresFailedRun(std::int64_t count, const Day& day, std::string_view why);
std::string measuresFailedPartlyRun(std::int64_t count, std::int64_t ofThem, const Day& day,
                                    std::string_view why);
std::string sourceFailing(SideSource source, std::int64_t days);
// The seal line of a day whose run itself failed.
std::string sealRunFailed(std::string_view why);
// An alert of an earlier day, dated: "Yesterday · {message}", else "5 March · {message}".
std::string pastAlert(std::string_view message, const Day& day, const Day& today);
// Fragment: why a run did not start; the count is written in plain digits.
std::string diskAlmostFull(std::int64_t megabytes);
// Fragment: the run lock's error, by the system error number of the failed lock.
std::string lockFailed(std::int32_t code);

// Host alerts, raised when a store host stops answering for the day.
std::string_view crossCheckStopped(bool refused);
std::string suggestionsStopped(Store store);
std::string iconsStopped(Store store);
std::string listingRefused(std::string_view source);

// Alert lists and details.
std::string moreLikeIt(std::int64_t count);
// The line the attention panel shows under an alert, when its kind (and, for a stopped host, its
// subject) has one.
std::optional<std::string_view> alertDetail(const Alert& alert);

} // namespace tallisk::Strings::Health
