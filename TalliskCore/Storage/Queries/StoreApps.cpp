/*
 * Keeps what was last seen of each store app, one row per store, app and country, and answers
 * questions about it. New sightings are merged into the stored row, so details missing from one
 * sighting do not erase those of an earlier one. Lookups prefer the wanted country and fall back
 * on the latest sighting elsewhere. Other queries list icons that have an address, apps that still
 * lack one, and the countries of the enabled markets.
 */
#include "Records/IconWanted.h"
#include "Records/JSONCoding.h"
#include "Records/StoreApp.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk {

namespace {

// The text of a stored address, when it can stand as one.
std::optional<std::string> storedAddress(const Statement& row, std::string_view column)
{
    // A null column and a text that is no address look the same to callers: no address.
    auto text = row.optionalText(column);
    if (text && !detail::isAddress(*text)) return std::nullopt;
    return text;
}

} // namespace

void TalliskDatabase::insertStoreApps(Connection& c, const std::vector<StoreApp>& apps)
{
    // Merges with the stored row column by column. If 4.5 is stored and the new sighting has no
    // rating, 4.5 stays while seen_at moves on. So seen_at tells when the app was last saved, not
    // how old each detail is, and it is taken from the new sighting without comparing the two
    // times.
    Statement s(c, "INSERT INTO store_app (store, store_id, country, name, icon_url, rating, "
                   "rating_count, seen_at)\n"
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)\n"
                   "ON CONFLICT (store, store_id, country) DO UPDATE SET\n"
                   "    name = CASE WHEN excluded.name = '' THEN store_app.name ELSE excluded.name "
                   "END,\n"
                   "    icon_url = COALESCE(excluded.icon_url, store_app.icon_url),\n"
                   "    rating = COALESCE(excluded.rating, store_app.rating),\n"
                   "    rating_count = COALESCE(excluded.rating_count, store_app.rating_count),\n"
                   "    seen_at = excluded.seen_at");
    for (const auto& app : apps) {
        s.reset();
        s.bindAll(rawValue(app.store), app.storeID, app.country, app.name, app.face.icon,
                  app.face.rating, app.face.ratingCount, app.seenAt);
        s.run();
    }
}

void TalliskDatabase::saveStoreApps(const std::vector<StoreApp>& apps)
{
    // With nothing to save, no write is started.
    if (apps.empty()) return;
    write([&](Connection& c) { insertStoreApps(c, apps); });
}

StoreApp TalliskDatabase::storeApp(const Statement& row)
{
    const auto storeName = row.text("store");
    const auto store = storeFromRaw(storeName);
    // An unknown store fails the read here, whereas the listing queries further down skip such a
    // row.
    if (!store) throw StorageError::corrupt("store " + storeName);
    StoreApp app;
    app.store = *store;
    app.face.icon = storedAddress(row, "icon_url");
    app.storeID = row.text("store_id");
    app.country = row.text("country");
    app.name = row.text("name");
    app.face.rating = row.optionalReal("rating");
    app.face.ratingCount = row.optionalInt64("rating_count");
    app.seenAt = row.instant("seen_at", "store_app seen_at");
    return app;
}

// Looks only at the exact country and has no fallback; storeApps is the lookup that also accepts
// other countries.
std::optional<StoreApp> TalliskDatabase::storeApp(Connection& c, Store store,
                                                  std::string_view storeID,
                                                  std::string_view country)
{
    Statement s(c, "SELECT * FROM store_app WHERE store = ? AND store_id = ? AND country = ?");
    s.bindAll(rawValue(store), storeID, country);
    if (!s.step()) return std::nullopt;
    return storeApp(s);
}

std::optional<StoreApp> TalliskDatabase::storeApp(Store store, std::string_view storeID,
                                                  std::string_view country) const
{
    return read([&](Connection& c) { return storeApp(c, store, storeID, country); });
}

// Gives the rows of every country for these apps, oldest first. latestFaces depends on that order
// to let the latest one win.
std::vector<StoreApp> TalliskDatabase::storeAppSightings(Connection& c, Store store,
                                                         const std::vector<std::string>& ids)
{
    std::vector<StoreApp> sightings;
    if (ids.empty()) return sightings;
    // The IDs travel as one JSON array that json_each unfolds into rows, so the SQL stays the same
    // for a list of any length and does not run into SQLite's limit on bound parameters.
    Statement s(c, "SELECT * FROM store_app WHERE store = ?1 AND store_id IN "
                   "(SELECT value FROM json_each(?2)) ORDER BY seen_at");
    s.bindAll(rawValue(store), compactJSON(nlohmann::json(ids)));
    while (s.step())
        sightings.push_back(storeApp(s));
    return sightings;
}

// Picks one sighting per app. With "us" wanted and sightings from de, us and fr in that order, us
// replaces de and fr does not replace us. Without the us row, fr would win as the latest.
std::map<std::string, StoreApp> TalliskDatabase::latestFaces(const std::vector<StoreApp>& sightings,
                                                             std::string_view country)
{
    // In seen order, a later row wins unless the kept one is of the wanted country.
    std::map<std::string, StoreApp> faces;
    for (const auto& app : sightings) {
        const auto kept = faces.find(app.storeID);
        if (kept == faces.end())
            faces.emplace(app.storeID, app);
        else if (kept->second.country != country || app.country == country)
            kept->second = app;
    }
    return faces;
}

