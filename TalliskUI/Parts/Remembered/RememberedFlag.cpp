#include "Remembered/RememberedFlag.h"

#include "Platform/Preferences.h"

#include <QVariant>
#include <QWidget>

#include <exception>

namespace tallisk {

namespace {

constexpr const char* kPreferencesProperty = "tallisk.preferences";

} // namespace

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

void RememberedFlag::provide(QWidget& root, Preferences& preferences)
{
    root.setProperty(kPreferencesProperty, QVariant::fromValue(static_cast<void*>(&preferences)));
}

Preferences* RememberedFlag::above(const QWidget& widget)
{
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(kPreferencesProperty);
        if (value.isValid()) return static_cast<Preferences*>(value.value<void*>());
    }
    return nullptr;
}

} // namespace tallisk
