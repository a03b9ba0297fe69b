/*
 * Reads the listing changes of apps not marked as one's own in a store, tells since when and in
 * which countries given apps have snapshots, and keeps icon prints. The event reads are built from
 * one shared SELECT and turned into records by rivalEventsOf, which relies on the filters in that
 * SELECT. Icon prints are stored as text under a store and an identity, written from print.text()
 * and read through IconPrint::fromText.
 */
#include "Records/IconPrint.h"
#include "Records/JSONCoding.h"
#include "Records/ListingReading.h"
#include "Records/RivalChangeEvent.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Text/Concatenation.h"

#include <set>

namespace tallisk {

namespace {

// The statement must already be limited to this store and to apps with is_mine = 0, because both
// values are filled in here without looking at the row. A query without those filters would give
// wrongly labelled apps.
std::vector<RivalChangeEvent> rivalEventsOf(Statement& s, Store store)
{
    std::vector<RivalChangeEvent> found;
    while (s.step()) {
        const auto field = listingFieldFromRaw(s.text("field"));
        const auto day = Day::parse(s.text("day"));
        // An event with an unknown field name or an unreadable day is left out, and the others are
        // still returned.
        if (!field || !day) continue;
        const auto appID = s.int64("app_id");
        found.push_back(RivalChangeEvent{.app = TrackedApp{.id = appID,
                                                           .store = store,
                                                           .storeID = s.text("store_id"),
                                                           .name = s.text("name"),
                                                           .isMine = false,
                                                           .label = s.optionalText("label")},
                                         .change = ChangeEvent{.id = s.int64("id"),
                                                               .appID = appID,
                                                               .country = s.text("country"),
                                                               .field = *field,
                                                               .before = s.optionalText("before"),
                                                               .after = s.optionalText("after"),
                                                               .day = *day}});
    }
    return found;
}

// The text stops inside the WHERE clause and ends in a line break, so more AND conditions can
// follow before kRivalEventsOrder. The store is the first value to bind, and those of added
// conditions come after it.
constexpr std::string_view kRivalEvents =
    "SELECT change_event.id, change_event.app_id, change_event.country, "
    "change_event.field, change_event.before,\n"
    "       change_event.after, change_event.day, app.store, app.store_id, "
    "app.name, app.is_mine, app.label\n"
    "FROM change_event JOIN app ON app.id = change_event.app_id\n"
    "WHERE app.is_mine = 0 AND app.store = ?\n";
// Days run from newest to oldest, but within a day the ids rise: events 7 and 9 of 2024-05-02 come
// before event 12 of 2024-05-01, in the order 7, 9, 12.
constexpr std::string_view kRivalEventsOrder = "ORDER BY change_event.day DESC, change_event.id";

} // namespace

std::vector<RivalChangeEvent> TalliskDatabase::rivalChangeEvents(Connection& c, Store store)
{
    Statement s(c, concatenated({kRivalEvents, kRivalEventsOrder}));
    s.bind(1, rawValue(store));
    return rivalEventsOf(s, store);
}

std::vector<RivalChangeEvent> TalliskDatabase::rivalChangeEvents(Connection& c, Store store,
                                                                 Day from, Day to)
{
    // Both ends are included, and a from later than to matches nothing.
    Statement s(c,
                concatenated({kRivalEvents, "AND change_event.day >= ? AND change_event.day <= ?\n",
                              kRivalEventsOrder}));
    s.bindAll(rawValue(store), from.string(), to.string());
    return rivalEventsOf(s, store);
}

std::vector<RivalChangeEvent> TalliskDatabase::rivalChangeEvents(Store store) const
{
    return read([&](Connection& c) { return rivalChangeEvents(c, store); });
}

std::map<std::int64_t, ListingReading>
TalliskDatabase::listingReadings(Connection& c, const std::vector<std::int64_t>& appIDs,
                                 Day recentFrom)
{
    // The ids go in as one JSON array, such as [3,8], which json_each opens into rows. The SQL
    // stays the same for any number of ids and does not run into SQLite's limit on bound values.
    const auto ids = compactJSON(nlohmann::json(appIDs));
    std::map<std::int64_t, ListingReading> readings;
    Statement first(c, "SELECT app_id, MIN(day) AS first FROM snapshot WHERE app_id IN "
                       "(SELECT value FROM json_each(?1)) GROUP BY app_id");
    first.bind(1, ids);
    while (first.step()) {
        // The entry is created here, so an app without snapshots, or whose first day does not
        // parse, is missing from the result. since looks at all snapshots and does not depend on
        // recentFrom.
        if (const auto since = Day::parse(first.text("first")))
            readings[first.int64("app_id")].since = *since;
    }

    Statement recent(c, "SELECT DISTINCT app_id, country FROM snapshot WHERE app_id IN "
                        "(SELECT value FROM json_each(?1)) AND day >= ?2");
    recent.bindAll(ids, recentFrom.string());
    std::map<std::int64_t, std::set<std::string>> countries;
    while (recent.step())
        countries[recent.int64("app_id")].insert(recent.text("country"));

    // Walking over readings, not countries, keeps out apps that got no since above. An app whose
    // only snapshot is from 2024-01-10, asked with a recentFrom of 2024-05-01, keeps its since and
    // gets an empty country list. The set hands the countries over sorted and without repeats.
    for (auto& [appID, reading] : readings) {
        const auto& recentCountries = countries[appID];
        reading.countries.assign(recentCountries.begin(), recentCountries.end());
    }
    return readings;
}

std::map<std::int64_t, ListingReading>
TalliskDatabase::listingReadings(const std::vector<std::int64_t>& appIDs, Day recentFrom) const
{
    // No ids means no result, so the read is not started.
    if (appIDs.empty()) return {};
    return read([&](Connection& c) { return listingReadings(c, appIDs, recentFrom); });
}

std::optional<IconPrint> TalliskDatabase::iconPrint(Connection& c, Store store,
                                                    std::string_view identity)
{
    // identity is compared as given, without folding, so a lookup must spell it just as
    // saveIconPrint received it.
    Statement s(c, "SELECT print FROM icon_print WHERE store = ? AND identity = ?");
    s.bindAll(rawValue(store), identity);
    if (!s.step()) return std::nullopt;
    return IconPrint::fromText(s.text("print"));
}

std::optional<IconPrint> TalliskDatabase::iconPrint(Store store, std::string_view identity) const
{
    return read([&](Connection& c) { return iconPrint(c, store, identity); });
}

void TalliskDatabase::saveIconPrint(Connection& c, const IconPrint& print, Store store,
                                    std::string_view identity, Instant at)
{
    // A newer print takes the place of the old one together with its read_at. iconPrint does not
    // return that time, so its callers cannot judge a print's age from it.
    Statement s(c, "INSERT OR REPLACE INTO icon_print (store, identity, print, read_at) VALUES "
                   "(?, ?, ?, ?)");
    s.bindAll(rawValue(store), identity, print.text(), at);
    s.run();
}

void TalliskDatabase::saveIconPrint(const IconPrint& print, Store store, std::string_view identity,
                                    Instant at)
{
    write([&](Connection& c) { saveIconPrint(c, print, store, identity, at); });
}

} // namespace tallisk
