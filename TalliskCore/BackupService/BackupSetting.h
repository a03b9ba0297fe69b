#pragma once

#include <string_view>

namespace tallisk {

class Preferences;

// The user's switch for the whole exchange with the backup service, a Boolean in the application's
// preferences domain that the window and the background agent share. Anything but a stored
// Boolean (nothing, or a text) means on: the exchange runs until the user turns it off.
namespace BackupSetting {

inline constexpr std::string_view key = "backup.enabled";

bool enabled(const Preferences& preferences);
// Throws the preferences' write error.
void set(Preferences& preferences, bool enabled);

} // namespace BackupSetting

} // namespace tallisk
