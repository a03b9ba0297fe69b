#include "Records/ArchivedChange.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ListingSnapshot.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include <array>
#include <map>
#include <utility>

namespace tallisk {

namespace {

// The fields whose changes the timeline follows, in the order one capture lists them.
constexpr std::array kFollowedFields{ListingField::name, ListingField::subtitle,
                                     ListingField::shortDescription};

} // namespace

void TalliskDatabase::saveArchivedListing(Connection& c, std::int64_t appID,
                                          std::string_view capturedAt, std::string_view address,
                                          const ListingSnapshot& snapshot)
{
    Statement s(c, "INSERT OR REPLACE INTO archived_listing (app_id, captured_at, address, fields) "
                   "VALUES (?, ?, ?, ?)");
    s.bindAll(appID, capturedAt, address, compactJSON(nlohmann::json(snapshot)));
    s.run();
}

void TalliskDatabase::saveArchivedListing(std::int64_t appID, std::string_view capturedAt,
                                          std::string_view address, const ListingSnapshot& snapshot)
{
    write([&](Connection& c) { saveArchivedListing(c, appID, capturedAt, address, snapshot); });
}

std::vector<ArchivedChange> TalliskDatabase::listingTimeline(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT captured_at, fields FROM archived_listing WHERE app_id = ? ORDER BY "
                   "captured_at");
    s.bind(1, appID);
    std::map<ListingField, std::string> lastSeen;
    std::vector<ArchivedChange> changes;
    bool first = true;
    while (s.step()) {
        const bool isFirst = std::exchange(first, false);
        ListingSnapshot snapshot;
        try {
            snapshot = parseJSON(s.text("fields")).get<ListingSnapshot>();
        } catch (const DecodingError&) {
            continue;
        }
        for (const auto field : kFollowedFields) {
            const auto value = snapshot.fields.find(field);
            // A field that is missing keeps its last value, so one that comes back unchanged is
            // no change.
            if (value == snapshot.fields.end()) continue;
            const auto seen = lastSeen.find(field);
            const bool changed = seen == lastSeen.end() || seen->second != value->second;
            if (!isFirst && changed) {
                changes.push_back(ArchivedChange{
                    .capturedAt = s.text("captured_at"),
                    .field = field,
                    .old = seen == lastSeen.end() ? std::nullopt
                                                  : std::optional<std::string>(seen->second),
                    .value = value->second});
            }
            lastSeen[field] = value->second;
        }
    }
    return changes;
}

std::vector<ArchivedChange> TalliskDatabase::listingTimeline(std::int64_t appID) const
{
    return read([&](Connection& c) { return listingTimeline(c, appID); });
}

} // namespace tallisk
