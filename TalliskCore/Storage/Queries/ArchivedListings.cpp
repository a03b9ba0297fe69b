/*
 * Keeps archived captures of an app's store listing and derives from them a timeline of changes, a
 * progress count and a summary. saveArchivedListing stores each snapshot as JSON, and
 * listingTimeline replays the snapshots in time order, comparing each followed field with its last
 * known value. archiveProgress relies on other data: the marks in history_file and a stored total.
 * No change is stored; the timeline is worked out again on each call.
 */
#include "Records/ArchiveProgress.h"
#include "Records/ArchivedChange.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ListingSnapshot.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <utility>

namespace tallisk {

namespace {

// The fields whose changes the timeline follows, in the order one capture lists them.
constexpr std::array kFollowedFields{ListingField::name, ListingField::subtitle,
                                     ListingField::shortDescription};

// A decimal whole number with an optional sign, and nothing else.
std::optional<std::int64_t> storedCount(const std::string& text)
{
    std::string_view digits = text;
    // std::from_chars accepts a leading minus but not a plus, so the plus is removed by hand.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Parsing must reach the end of the text: "+12" gives 12, while "12a" stops at the a and is
    // refused. A number too large for 64 bits sets the error.
    if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

void TalliskDatabase::saveArchivedListing(Connection& c, std::int64_t appID,
                                          std::string_view capturedAt, std::string_view address,
                                          const ListingSnapshot& snapshot)
{
    // Saving the same capture of an app again replaces its row, so reading the archive twice
    // doesn't add entries to the timeline.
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
    // The order carries the logic: each capture is compared with the ones before it.
    Statement s(c, "SELECT captured_at, fields FROM archived_listing WHERE app_id = ? ORDER BY "
                   "captured_at");
    s.bind(1, appID);
    std::map<ListingField, std::string> lastSeen;
    std::vector<ArchivedChange> changes;
    bool first = true;
    while (s.step()) {
        // The first capture only sets the starting values, since there is nothing earlier to
        // differ from.
        const bool isFirst = std::exchange(first, false);
        ListingSnapshot snapshot;
        try {
            snapshot = parseJSON(s.text("fields")).get<ListingSnapshot>();
        } catch (const DecodingError&) {
            // A snapshot that can't be decoded is passed over, and the values seen before it stay
            // the ones to compare with.
            continue;
        }
        for (const auto field : kFollowedFields) {
            const auto value = snapshot.fields.find(field);
            // A field that is missing keeps its last value, so one that comes back unchanged is
            // no change.
            if (value == snapshot.fields.end()) continue;
            const auto seen = lastSeen.find(field);
            // For a name that reads "A", is missing, reads "A", then "B", only the fourth capture
            // adds a change, from "A" to "B". A field first seen after the first capture also
            // counts, with no old value.
            const bool changed = seen == lastSeen.end() || seen->second != value->second;
            if (!isFirst && changed) {
                changes.push_back(ArchivedChange{
                    .capturedAt = s.text("captured_at"),
                    .field = field,
                    .old = seen == lastSeen.end() ? std::nullopt
                                                  : std::optional<std::string>(seen->second),
                    .value = value->second});
            }
            // Must follow the push: seen points into this map, and updating first would make the
            // old value equal the new one.
            lastSeen[field] = value->second;
        }
    }
    return changes;
}

std::vector<ArchivedChange> TalliskDatabase::listingTimeline(std::int64_t appID) const
{
    return read([&](Connection& c) { return listingTimeline(c, appID); });
}

// With 12 marks and a stored total of 10, it reports 10 of 10. When the total is absent or is not
// a whole number, the bare count of marks is given without a total.
ArchiveProgress TalliskDatabase::archiveProgress(Connection& c, std::int64_t appID)
{
    Statement marks(c, "SELECT COUNT(*) FROM history_file WHERE source = ? AND app_id = ?");
    marks.bindAll(kArchiveMarkSource, appID);
    const std::int64_t count = marks.step() ? marks.int64(0) : 0;
    const auto stored = setting(c, archiveTotalSetting(appID));
    const auto total = stored ? storedCount(*stored) : std::nullopt;
    // Captures can vanish from the index after they were read: the marks then outnumber it.
    if (total) return ArchiveProgress{.examined = std::min(count, *total), .total = total};
    return ArchiveProgress{.examined = count, .total = std::nullopt};
}

ArchiveProgress TalliskDatabase::archiveProgress(std::int64_t appID) const
{
    return read([&](Connection& c) { return archiveProgress(c, appID); });
}

ArchivedCaptures TalliskDatabase::archivedCaptures(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT COUNT(*) AS n, MIN(captured_at) AS first, MAX(captured_at) AS last "
                   "FROM archived_listing WHERE app_id = ?");
    s.bind(1, appID);
    ArchivedCaptures captures;
    if (!s.step()) return captures;
    const auto dayOf = [&](std::string_view column) -> std::optional<Day> {
        // With no captures, MIN and MAX still return a row, but with NULL in it. That becomes an
        // absent day.
        if (s.isNull(column)) return std::nullopt;
        // Borrows ArchivedChange only for its day(), so the summary and the timeline turn a
        // capture time into a day by the same rule.
        ArchivedChange capture;
        capture.capturedAt = s.text(column);
        return capture.day();
    };
    captures.count = s.isNull("n") ? 0 : s.int64("n");
    captures.first = dayOf("first");
    captures.last = dayOf("last");
    return captures;
}

ArchivedCaptures TalliskDatabase::archivedCaptures(std::int64_t appID) const
{
    return read([&](Connection& c) { return archivedCaptures(c, appID); });
}

} // namespace tallisk
