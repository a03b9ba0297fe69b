#pragma once

#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace tallisk {

class Preferences;

// A text choice of a page that outlives the page (the keywords page's layout): kept in the
// preferences under its key, and heard by every view of the same window that listens to the key,
// so two views showing one choice never disagree. The window's preferences and its listeners
// reach a page in its `ScreenContext`. Without preferences (pictures, tests of a lone view) the
// choice lasts as long as the object; without listeners it is heard by no one else. Main thread
// only.
class RememberedText {
public:
    using Listener = std::function<void(const std::string& value)>;

    // The listeners of one window's remembered texts. The window keeps one for as long as its
    // pages live.
    class Listeners {
    public:
        void tell(const std::string& key, const std::string& value);
        void add(const std::string& key, QObject& receiver, Listener listener);

    private:
        struct Entry {
            std::string key;
            QPointer<QObject> receiver;
            Listener listener;
        };
        std::vector<Entry> m_entries;
    };

    RememberedText(Preferences* preferences, Listeners* listeners, std::string key);

    // None while the key holds no text.
    std::optional<std::string> value() const;
    // Stores the text and tells the window's listeners of the key, this one's included.
    void set(const std::string& value);
    // Calls `listener` with each text set for the key in this window, for as long as `receiver`
    // lives.
    void listen(QObject& receiver, Listener listener);

private:
    Preferences* m_preferences;
    Listeners* m_listeners;
    std::string m_key;
    std::optional<std::string> m_value;
};

} // namespace tallisk
