#pragma once

#include "Platform/WakeSchedule.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

// The daily wake of the settings page: whether the system's daily wake is this program's, another's
// or absent, the measuring time ours was installed for and the one the background unit now runs
// at, and installing, moving or removing it. Each change asks for an administrator's password, so
// one runs at a time and only ever when asked. Every read goes to the system again.
//
// It lives on the main thread; the wake's helper and the files it reads run on a worker. Views
// observe `changed()`.
class WakeModel final : public QObject {
    Q_OBJECT

public:
    using AgentTime = std::function<std::optional<DailyTime>()>;

    // `wake`: none leaves nothing to read or change. `agentTime` is called on a worker.
    WakeModel(std::shared_ptr<WakeSchedule> wake, AgentTime agentTime, QObject* parent = nullptr);

    // Whether there is a wake to read and change at all.
    bool available() const { return m_wake != nullptr; }
    const WakeState& state() const { return m_state; }
    // The measuring time our wake was installed for; none when not known.
    const std::optional<DailyTime>& setFor() const { return m_setFor; }
    // The background unit's daily time, the standard one until read.
    DailyTime agent() const { return m_agent; }
    bool busy() const { return m_busy; }
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    // Ours still follows an older measuring time.
    bool behind() const;

    void read();
    // Installs or removes the wake; false, changing nothing, while a change runs or without a wake.
    bool set(bool on);
    void move();
    // The daily measuring time changed: a wake of ours installed for another time moves, asking
    // once.
    void follow();

Q_SIGNALS:
    void changed();

private:
    struct Seen {
        WakeState state;
        std::optional<DailyTime> stored;
        DailyTime agent;
    };
    enum class Change { install, remove };
    void change(Change change);
    void land(const Seen& seen);

    std::shared_ptr<WakeSchedule> m_wake;
    AgentTime m_agentTime;
    WakeState m_state;
    std::optional<DailyTime> m_setFor;
    DailyTime m_agent = LaunchAgent::standard;
    bool m_busy = false;
    std::optional<ActionOutcome> m_outcome;
};

} // namespace tallisk
