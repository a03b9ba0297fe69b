/*
 * Derives from the tracking rows the searches to announce, and a text by which two such lists can
 * be compared. search() maps one row, searches() filters and orders the results, and fingerprint()
 * sorts again, so its text does not depend on the caller's order.
 */
#include "BackupService/BackupPlan.h"

#include <algorithm>

namespace tallisk::BackupPlan {

std::optional<BackupSearch> search(const TrackingRow& row)
{
    const auto& market = row.phrase.market;
    std::string_view store;
    switch (market.store) {
    case Store::appStore:
        store = kBackupAppStore;
        break;
    case Store::googlePlay:
        store = kBackupGooglePlay;
        break;
    case Store::iPad:
    case Store::mac:
        return std::nullopt;
    }
    return BackupSearch{std::string(store), row.phrase.text, market.country, market.language};
}

std::vector<BackupSearch> searches(const std::vector<TrackingRow>& rows)
{
    std::vector<BackupSearch> found;
    for (const auto& row : rows) {
        auto made = search(row);
        if (made && made->isShareable()) found.push_back(std::move(*made));
    }
    // unique() removes only equal neighbours, so the sort must come first: A, B, A becomes A, A, B
    // and then A, B.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string fingerprint(std::vector<BackupSearch> searches)
{
    std::ranges::stable_sort(searches);
    std::string text;
    bool first = true;
    for (const auto& search : searches) {
        if (!first) text += '\n';
        first = false;
        text += search.store + '|' + search.country + '|' + search.language + '|' + search.term;
    }
    return text;
}

} // namespace tallisk::BackupPlan
