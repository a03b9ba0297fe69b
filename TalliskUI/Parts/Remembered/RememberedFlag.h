#pragma once

#include <string>
#include <string_view>

namespace tallisk {

class Preferences;

// A yes/no choice of a page that outlives the page (a list's "show all"): kept in the preferences
// under its key, default off, shared by every view that names the same key. Without preferences
// (pictures, tests of a lone view) the choice lasts as long as the object. Main thread only.
// The window's preferences reach a page in its `ScreenContext`.
class RememberedFlag {
public:
    RememberedFlag(Preferences* preferences, std::string key);

    bool on() const { return m_on; }
    void set(bool on);

private:
    Preferences* m_preferences;
    std::string m_key;
    bool m_on = false;
};

} // namespace tallisk
