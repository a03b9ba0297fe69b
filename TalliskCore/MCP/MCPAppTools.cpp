// The tool dispatcher, the choice of the app a tool is about, and the tools about apps as a whole.

#include "MCP/MCPServer.h"
#include "ReadModels/Seal.h"
#include "Records/Alert.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

using JSON = nlohmann::json;

// Tools about a single app get it from pick first, so a request for an app that cannot be found
// fails before the tool starts. track needs the raw arguments as well, for its phrase and country.
// The names have to agree with those in tools(): an entry added there also needs a branch here.
JSON MCPServer::call(std::string_view name, const JSON& arguments) const
{
    // One day for the whole call, even when it runs across midnight.
    const Day day = m_today();
    if (name == "apps") return apps();
    if (name == "status") return statusTool(arguments, day);
    if (name == "today") return today(pick(arguments), day);
    if (name == "grid") return grid(pick(arguments), day);
    if (name == "keyword_history") return keywordHistory(arguments, day);
    if (name == "competitors") return competitors(pick(arguments), day);
    if (name == "keyword_ideas") return ideas(arguments);
    if (name == "track_keyword") return track(pick(arguments), arguments, day);
    if (name == "follow_competitor") return follow(arguments, day);
    throw ToolError("unknown tool « " + std::string(name) + " »");
}

// An app_id decides alone, and a store given with it is only checked against the app, with an
// error when they disagree. Without an id the store chooses, the App Store by default.
TrackedApp MCPServer::pick(const JSON& arguments) const
{
    const auto apps = m_db->apps();
    std::optional<Store> asked;
    if (const auto store = arguments.find("store"); store != arguments.end() && store->is_string())
        asked = storeFromRaw(store->get_ref<const std::string&>());
    const auto found = arguments.find("app_id");
    // A value that integer refuses counts as no id at all, which leads to the default app below.
    const auto id = found == arguments.end() ? std::nullopt : integer(&*found);

    if (id) {
        for (const auto& app : apps) {
            if (app.id != id) continue;
            if (asked && app.store != *asked)
                throw ToolError("app " + std::to_string(*id) + " is on " +
                                std::string(rawValue(app.store)) + ", not " +
                                std::string(rawValue(*asked)));
            return app;
        }
        throw ToolError("no app " + std::to_string(*id));
    }
    const Store wanted = asked.value_or(Store::appStore);
    // Two passes, so that an app of the user's own is preferred even when a watched one of the
    // same store is listed before it.
    for (const auto& app : apps)
        if (app.isMine && app.store == wanted) return app;
    for (const auto& app : apps)
        if (app.store == wanted) return app;
    throw ToolError("no app on " + std::string(rawValue(wanted)));
}

JSON MCPServer::apps() const
{
    JSON list = JSON::array();
    for (const auto& app : m_db->apps())
        list.push_back(JSON{{"id", app.id.value_or(0)},
                            {"label", orNull(app.label)},
                            {"mine", app.isMine},
                            {"name", app.name},
                            {"store", rawValue(app.store)},
                            {"store_id", app.storeID}});
    return list;
}

JSON MCPServer::statusTool(const JSON& arguments, Day day) const
{
    // A day that is present but unreadable is an error and does not fall back to today, so an
    // answer is not mistaken for another day's.
    if (const auto asked = arguments.find("day"); asked != arguments.end()) {
        const auto parsed =
            asked->is_string() ? Day::parse(asked->get_ref<const std::string&>()) : std::nullopt;
        if (!parsed) throw ToolError("day must be yyyy-MM-dd");
        day = *parsed;
    }
    // Read once, so all seals are judged at the same moment.
    const auto now = m_now();
    JSON apps = JSON::array();
    for (const auto& app : m_db->apps()) {
        if (!app.isMine) continue;
        apps.push_back(JSON{{"app", app.name},
                            {"seal", Seal::text(Seal::state(*m_db, app, day, now), m_calendar)},
                            {"store", rawValue(app.store)}});
    }
    JSON alerts = JSON::array();
    for (const auto& alert : m_db->alerts(day))
        alerts.push_back(JSON{{"kind", rawValue(alert.kind)}, {"message", alert.message}});
    return JSON{{"alerts", alerts}, {"apps", apps}, {"day", day.string()}};
}

} // namespace tallisk
