#pragma once

#include "Platform/Preferences.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Small texts under fixed keys ("health.failedDays", "health.agentReport", "alerts.choices", ...)
// through which the background agent and the window tell each other how measuring goes. Jobs and
// models take the marks as a collaborator, so tests pass the in-memory form.
class HealthMarks {
public:
    // Given the mark's current text (none when absent), gives the text to keep (none removes it).
    using Change = std::function<std::optional<std::string>(std::optional<std::string> current)>;

    virtual ~HealthMarks() = default;

    virtual std::optional<std::string> string(std::string_view key) const = 0;
    // None removes the mark.
    virtual void set(std::optional<std::string> value, std::string_view key) = 0;
    // Reads, changes and writes one mark as one step, so that the agent and the window updating the
    // same mark at once never lose either change.
    virtual void modify(std::string_view key, const Change& change) = 0;
};

// The marks kept in the application's preferences, under their keys as they stand. Only text
// values count: a value of another type under a mark's key reads as absent. Writes throw the
// preferences' errors.
class PreferencesHealthMarks final : public HealthMarks {
public:
    // The preferences must outlive the marks.
    explicit PreferencesHealthMarks(Preferences& preferences) : m_preferences(preferences) {}

    std::optional<std::string> string(std::string_view key) const override;
    void set(std::optional<std::string> value, std::string_view key) override;
    void modify(std::string_view key, const Change& change) override;

private:
    Preferences& m_preferences;
};

// Marks that live as long as the object; any thread may use it.
class MemoryHealthMarks final : public HealthMarks {
public:
    std::optional<std::string> string(std::string_view key) const override;
    void set(std::optional<std::string> value, std::string_view key) override;
    void modify(std::string_view key, const Change& change) override;

private:
    mutable std::mutex m_lock;
    std::map<std::string, std::string, std::less<>> m_values;
};

} // namespace tallisk
