/*
 * Keeps at most one brief per app in app_brief, with the time it was saved. Saving first passes
 * the text through AppBrief::fitted, and a result with nothing in it removes the stored brief.
 * brief reads one app's row, and briefs reads them all into a map by app id.
 */
#include "Records/AppBrief.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

AppBrief storedBrief(const Statement& row)
{
    return AppBrief{.appID = row.int64("app_id"),
                    .text = row.text("text"),
                    .updated = row.instant("updated_at", "app_brief")};
}

} // namespace

void TalliskDatabase::saveBrief(Connection& c, std::int64_t appID, std::string_view text,
                                Instant at)
{
    // Emptiness is judged on the fitted text, not on the input, so input that fits down to nothing
    // deletes the row and no empty brief is stored.
    const std::string fitted = AppBrief::fitted(text);
    if (fitted.empty()) {
        Statement s(c, "DELETE FROM app_brief WHERE app_id = ?");
        s.bind(1, appID);
        s.run();
        return;
    }
    Statement s(c, "INSERT OR REPLACE INTO app_brief (app_id, text, updated_at) VALUES (?, ?, ?)");
    s.bindAll(appID, fitted, at);
    s.run();
}

void TalliskDatabase::saveBrief(std::int64_t appID, std::string_view text, Instant at)
{
    write([&](Connection& c) { saveBrief(c, appID, text, at); });
}

std::optional<AppBrief> TalliskDatabase::brief(Connection& c, std::int64_t appID)
{
    Statement s(c, "SELECT * FROM app_brief WHERE app_id = ?");
    s.bind(1, appID);
    if (!s.step()) return std::nullopt;
    return storedBrief(s);
}

std::optional<AppBrief> TalliskDatabase::brief(std::int64_t appID) const
{
    return read([&](Connection& c) { return brief(c, appID); });
}

std::map<std::int64_t, AppBrief> TalliskDatabase::briefs(Connection& c)
{
    Statement s(c, "SELECT * FROM app_brief");
    std::map<std::int64_t, AppBrief> found;
    while (s.step()) {
        auto brief = storedBrief(s);
        // Reading appID beside the move is sound: std::move is only a cast, and moving a struct
        // leaves its integer members unchanged.
        found.emplace(brief.appID, std::move(brief));
    }
    return found;
}

std::map<std::int64_t, AppBrief> TalliskDatabase::briefs() const
{
    return read([](Connection& c) { return briefs(c); });
}

} // namespace tallisk
