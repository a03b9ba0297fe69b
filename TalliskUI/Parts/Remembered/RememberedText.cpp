#include "Remembered/RememberedText.h"

#include "Remembered/RememberedFlag.h"
#include "Platform/Preferences.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <vector>

namespace tallisk {

namespace {

constexpr const char* kHubName = "tallisk.rememberedText";

// The listeners of one window, kept on an object that lives as long as the widget that holds the
// window's preferences.
class Hub final : public QObject {
public:
    struct Entry {
        std::string key;
        QPointer<QObject> receiver;
        RememberedText::Listener listener;
    };

    explicit Hub(QObject* parent) : QObject(parent) { setObjectName(kHubName); }

    void tell(const std::string& key, const std::string& value)
    {
        std::erase_if(m_entries, [](const Entry& entry) { return !entry.receiver; });
        // A listener may add another (a page rebuilt on the news): tell the ones held now.
        const std::vector<Entry> now = m_entries;
        for (const Entry& entry : now) {
            if (entry.key == key && entry.receiver) entry.listener(value);
        }
    }
    void add(Entry entry) { m_entries.push_back(std::move(entry)); }

private:
    std::vector<Entry> m_entries;
};

// The widget the window's preferences were provided on: the first ancestor that has them.
QWidget* holder(const QWidget& near)
{
    for (QWidget* w = const_cast<QWidget*>(&near); w != nullptr; w = w->parentWidget()) {
        if (w->property("tallisk.preferences").isValid()) return w;
    }
    return nullptr;
}

} // namespace

RememberedText::RememberedText(const QWidget& near, std::string key)
    : m_preferences(RememberedFlag::above(near)), m_hub(nullptr), m_key(std::move(key))
{
    if (QWidget* root = holder(near)) {
        m_hub = root->findChild<Hub*>(kHubName, Qt::FindDirectChildrenOnly);
        if (m_hub == nullptr) m_hub = new Hub(root);
    }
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
    if (m_hub) static_cast<Hub*>(m_hub)->tell(m_key, value);
}

void RememberedText::listen(QObject& receiver, Listener listener)
{
    if (m_hub) static_cast<Hub*>(m_hub)->add({m_key, &receiver, std::move(listener)});
}

} // namespace tallisk
