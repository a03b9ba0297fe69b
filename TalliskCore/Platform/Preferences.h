#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The application's preferences domain: small choices and marks (the interface language, health
// marks, alert choices, ...) shared by the window and the background agent. Keys are used as they
// stand. Values keep their JSON types, so a text and a Boolean under one key are never taken for
// each other: a typed read of a value of another type reads as absent.
//
// Reads never fail: a missing or unreadable store reads as empty. Writes throw the file system's
// error when the store cannot be written.
class Preferences {
public:
    using Value = nlohmann::json;
    // Given the key's current value (none when absent), gives the value to keep (none removes it).
    using Change = std::function<std::optional<Value>(std::optional<Value> current)>;

    virtual ~Preferences() = default;

    virtual std::optional<Value> value(std::string_view key) const = 0;
    // Every key with its value, as one JSON object read in one go.
    virtual Value values() const = 0;
    // The file that other processes change the store through; none for a store that has none.
    virtual std::optional<std::filesystem::path> backingFile() const { return std::nullopt; }

    // Reads the key's current value, hands it to `change` and keeps what it gives, as one step: no
    // other writer of the same store, in this process or another, comes in between, and the other
    // keys stay as that writer left them. `change` must not touch the store itself.
    virtual void modify(std::string_view key, const Change& change) = 0;

    void setValue(std::string_view key, std::optional<Value> value);
    void remove(std::string_view key) { setValue(key, std::nullopt); }

    std::optional<std::string> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    // None removes the key.
    void setString(std::string_view key, std::optional<std::string_view> value);
    void setBoolean(std::string_view key, bool value);
};

} // namespace tallisk
