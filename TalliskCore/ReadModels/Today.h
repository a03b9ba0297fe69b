#pragma once

#include "Competitors/Rivals.h"
#include "ReadModels/Grid.h"
#include "ReadModels/History.h"
#include "ReadModels/Movers.h"
#include "ReadModels/Seal.h"
#include "ReadModels/Watchlist.h"
#include "Records/Alert.h"
#include "Records/Day.h"
#include "Records/RivalChange.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class Calendar;
class TalliskDatabase;
struct DayReads;

// One of the biggest moves with its last 30 days, oldest first.
struct MoveRow {
    Move move;
    std::vector<SeriesPoint> trace;

    bool operator==(const MoveRow&) const = default;
};

// Everything the today page says about one app on one day.
struct TodayModel {
    TrackedApp app;
    Day day;
    std::int64_t phraseCount = 0;  // the app's trackings begun by the day
    std::int64_t countryCount = 0; // distinct countries among them
    SealState seal;
    std::string sealText;
    std::string headline;       // counts every move, not only the rows shown
    std::vector<MoveRow> moves; // the six biggest
    std::vector<Overtake> overtakes;
    std::vector<Correction> corrections;
    std::vector<ExperimentProgress> experiments;
    std::int64_t failedYesterday = 0;
    GridModel grid;
    std::vector<CountryBands> countries;
    std::vector<Rival> rivals;      // at most six
    std::vector<Alert> alerts;      // oldest first, past ones dated
    std::set<std::string> followed; // store ids of the app's competitors
    // The competitor listing changes behind each competitor-changed alert, by the alert's subject.
    std::map<std::string, std::vector<RivalChange>> rivalChanges;

    bool operator==(const TodayModel&) const = default;
};

namespace ReadModels {

inline constexpr std::size_t kMoveRows = 6;
// Moves and overtakes compare today with about a week before.
inline constexpr std::int64_t kMoveWindow = 7;
inline constexpr std::int64_t kTraceDays = 30;
inline constexpr std::int64_t kRivalsShown = 6;
// Alerts of this many days ending on the day shown are read.
inline constexpr std::int64_t kAlertDays = 7;

// The today page of `app`. `competitorIDs` is the app's competitor set (the tracked apps that
// compete with it), worked out once by the caller for the whole page. `calendar` writes the
// seal's time; `now` judges the age of the day's last run. Throws StorageError "app without id"
// for an unsaved app, and otherwise what the database throws.
TodayModel today(const TalliskDatabase& database, const TrackedApp& app, Day today,
                 const Calendar& calendar, std::chrono::system_clock::time_point now,
                 const std::set<std::int64_t>& competitorIDs);
// The same over the day's shared reads (DayReads::read of the same app and day).
TodayModel today(const TalliskDatabase& database, const TrackedApp& app, Day today,
                 const Calendar& calendar, std::chrono::system_clock::time_point now,
                 const std::set<std::int64_t>& competitorIDs, const DayReads& shared);

// The alerts of the seven days ending on `day` that concern the app: the urgent kinds about its
// store family, its markets, itself or its competitors, and its competitors' changes and apps
// showing on its name; without the dismissed, reduced by `latestOfEach`.
std::vector<Alert> alerts(const TalliskDatabase& database, const TrackedApp& app, Day day,
                          const std::set<std::int64_t>& competitorIDs);
// The latest alert of each kind and subject (the larger id on one day), oldest first; those of
// days before `today` get their day in front of their message.
std::vector<Alert> latestOfEach(const std::vector<Alert>& alerts, Day today);
// The side sources' and data keeping's alerts of the seven days ending on `today`, reduced the
// same way; dismissals play no part.
std::vector<Alert> healthAlerts(const TalliskDatabase& database, Day today);
// "{store}:{storeID}" of each competitor among the tracked apps.
std::set<std::string> competitorSubjects(const TalliskDatabase& database,
                                         const std::set<std::int64_t>& competitorIDs);
std::set<std::string> competitorStoreIDs(const TalliskDatabase& database,
                                         const std::set<std::int64_t>& competitorIDs);

} // namespace ReadModels

} // namespace tallisk
