/*
 * Gathers what is stored about an app's traffic and its archived listings, and shapes it into one
 * table. StoreHistory::model() finds the id the figures are kept under, reads the daily totals if
 * the app is marked as mine, adds them up by month, and reads the archive summary in either case.
 * DataTables::storeHistory() works from that model alone and shows the monthly figures when there
 * are some, else the listing changes.
 */
#include "ReadModels/StoreHistory.h"

#include "Records/Store.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Export.h"
#include "Strings/Keyword.h"
#include "Strings/Nav.h"
#include "Strings/StoreHistory.h"
#include "Strings/TextHelpers.h"

#include <map>
#include <utility>

namespace tallisk {

namespace {

// The first seven characters of the day's "yyyy-MM-dd".
std::string monthOf(const Day& day)
{
    return day.string().substr(0, 7);
}

// Each day is compared with the latest month only, so the days must come in date order; otherwise
// a month could appear twice. 30 January, 31 January and 2 February give two months, the first
// adding up two days. A month without days gets no entry.
template <typename Month, typename Total, typename Add>
std::vector<Month> monthsOf(const std::vector<Total>& days, Add add)
{
    std::vector<Month> months;
    for (const auto& total : days) {
        const std::string month = monthOf(total.day);
        if (months.empty() || months.back().month != month) {
            // The callers' add steps use +=, so a new Month must start with its totals at zero.
            months.emplace_back();
            months.back().month = month;
        }
        add(months.back(), total);
    }
    return months;
}

std::optional<HistoryStatus> statusOf(const std::map<HistorySource, HistoryStatus>& statuses,
                                      HistorySource source)
{
    // A source without an entry gives an empty state, which the model keeps apart from any
    // recorded status.
    const auto found = statuses.find(source);
    return found == statuses.end() ? std::nullopt : std::optional(found->second);
}

// Cells are matched to the column titles in DataTables::storeHistory() by position alone, so the
// two must change together. The same holds for the overload below.
std::vector<std::string> monthRow(const SearchTrafficMonth& month)
{
    return {month.month, std::to_string(month.impressions), std::to_string(month.pageViews),
            std::to_string(month.firstDownloads)};
}

std::vector<std::string> monthRow(const PlayListingMonth& month)
{
    return {month.month, std::to_string(month.visitors), std::to_string(month.acquisitions)};
}

} // namespace

namespace StoreHistory {

std::vector<SearchTrafficMonth> months(const std::vector<SearchTrafficTotal>& days)
{
    return monthsOf<SearchTrafficMonth>(days, [](auto& month, const auto& day) {
        month.impressions += day.impressions;
        month.pageViews += day.pageViews;
        month.firstDownloads += day.firstDownloads;
    });
}

std::vector<PlayListingMonth> months(const std::vector<PlayListingTotal>& days)
{
    return monthsOf<PlayListingMonth>(days, [](auto& month, const auto& day) {
        month.visitors += day.visitors;
        month.acquisitions += day.acquisitions;
    });
}

StoreHistoryModel model(const TalliskDatabase& db, const TrackedApp& app)
{
    StoreHistoryModel model{.app = app, .traffic = std::nullopt, .archive = {}};
    if (!app.id) return model;
    // Twins sharing one App Store id keep their figures under the holder's id.
    const TrackedApp holder = app.appleHolder(db.apps());
    if (!holder.id) return model;
    const std::int64_t id = *holder.id;
    const auto statuses = db.historyStatuses(id);

    // The ownership and the store come from the app asked about; only the id comes from the
    // holder. For an app that is not mine `traffic` stays empty, which differs from traffic that
    // has no days.
    if (app.isMine) {
        if (app.store == Store::googlePlay) {
            GooglePlayTraffic traffic{.state = statusOf(statuses, HistorySource::playListing),
                                      .months = {},
                                      .days = db.playListing(id),
                                      .terms = {}};
            // The months are added up from the days just read, so `days` must be filled before
            // this call.
            traffic.months = months(traffic.days);
            traffic.terms = db.playSearchTerms(id);
            model.traffic = std::move(traffic);
        } else {
            AppStoreTraffic traffic{.state = statusOf(statuses, HistorySource::appStoreSearch),
                                    .months = {},
                                    .days = db.searchTraffic(id)};
            traffic.months = months(traffic.days);
            model.traffic = std::move(traffic);
        }
    }

    const auto captures = db.archivedCaptures(id);
    const auto progress = db.archiveProgress(id);
    model.archive = ArchiveSummary{.state = statusOf(statuses, HistorySource::archive),
                                   .captures = captures.count,
                                   .first = captures.first,
                                   .last = captures.last,
                                   .changes = db.listingTimeline(id),
                                   .examined = progress.examined,
                                   .total = progress.total};
    return model;
}

} // namespace StoreHistory

namespace DataTables {

DataTable storeHistory(const StoreHistoryModel& model)
{
    DataTable table;
    table.name = model.app.displayName() + " · " + std::string(displayName(model.app.store)) +
                 " · " + std::string(Strings::Nav::traffic());
    namespace Texts = Strings::StoreHistory;
    // At most one of the two pointers is set, as the variant holds one kind at a time. Without
    // traffic both are null.
    const auto* play = model.traffic ? std::get_if<GooglePlayTraffic>(&*model.traffic) : nullptr;
    const auto* apple = model.traffic ? std::get_if<AppStoreTraffic>(&*model.traffic) : nullptr;
    if (play && !play->months.empty()) {
        table.columns = {std::string(Texts::month()), std::string(Texts::visitors()),
                         std::string(Texts::acquisitions())};
        for (const auto& month : play->months)
            table.rows.push_back(monthRow(month));
        return table;
    }
    if (apple && !apple->months.empty()) {
        table.columns = {std::string(Texts::month()), std::string(Texts::searchImpressions()),
                         std::string(Texts::pageViews()), std::string(Texts::firstDownloads())};
        for (const auto& month : apple->months)
            table.rows.push_back(monthRow(month));
        return table;
    }
    // This point is also reached when traffic exists but has no months yet. With no listing
    // changes either, the table has its headings and no rows.
    table.columns = {std::string(Strings::Keyword::chartDay()),
                     std::string(Strings::Export::field()), std::string(Texts::before()),
                     std::string(Texts::after())};
    for (const auto& change : model.archive.changes) {
        // A capture time that yields no day is shown as it is stored. A missing old value becomes
        // an empty cell, so that each row keeps its four cells under the four headings.
        const auto day = change.day();
        table.rows.push_back({day ? day->string() : change.capturedAt,
                              Strings::fieldTitle(change.field), change.old.value_or(""),
                              change.value});
    }
    return table;
}

} // namespace DataTables

} // namespace tallisk
