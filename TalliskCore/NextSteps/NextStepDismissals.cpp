/*
 * Keeps the record of steps put aside and carries it to and from one preference text. Reading goes
 * from the stored value through a type check and a JSON parse to a map of days. The return day is
 * worked out in one place, on which both the hidden check and the pruning rest. Editing a record
 * in memory stores nothing by itself; the change function wraps such an edit in a read and a
 * write.
 */
#include "NextSteps/NextStepDismissals.h"

#include "Platform/Preferences.h"

#include <nlohmann/json.hpp>

namespace tallisk {

namespace {

std::map<std::string, Day> decoded(const std::optional<std::string>& text)
{
    if (!text) return {};
    // With exceptions off, malformed text comes back as a discarded value, which must be caught
    // before the members are read.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return {};
    std::map<std::string, Day> days;
    for (const auto& [id, value] : json.items()) {
        if (!value.is_string()) return {};
        const auto day = Day::parse(value.get<std::string>());
        if (!day) return {};
        days.emplace(id, *day);
    }
    return days;
}

std::optional<std::string> storedText(const std::optional<Preferences::Value>& value)
{
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

} // namespace

NextStepDismissals::NextStepDismissals(const std::optional<std::string>& encoded)
    : dismissedOn(decoded(encoded))
{
}

std::string NextStepDismissals::encoded() const
{
    // Starting from an explicit object makes an empty record come out as "{}" rather than "null".
    auto json = nlohmann::json::object();
    for (const auto& [id, day] : dismissedOn)
        json[id] = day.string();
    try {
        // An object's members come out sorted by name; slashes are never escaped.
        return json.dump();
    } catch (const nlohmann::json::exception&) {
        // An id that is no valid UTF-8 cannot be written: keep no dismissal rather than half a
        // record.
        return "{}";
    }
}

bool NextStepDismissals::isHidden(const std::string& id, Day today) const
{
    const auto shows = back(id);
    // A step put aside on the 1st is back on the 15th, so the 14th still hides it and the 15th
    // does not.
    return shows && today < *shows;
}

std::optional<Day> NextStepDismissals::back(const std::string& id) const
{
    const auto found = dismissedOn.find(id);
    if (found == dismissedOn.end()) return std::nullopt;
    return found->second.adding(days);
}

void NextStepDismissals::dismiss(const std::string& id, Day on)
{
    // Assignment replaces an earlier day; emplace would keep the old one and not restart the wait.
    dismissedOn[id] = on;
}

void NextStepDismissals::restore(const std::string& id)
{
    dismissedOn.erase(id);
}

void NextStepDismissals::restoreAll()
{
    dismissedOn.clear();
}

NextStepDismissals NextStepDismissals::pruned(Day today) const
{
    NextStepDismissals kept;
    for (const auto& [id, day] : dismissedOn)
        if (isHidden(id, today)) kept.dismissedOn.emplace(id, day);
    return kept;
}

NextStepDismissals NextStepDismissals::stored(const Preferences& preferences)
{
    return NextStepDismissals(storedText(preferences.value(storageKey)));
}

void NextStepDismissals::change(Preferences& preferences,
                                const std::function<void(NextStepDismissals&)>& edit)
{
    preferences.modify(storageKey, [&](std::optional<Preferences::Value> current) {
        // The edit works on the value handed over inside the modify call, since a record read
        // earlier could miss another writer's change.
        NextStepDismissals record(storedText(current));
        edit(record);
        return std::optional<Preferences::Value>(record.encoded());
    });
}

} // namespace tallisk