std::map<std::string, StoreApp> TalliskDatabase::storeApps(Connection& c, Store store,
                                                           const std::vector<std::string>& ids,
                                                           std::string_view country)
{
    // The key holds one row per country, and a row of the wanted country always wins: only the
    // apps without one need every country's sightings. A search page names hundreds of apps, each
    // seen in many countries, so this keeps a page's read to one row per app.
    std::map<std::string, StoreApp> faces;
    if (ids.empty()) return faces;
    {
        Statement s(c, "SELECT * FROM store_app WHERE store = ?1 AND country = ?2 AND store_id IN "
                       "(SELECT value FROM json_each(?3))");
        s.bindAll(rawValue(store), country, compactJSON(nlohmann::json(ids)));
        while (s.step()) {
            StoreApp app = storeApp(s);
            // The key is copied before the app is moved from, because a pair builds its first
            // member before its second.
            faces.emplace(app.storeID, std::move(app));
        }
    }
    std::vector<std::string> elsewhere;
    // Collects the apps still without a face. If none are left, storeAppSightings returns at once
    // without a query.
    for (const std::string& id : ids)
        if (!faces.contains(id)) elsewhere.push_back(id);
    // An app never seen in any country is simply absent from the result, so callers must look each
    // ID up rather than assume it is there.
    for (auto& [id, app] : latestFaces(storeAppSightings(c, store, elsewhere), country))
        faces.emplace(id, std::move(app));
    return faces;
}

std::map<std::string, StoreApp> TalliskDatabase::storeApps(Store store,
                                                           const std::vector<std::string>& ids,
                                                           std::string_view country) const
{
    if (ids.empty()) return {};
    return read([&](Connection& c) { return storeApps(c, store, ids, country); });
}

std::vector<IconWanted> TalliskDatabase::iconsWanted(Connection& c)
{
    // With a single MAX, SQLite takes the other columns from the row holding the maximum: the
    // address of the most recent sighting that has one.
    Statement s(c, "SELECT store, store_id, icon_url, MAX(seen_at) AS seen FROM store_app\n"
                   "WHERE icon_url IS NOT NULL GROUP BY store, store_id ORDER BY seen DESC, "
                   "store, store_id");
    // The list runs from the most recently seen icon to the oldest; store and ID settle ties,
    // which keeps the order repeatable.
    std::vector<IconWanted> wanted;
    while (s.step()) {
        const auto store = storeFromRaw(s.text("store"));
        const auto url = storedAddress(s, "icon_url");
        // A row with an unknown store or an unusable address is left out without failing the rest
        // of the list.
        if (!store || !url) continue;
        wanted.push_back(IconWanted{*store, s.text("store_id"), *url});
    }
    return wanted;
}

std::vector<IconWanted> TalliskDatabase::iconsWanted() const
{
    return read([](Connection& c) { return iconsWanted(c); });
}

// Finds tracked apps that have no icon address in any country. An app with no store_app row at all
// also qualifies, because NOT EXISTS is true for it.
std::vector<StoreAppKey> TalliskDatabase::facelessTrackedApps(Connection& c)
{
    Statement s(c, "SELECT a.store, a.store_id FROM app a\n"
                   "WHERE NOT EXISTS (SELECT 1 FROM store_app s WHERE s.store = a.store AND "
                   "s.store_id = a.store_id AND s.icon_url IS NOT NULL)\n"
                   "ORDER BY a.store_id");
    std::vector<StoreAppKey> apps;
    while (s.step()) {
        const auto store = storeFromRaw(s.text("store"));
        if (!store) continue;
        apps.push_back(StoreAppKey{*store, s.text("store_id")});
    }
    return apps;
}

std::vector<StoreAppKey> TalliskDatabase::facelessTrackedApps() const
{
    return read([](Connection& c) { return facelessTrackedApps(c); });
}

// Judges each country's row by itself: an app is listed under every country whose row lacks an
// icon, even if another country's row has one. Apps never seen in a country do not appear under
// it.
std::map<std::string, std::vector<std::string>> TalliskDatabase::facelessAppStoreApps(Connection& c)
{
    Statement s(c, "SELECT country, store_id FROM store_app WHERE store = ? AND icon_url IS NULL "
                   "ORDER BY store_id");
    s.bind(1, rawValue(Store::appStore));
    std::map<std::string, std::vector<std::string>> byCountry;
    while (s.step())
        byCountry[s.text("country")].push_back(s.text("store_id"));
    return byCountry;
}

std::map<std::string, std::vector<std::string>> TalliskDatabase::facelessAppStoreApps() const
{
    return read([](Connection& c) { return facelessAppStoreApps(c); });
}

std::vector<std::string> TalliskDatabase::marketCountries(Connection& c, Store store)
{
    Statement s(c, "SELECT country FROM market WHERE store = ? AND enabled = 1 ORDER BY id");
    s.bind(1, rawValue(store));
    std::vector<std::string> countries;
    while (s.step()) {
        auto country = s.text("country");
        // Several markets can share a country. Repeats are dropped here to keep the order of the
        // market IDs: us, de, us gives us, de.
        if (std::find(countries.begin(), countries.end(), country) == countries.end())
            countries.push_back(std::move(country));
    }
    return countries;
}

std::vector<std::string> TalliskDatabase::marketCountries(Store store) const
{
    return read([&](Connection& c) { return marketCountries(c, store); });
}

} // namespace tallisk
