#pragma once

#include "ReadModels/DataTable.h"
#include "Records/ArchiveProgress.h"
#include "Records/ArchivedChange.h"
#include "Records/Day.h"
#include "Records/HistoryStatus.h"
#include "Records/PlayListing.h"
#include "Records/SearchTrafficCount.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One month of App Store search traffic: the sums of its days.
struct SearchTrafficMonth {
    std::string month; // "yyyy-MM"
    std::int64_t impressions = 0;
    std::int64_t pageViews = 0;
    std::int64_t firstDownloads = 0;

    bool operator==(const SearchTrafficMonth&) const = default;
};

// One month of Google Play listing traffic: the sums of its days.
struct PlayListingMonth {
    std::string month; // "yyyy-MM"
    std::int64_t visitors = 0;
    std::int64_t acquisitions = 0;

    bool operator==(const PlayListingMonth&) const = default;
};

// The App Store search traffic of one of the user's apps, months and days oldest first.
struct AppStoreTraffic {
    std::optional<HistoryStatus> state; // of the App Store search source; none before any try
    std::vector<SearchTrafficMonth> months;
    std::vector<SearchTrafficTotal> days;

    bool operator==(const AppStoreTraffic&) const = default;
};

// The Google Play listing traffic of one of the user's apps, months and days oldest first.
struct GooglePlayTraffic {
    std::optional<HistoryStatus> state; // of the Play listing source; none before any try
    std::vector<PlayListingMonth> months;
    std::vector<PlayListingTotal> days;
    std::vector<PlaySearchTerm> terms;

    bool operator==(const GooglePlayTraffic&) const = default;
};

using StoreTraffic = std::variant<AppStoreTraffic, GooglePlayTraffic>;

// What the web archive gave for one app: its kept captures, the listing changes between them and
// how far the reading of the known captures has come.
struct ArchiveSummary {
    std::optional<HistoryStatus> state; // of the archive source
    std::int64_t captures = 0;
    std::optional<Day> first;
    std::optional<Day> last;
    std::vector<ArchivedChange> changes;
    std::int64_t examined = 0;
    std::optional<std::int64_t> total;

    std::int64_t left() const { return ArchiveProgress{examined, total}.left(); }

    bool operator==(const ArchiveSummary&) const = default;
};

// The traffic page of one app.
struct StoreHistoryModel {
    TrackedApp app; // as asked for, even when its twin holds the figures
    // Only for the user's own apps.
    std::optional<StoreTraffic> traffic;
    ArchiveSummary archive;

    bool operator==(const StoreHistoryModel&) const = default;
};

namespace StoreHistory {

// The page model of `app`, read under the id of the twin that holds its App Store figures. The
// reads are separate, so a running import may show between them. Throws the first database
// error; an app without an id reads nothing.
StoreHistoryModel model(const TalliskDatabase& db, const TrackedApp& app);

// The day totals summed per month, in the order of the days given (oldest first from the
// readers): a month gets one entry per run of its days.
std::vector<SearchTrafficMonth> months(const std::vector<SearchTrafficTotal>& days);
std::vector<PlayListingMonth> months(const std::vector<PlayListingTotal>& days);

} // namespace StoreHistory

namespace DataTables {

// The traffic page as a table: the months of the traffic when there are any, else the listing
// changes. Texts in the interface language.
DataTable storeHistory(const StoreHistoryModel& model);

} // namespace DataTables

} // namespace tallisk
