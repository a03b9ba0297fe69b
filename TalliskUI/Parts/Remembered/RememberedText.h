#pragma once

#include <functional>
#include <optional>
#include <string>

class QObject;
class QWidget;

namespace tallisk {

class Preferences;

// A text choice of a page that outlives the page (the keywords page's layout): kept in the
// preferences under its key, and heard by every view of the same window that listens to the key,
// so two views showing one choice never disagree. Without preferences (pictures, tests of a lone
// view) the choice lasts as long as the object and is heard by no one else. Main thread only.
class RememberedText {
public:
    using Listener = std::function<void(const std::string& value)>;

    // `near`: a widget of the window (its preferences are found above it, see RememberedFlag).
    RememberedText(const QWidget& near, std::string key);

    // None while the key holds no text.
    std::optional<std::string> value() const;
    // Stores the text and tells the window's listeners of the key, this one's included.
    void set(const std::string& value);
    // Calls `listener` with each text set for the key in this window, for as long as `receiver`
    // lives.
    void listen(QObject& receiver, Listener listener);

private:
    Preferences* m_preferences;
    QObject* m_hub;
    std::string m_key;
    std::optional<std::string> m_value;
};

} // namespace tallisk
