#pragma once

#include "AppModel/AppModelState.h"
#include "Platform/WakeSchedule.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

class InkSwitch;

// The switch that has the computer woken every day one minute after the daily measuring time. It
// shows whether the system's daily wake is this program's, another's or absent, warns when ours
// still follows an older measuring time and moves it. Installing, moving and removing ask for an
// administrator's password: only ever after a click, and one change at a time, since the switch
// and the move button are disabled while a change runs. Every display reads the system again.
class WakeToggle final : public QWidget {
public:
    using AgentTime = std::function<std::optional<DailyTime>()>;

    // `wake`: none leaves the switch off and disabled. `agentTime` is called on a worker.
    WakeToggle(std::shared_ptr<WakeSchedule> wake, AgentTime agentTime, QWidget* parent = nullptr);

    const WakeState& state() const { return m_state; }
    bool busy() const { return m_busy; }
    InkSwitch& wakeSwitch() const { return *m_switch; }
    // The line under the note, for tests: its texts joined.
    QString line() const;
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }

    void read();
    void set(bool on);
    void move();
    // The daily measuring time changed: a wake of ours follows it by itself.
    void follow();

private:
    struct Seen {
        WakeState state;
        std::optional<DailyTime> stored;
        DailyTime agent;
    };
    enum class Change { install, remove };
    void change(Change change);
    void land(const Seen& seen);
    void rebuild();

    std::shared_ptr<WakeSchedule> m_wake;
    AgentTime m_agentTime;
    WakeState m_state;
    std::optional<DailyTime> m_setFor;
    DailyTime m_agent = LaunchAgent::standard;
    bool m_busy = false;
    std::optional<ActionOutcome> m_outcome;
    InkSwitch* m_switch;
    QWidget* m_spinner;
    QWidget* m_detail = nullptr;
};

} // namespace tallisk
