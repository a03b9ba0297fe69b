/*
 * Answers the window model's questions about background measuring by passing them to the launch
 * agent, the preferences and the health marks it was given, and by working out paths from the
 * running program and the environment. It caches no answers, so each call asks again.
 */
#include "StartUp/SystemMeasuring.h"

#include "Platform/HealthMarks.h"
#include "Platform/Preferences.h"
#include "Platform/StartAfterExit.h"
#include "Storage/DataPaths.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <unistd.h>

namespace tallisk {

// `identity` is kept as a reference like the agent, the preferences and the marks, so it too must
// outlive this object; the environment and the path are its own.
SystemMeasuring::SystemMeasuring(Environment environment, const AppIdentity& identity,
                                 std::filesystem::path runningProgram, LaunchAgent& agent,
                                 Preferences& preferences, HealthMarks& marks)
    : m_environment(std::move(environment)), m_identity(identity),
      m_program(std::move(runningProgram)), m_agent(agent), m_preferences(preferences),
      m_marks(marks)
{
}

AppPlacement SystemMeasuring::placement() const
{
    // A relative path has no dependable folder to judge, so the copy counts as unbundled.
    if (!m_program.is_absolute()) return AppPlacement::unbundled();
    return AppPlacement::of(m_program.parent_path(), homeFolder(m_environment));
}

bool SystemMeasuring::quiet() const
{
    // Whatever their values: set at all, they mean the screenshot or the performance mode.
    return m_environment.contains("TALLISK_SNAPSHOT") || m_environment.contains("TALLISK_PERF");
}

bool SystemMeasuring::dataFolderIsCopy() const
{
    return DataPaths::isCopy(m_environment);
}

std::optional<std::filesystem::path> SystemMeasuring::agentExecutable() const
{
    if (!m_program.is_absolute()) return std::nullopt;
    auto agent = m_program.parent_path() / kAgentProgram;
    // With an error code, a failed file check counts as no agent instead of throwing. For a
    // program at /opt/a/window the file tested is /opt/a/tallisk-agent.
    std::error_code error;
    if (!std::filesystem::is_regular_file(agent, error) || ::access(agent.c_str(), X_OK) != 0)
        return std::nullopt;
    return agent;
}

std::optional<LaunchAgent::Installed> SystemMeasuring::installed() const
{
    return m_agent.installed();
}

std::optional<LaunchAgent::Schedule> SystemMeasuring::installedSchedule() const
{
    return m_agent.installedSchedule();
}

void SystemMeasuring::install(const std::filesystem::path& agentExecutable, int hour, int minute,
                              const std::filesystem::path& logs)
{
    m_agent.install(agentExecutable, hour, minute, logs);
}

std::optional<LaunchAgent::Status> SystemMeasuring::status() const
{
    return m_agent.status();
}

void SystemMeasuring::kickstart()
{
    m_agent.kickstart();
}

LaunchAgent::Facts SystemMeasuring::facts() const
{
    return m_agent.facts();
}

// The timer switched off is what keeps the agent from running in the background: turning it back
// on is the user's approval.
void SystemMeasuring::openStartupSettings()
{
    // "enable" brings the timer back for later sessions, and "--now" also starts it at once.
    m_agent.systemctl({"enable", "--now", m_agent.timerName()});
}

std::optional<AgentReport> SystemMeasuring::lastReport() const
{
    return AgentReports::read(m_marks);
}

bool SystemMeasuring::moveOffered() const
{
    // A preference never written reads as not offered yet.
    return m_preferences.boolean(kMoveOfferedKey).value_or(false);
}

void SystemMeasuring::noteMoveOffered()
{
    m_preferences.setValue(kMoveOfferedKey, true);
}

std::variant<AppMove, AppMove::Refusal> SystemMeasuring::planMove() const
{
    return AppMove::planFor(
        m_program.parent_path(), m_program.filename().string(), homeFolder(m_environment),
        xdgFolder(m_environment, "XDG_DATA_HOME", ".local/share"), m_identity.bundleID);
}

void SystemMeasuring::performMove(const AppMove& move)
{
    // Built from the same data folder as in `planMove`: XDG_DATA_HOME, with .local/share as the
    // fallback.
    move.perform(AppMove::xdgTrash(xdgFolder(m_environment, "XDG_DATA_HOME", ".local/share")));
}

void SystemMeasuring::relaunch(const std::filesystem::path& program)
{
    // Must come before the quit: if it throws, no quit is posted and this process keeps running.
    // The quit is queued, so it runs on the application's own thread even when a worker calls
    // this.
    startAfterExit(program);
    // Through the normal quit path, so that the window closes as it always does.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

} // namespace tallisk
