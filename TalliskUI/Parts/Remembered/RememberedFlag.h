#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace tallisk {

class Preferences;

// A yes/no choice of a page that outlives the page (a list's "show all"): kept in the preferences
// under its key, default off, shared by every view that names the same key. Without preferences
// (pictures, tests of a lone view) the choice lasts as long as the object. Main thread only.
class RememberedFlag {
public:
    RememberedFlag(Preferences* preferences, std::string key);

    bool on() const { return m_on; }
    void set(bool on);

    // The window hands its preferences to the pages under `root`, which find them with `above`.
    static void provide(QWidget& root, Preferences& preferences);
    // The preferences provided to `widget` or an ancestor; none outside a window.
    static Preferences* above(const QWidget& widget);

private:
    Preferences* m_preferences;
    std::string m_key;
    bool m_on = false;
};

} // namespace tallisk
