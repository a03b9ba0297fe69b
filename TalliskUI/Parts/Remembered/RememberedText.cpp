#include "Remembered/RememberedText.h"

#include "Platform/Preferences.h"

#include <QObject>

#include <exception>

namespace tallisk {

void RememberedText::Listeners::tell(const std::string& key, const std::string& value)
{
    std::erase_if(m_entries, [](const Entry& entry) { return !entry.receiver; });
    // A listener may add another (a page rebuilt on the news): tell the ones held now.
    const std::vector<Entry> now = m_entries;
    for (const Entry& entry : now) {
        if (entry.key == key && entry.receiver) entry.listener(value);
    }
}

void RememberedText::Listeners::add(const std::string& key, QObject& receiver, Listener listener)
{
    m_entries.push_back({key, &receiver, std::move(listener)});
}

RememberedText::RememberedText(Preferences* preferences, Listeners* listeners, std::string key)
    : m_preferences(preferences), m_listeners(listeners), m_key(std::move(key))
{
    if (!m_preferences) return;
    try {
        m_value = m_preferences->string(m_key);
    } catch (const std::exception&) {
        // An unreadable preferences file leaves the choice at its default: nothing is lost.
        m_value.reset();
    }
}

std::optional<std::string> RememberedText::value() const
{
    return m_value;
}

void RememberedText::set(const std::string& value)
{
    m_value = value;
    if (m_preferences) {
        try {
            m_preferences->setString(m_key, value);
        } catch (const std::exception&) {
            // The choice still holds on screen; only its memory across launches is lost.
        }
    }
    if (m_listeners) m_listeners->tell(m_key, value);
}

void RememberedText::listen(QObject& receiver, Listener listener)
{
    if (m_listeners) m_listeners->add(m_key, receiver, std::move(listener));
}

} // namespace tallisk
