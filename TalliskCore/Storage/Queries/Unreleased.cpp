/*
 * Keeps the ids of unreleased apps as one comma-separated setting, and gives an app's row a new
 * store id and name. setUnreleased reads the whole set, changes one id and stores the whole text
 * again, so its read and its write belong inside one write call, as the overload without a
 * Connection arranges.
 */
#include "Records/TrackedApp.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <charconv>

namespace tallisk {

namespace {

constexpr std::string_view kUnreleasedKey = "apps.unreleased";

// A whole decimal number that fits 64 bits, with an optional sign and nothing else.
std::optional<std::int64_t> listedNumber(std::string_view text)
{
    // from_chars takes a leading minus but no plus, so the plus is removed first. The second test
    // stops +-5 from being read as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Overflow and an empty piece give an error, while 12a stops before the end; all are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::set<std::int64_t> TalliskDatabase::unreleasedApps(Connection& c)
{
    const std::string stored = setting(c, kUnreleasedKey).value_or("");
    std::set<std::int64_t> ids;
    std::string_view rest = stored;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto piece = rest.substr(0, comma);
        // Pieces that are not numbers are passed over: 7,,x,+9 gives {7, 9}, and the next
        // setUnreleased stores only those.
        if (const auto id = listedNumber(piece)) ids.insert(*id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

std::set<std::int64_t> TalliskDatabase::unreleasedApps() const
{
    return read([](Connection& c) { return unreleasedApps(c); });
}

void TalliskDatabase::setUnreleased(Connection& c, std::int64_t appID, bool unreleased)
{
    auto ids = unreleasedApps(c);
    if (unreleased)
        ids.insert(appID);
    else
        ids.erase(appID);
    std::string value;
    for (const auto id : ids) {
        if (!value.empty()) value += ',';
        value += std::to_string(id);
    }
    setSetting(c, kUnreleasedKey, value);
}

void TalliskDatabase::setUnreleased(std::int64_t appID, bool unreleased)
{
    write([&](Connection& c) { setUnreleased(c, appID, unreleased); });
}

TrackedApp TalliskDatabase::relink(Connection& c, std::int64_t appID, std::string_view storeID,
                                   std::string_view name)
{
    Statement update(c, "UPDATE app SET store_id = ?, name = ? WHERE id = ?");
    update.bindAll(storeID, name, appID);
    update.run();
    Statement select(c, "SELECT * FROM app WHERE id = ?");
    select.bind(1, appID);
    // An UPDATE with an unknown id changes no row and does not fail, so a missing app shows only
    // here.
    if (!select.step()) throw StorageError::corrupt("app " + std::to_string(appID) + " gone");
    return app(select);
}

TrackedApp TalliskDatabase::relink(std::int64_t appID, std::string_view storeID,
                                   std::string_view name)
{
    return write([&](Connection& c) { return relink(c, appID, storeID, name); });
}

} // namespace tallisk
