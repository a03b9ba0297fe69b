#pragma once

#include "ReadModels/SetupChecklist.h"
#include "Records/Store.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;

namespace tallisk {

class Preferences;
class ProgressBar;

// Which apps' set-up panels the user hid, and which steps were done at the time. The list of keys
// alone ("overview.setup.hidden": comma-separated app keys) cannot tell when a hidden panel should
// come back, so the steps done at hiding are kept beside it, by app key, under a second key: a
// hidden panel shows again while one of them is undone.
namespace SetupHideList {

inline constexpr std::string_view kHiddenKey = "overview.setup.hidden";
inline constexpr std::string_view kDoneKey = "overview.setup.hiddenDone";

// The keys of the stored text, empty pieces dropped.
std::vector<std::string> keys(std::string_view stored);
// The stored text once `appKey` is hidden: the other keys in their order, joined with bare commas.
std::string hiding(std::string_view stored, std::string_view appKey);
// Whether a panel hidden with `doneThen` done must show again for `steps`: a step done then that is
// present and not done now.
bool cameUndone(const std::vector<SetupChecklist::Kind>& doneThen,
                const std::vector<SetupChecklist::Step>& steps);
// The names under which the done steps are kept ("keywords", "storeConnection", ...).
std::string_view name(SetupChecklist::Kind kind);
std::optional<SetupChecklist::Kind> kindNamed(std::string_view name);

} // namespace SetupHideList

// The overview's "Get Set Up" checklist: a progress bar over the steps, done steps as green chips,
// then one row per pending step with why it matters and, most often, a button that opens the page
// to do it. It draws nothing (and takes no room) once every step is done, or while the user has
// hid it for this app. Without preferences (pictures, a lone view) the hiding lasts as long as the
// panel. Main thread only.
class SetupPanel final : public QWidget {
public:
    struct Actions {
        std::function<void()> findKeywords;
        std::function<void()> competitors;
        std::function<void()> settings;
        std::function<void()> traffic;
    };

    struct Action {
        std::string title;
        std::function<void()> run;
    };

    // `appKey`: the store id of the app shown, under which hiding is remembered.
    SetupPanel(std::string appKey, Store store, std::vector<SetupChecklist::Step> steps,
               Actions actions, Preferences* preferences, QWidget* parent = nullptr);

    // Whether the user hid this app's panel (and no step done then has come undone). Named apart
    // from QWidget's own isHidden and hide, which say whether the widget is on screen.
    bool hiddenForApp() const;
    // Whether the panel stands: steps remain and the user has not hidden it.
    bool shows() const { return m_shows; }
    // The Hide link: remembers the app's key and the steps done now, and takes the panel away.
    void hideForApp();

    std::string title(const SetupChecklist::Step& step) const;
    std::string detail(const SetupChecklist::Step& step) const;
    // None for the first week, which only time completes.
    std::optional<Action> action(const SetupChecklist::Step& step) const;

    // What stands, for tests: the progress text, the bar, the chips' titles, the pending rows'
    // titles, whether each row carries a rule above it, and the row buttons (null where none).
    QString progressText() const;
    ProgressBar* bar() const { return m_bar; }
    std::vector<QString> chips() const;
    std::vector<QString> pendingTitles() const;
    std::vector<bool> rowRules() const { return m_rowRules; }
    std::vector<QAbstractButton*> rowButtons() const { return m_rowButtons; }
    QAbstractButton* hideButton() const { return m_hide; }

private:
    std::string storedList() const;
    std::vector<SetupChecklist::Kind> doneWhenHidden() const;
    void build();
    QWidget* header(QWidget* parent);
    QWidget* chip(const SetupChecklist::Step& step, QWidget* parent);
    QWidget* line(const SetupChecklist::Step& step, QWidget* parent);

    std::string m_appKey;
    Store m_store;
    std::vector<SetupChecklist::Step> m_steps;
    Actions m_actions;
    Preferences* m_preferences;
    // The list and the done steps while there are no preferences to keep them.
    std::string m_localList;
    std::vector<SetupChecklist::Kind> m_localDone;
    bool m_shows = false;
    QString m_progress;
    ProgressBar* m_bar = nullptr;
    QAbstractButton* m_hide = nullptr;
    std::vector<QString> m_chips;
    std::vector<QString> m_pending;
    std::vector<bool> m_rowRules;
    std::vector<QAbstractButton*> m_rowButtons;
};

} // namespace tallisk
