#include "Remembered/RememberedFlag.h"

#include "Platform/Preferences.h"

#include <exception>

namespace tallisk {

RememberedFlag::RememberedFlag(Preferences* preferences, std::string key)
    : m_preferences(preferences), m_key(std::move(key))
{
    if (!m_preferences) return;
    try {
        m_on = m_preferences->boolean(m_key).value_or(false);
    } catch (const std::exception&) {
        // An unreadable preferences file leaves the list as it starts: nothing is lost.
        m_on = false;
    }
}

void RememberedFlag::set(bool on)
{
    m_on = on;
    if (!m_preferences) return;
    try {
        m_preferences->setBoolean(m_key, on);
    } catch (const std::exception&) {
        // The choice still holds on screen; only its memory across launches is lost.
    }
}

} // namespace tallisk
