/*
 * Keeps small text marks either in the shared preferences or in a map guarded by a mutex. The
 * preferences form forwards each call to the store and hands a change function none where the
 * stored value is not a string. The in-memory form sends a set through the same locked step as a
 * modify.
 */
#include "Platform/HealthMarks.h"

namespace tallisk {

namespace {

std::optional<std::string> asText(const std::optional<Preferences::Value>& value)
{
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

} // namespace

std::optional<std::string> PreferencesHealthMarks::string(std::string_view key) const
{
    return m_preferences.string(key);
}

void PreferencesHealthMarks::set(std::optional<std::string> value, std::string_view key)
{
    m_preferences.setString(key, value);
}

void PreferencesHealthMarks::modify(std::string_view key, const Change& change)
{
    m_preferences.modify(
        key, [&](std::optional<Preferences::Value> current) -> std::optional<Preferences::Value> {
            auto next = change(asText(current));
            if (!next) return std::nullopt;
            return Preferences::Value(std::move(*next));
        });
}

std::optional<std::string> MemoryHealthMarks::string(std::string_view key) const
{
    std::lock_guard guard(m_lock);
    auto found = m_values.find(key);
    if (found == m_values.end()) return std::nullopt;
    return found->second;
}

void MemoryHealthMarks::set(std::optional<std::string> value, std::string_view key)
{
    // Takes no lock itself: modify locks m_lock, and locking a std::mutex twice in one thread is
    // undefined behaviour.
    modify(key, [&](const std::optional<std::string>&) { return value; });
}

void MemoryHealthMarks::modify(std::string_view key, const Change& change)
{
    std::lock_guard guard(m_lock);
    auto found = m_values.find(key);
    std::optional<std::string> current;
    if (found != m_values.end()) current = found->second;
    // The change runs with the lock held, so it must not call this object again. If it throws, the
    // map stays as it was.
    auto next = change(std::move(current));
    if (next)
        m_values.insert_or_assign(std::string(key), std::move(*next));
    else if (found != m_values.end())
        m_values.erase(found);
}

} // namespace tallisk
