#pragma once

#include "BackupService/BackupResult.h"
#include "Records/BackupSource.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/RankObservation.h"
#include "Records/RunTrigger.h"
#include "Records/Store.h"
#include "Records/Tracking.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// Turns result lists taken back from the backup service into rank observations of the user's own
// trackings. One list serves every app tracked on its search: each gets its own place in it. The
// observations carry the store's source label followed by "-backup" (the service measured the
// list) or "-network" (another user's computer did), by which every screen tells them apart from
// this computer's own. Stateless; the database serialises the writes.
namespace BackupImport {

// The trigger of the run rows made for days filled from the service.
inline constexpr std::string_view serverTrigger = kServerTrigger;

// "appstore-native" or "play-web", then "-network" when the origin is exactly "network", else
// "-backup".
std::string source(Store store, const std::optional<std::string>& origin);
// isBackup and isNetwork tell the labels apart (Records/BackupSource.h).

// The samples of `day`: for each well-formed list measured that day (in the calendar) and each
// row on the same search with both ids, one observation, grouped by list in list order and by row
// in row order. Lists that match no row give nothing.
std::vector<RankObservation> samples(const std::vector<BackupResult>& results, Day day,
                                     const std::vector<TrackingRow>& rows, const Calendar& calendar,
                                     std::optional<std::int64_t> runID);

// Fills the missed days, in the order given: each day's samples not yet stored (what this computer
// or an earlier import wrote is never replaced) go under a run of their own with the trigger
// "server", running from the earliest to the latest list of that day. The run, its samples and its
// end are one transaction, so a failure leaves no run without an end. No final is made here.
// Gives the number of observations written; throws the database's error, earlier days staying
// written.
std::int64_t write(const std::vector<BackupResult>& results, const std::vector<Day>& days,
                   const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                   const Calendar& calendar);

// Fills days before each tracking began, oldest day first: the samples not yet stored of rows
// without a final that day, then one final per app and phrase combined from those samples. Each
// day is one transaction. Gives the number of finals written; throws the database's error, older
// days staying written.
std::int64_t writeHistory(const std::vector<BackupResult>& results,
                          const std::vector<TrackingRow>& rows, TalliskDatabase& db,
                          const Calendar& calendar);

} // namespace BackupImport

} // namespace tallisk
