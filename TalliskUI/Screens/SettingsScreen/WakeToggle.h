#pragma once

#include "Pages/Settings/WakeModel.h"

#include <QWidget>

#include <optional>

namespace tallisk {

class InkSwitch;

// The switch that has the computer woken every day one minute after the daily measuring time. It
// shows the page's wake model: whether the system's daily wake is this program's, another's or
// absent, a warning when ours still follows an older measuring time, and the button that moves it.
// Installing, moving and removing ask for an administrator's password: only ever after a click,
// and one change at a time, since the switch and the move button are disabled while a change runs.
// Every display reads the system again.
class WakeToggle final : public QWidget {
public:
    // A model without a wake leaves the switch off and disabled.
    explicit WakeToggle(WakeModel& model, QWidget* parent = nullptr);

    const WakeState& state() const { return m_model.state(); }
    bool busy() const { return m_model.busy(); }
    InkSwitch& wakeSwitch() const { return *m_switch; }
    // The line under the note, for tests: its texts joined.
    QString line() const;
    const std::optional<ActionOutcome>& outcome() const { return m_model.outcome(); }

    void read();
    void set(bool on);
    void move();
    // The daily measuring time changed: a wake of ours follows it by itself.
    void follow();

private:
    void rebuild();

    WakeModel& m_model;
    InkSwitch* m_switch;
    QWidget* m_spinner;
    QWidget* m_detail = nullptr;
};

} // namespace tallisk
