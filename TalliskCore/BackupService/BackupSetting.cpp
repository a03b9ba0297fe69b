/*
 * Reads and writes one Boolean preference through the same key; a read without a stored Boolean
 * gives true.
 */
#include "BackupService/BackupSetting.h"

#include "Platform/Preferences.h"

namespace tallisk::BackupSetting {

bool enabled(const Preferences& preferences)
{
    return preferences.boolean(key).value_or(true);
}

void set(Preferences& preferences, bool enabled)
{
    preferences.setBoolean(key, enabled);
}

} // namespace tallisk::BackupSetting
