#pragma once

#include "Records/Day.h"
#include "Records/NamePage.h"
#include "Records/NameResult.h"
#include "Records/NameWatch.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {
class TalliskDatabase;
}

// The watch on other apps that start to show in the first places when the user's own app name is
// searched. The day's checks store the places of each name search (table name_watch); from a week
// of them the watch tells newcomers apart and raises one alert per newcomer. No state of its own.
namespace tallisk::NameWatch {

// Places kept per name search, besides the watched app's own place when lower.
inline constexpr int kept = 8;
// Days before today whose searches count as the earlier days.
inline constexpr int window = 7;
// A newcomer stands in these first places today (or ahead of the watched app).
inline constexpr int top = 3;
// An app seen in these first places on an earlier day is not new.
inline constexpr int earlierTop = 5;
// Earlier days with searches needed before anything counts as new.
inline constexpr int baseline = 3;
// Days and places the name-watch detail shows.
inline constexpr int shownDays = 14;
inline constexpr int shownTop = 5;

// The rows of one name search: the first `kept` places, plus the watched app's own place wherever
// it stands, in rank order. `market` is the caller's market key.
std::vector<NameResult> results(const NamePage& page, const TrackedApp& app, std::int64_t appID,
                                Day day, std::string_view market);

// The newcomers of `today` among the rows of one watched app (today and the `window` days before
// at least). Ids in `yours` never count as newcomers.
std::vector<Intruder> intruders(const std::vector<NameResult>& rows, Day today,
                                const std::set<std::string>& yours);

// Raises the day's another-app-on-your-name alerts of `apps`, one per newcomer; raising again the
// same day updates the alert in place. A failure on one app or newcomer does not keep the others
// from being raised: the first error is thrown once all were tried.
void raise(const std::vector<TrackedApp>& apps, Day day, TalliskDatabase& db,
           std::chrono::system_clock::time_point now);

// The newcomer's name as the store apps of its first place's country know it; none when not
// found or empty. Throws on a database failure.
std::optional<std::string> seenName(const Intruder& intruder, Store store,
                                    const TalliskDatabase& db);

// The alert subject: the watched app's stored store name, ":", its store id, "|", and then the
// newcomer's store id. The prefix (through "|") finds every alert of one watched app.
std::string subjectPrefix(const TrackedApp& app);
std::string subject(const TrackedApp& app, std::string_view newcomer);
// The newcomer's store id of a subject of `app`; none for another app's subject or a bare prefix.
std::optional<std::string> newcomer(std::string_view subject, const TrackedApp& app);

// The country code of a market key: its last ":"-separated piece.
std::string country(std::string_view market);

} // namespace tallisk::NameWatch
