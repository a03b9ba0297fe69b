/*
 * Keeps the user's alert choices as one JSON text in the health marks. read() fetches and decodes
 * that text, and save() encodes and writes the whole of it, so a change means reading, calling
 * set() and saving again.
 */
#include "AlertDelivery/AlertChoices.h"

#include "Platform/HealthMarks.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <vector>

namespace tallisk {

bool AlertChoices::sends(AlertKind kind) const
{
    const auto topic = topicOf(kind);
    return !topic || sends(*topic);
}

void AlertChoices::set(AlertTopic topic, bool on)
{
    if (on)
        off.erase(topic);
    else
        off.insert(topic);
}

AlertChoices AlertChoices::read(const HealthMarks& marks)
{
    const auto text = marks.string(key);
    if (!text) return {};
    return decode(*text);
}

void AlertChoices::save(HealthMarks& marks) const
{
    marks.set(encode(), key);
}

AlertChoices AlertChoices::decode(std::string_view text)
{
    // One wrong type discards everything: with notifications false but "off" not an array, the
    // result is the defaults, with notifications on.
    try {
        const auto json = parseJSON(text);
        objectValue(json, "AlertChoices");
        AlertChoices choices;
        if (const auto* notifications = optionalMember(json, "notifications"))
            choices.notifications = boolValue(*notifications, "notifications");
        if (const auto* names = optionalMember(json, "off"))
            for (const auto& name : arrayValue(*names, "off"))
                if (const auto topic = alertTopicFromRaw(stringValue(name, "off")))
                    choices.off.insert(*topic);
        return choices;
    } catch (const std::exception&) {
        return {};
    }
}

std::string AlertChoices::encode() const
{
    std::vector<std::string> names;
    for (const auto topic : off)
        names.emplace_back(rawValue(topic));
    // The set is ordered by the topics' enum values, not by their names, so the names need a sort
    // of their own.
    std::ranges::sort(names);
    nlohmann::json json = nlohmann::json::object();
    json["notifications"] = notifications;
    json["off"] = names;
    return compactJSON(json);
}

} // namespace tallisk
