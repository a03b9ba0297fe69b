#pragma once

#include "Work/MeasuringSystem.h"
#include "Base/AppIdentity.h"
#include "Base/Environment.h"

#include <filesystem>

namespace tallisk {

class HealthMarks;
class Preferences;

// The background measuring on this computer: the agent's systemd user units through
// `LaunchAgent`, the running copy's place in its app folder, the agent's report in the health
// marks and the install offer's mark in the preferences. The launch agent, the preferences and the
// marks must outlive it.
class SystemMeasuring final : public MeasuringSystem {
public:
    // `runningProgram`: the window program's absolute path; its folder is the app folder.
    SystemMeasuring(Environment environment, const AppIdentity& identity,
                    std::filesystem::path runningProgram, LaunchAgent& agent,
                    Preferences& preferences, HealthMarks& marks);

    // The agent program's file name beside the window program.
    static constexpr std::string_view kAgentProgram = "tallisk-agent";
    static constexpr std::string_view kMoveOfferedKey = "move.offered";

    BuildKind build() const override { return buildKind::current; }
    AppPlacement placement() const override;
    bool quiet() const override;
    bool dataFolderIsCopy() const override;

    std::optional<std::filesystem::path> agentExecutable() const override;
    std::optional<LaunchAgent::Installed> installed() const override;
    std::optional<LaunchAgent::Schedule> installedSchedule() const override;
    void install(const std::filesystem::path& agentExecutable, int hour, int minute,
                 const std::filesystem::path& logs) override;
    std::optional<LaunchAgent::Status> status() const override;
    void kickstart() override;
    LaunchAgent::Facts facts() const override;
    void openStartupSettings() override;
    std::optional<AgentReport> lastReport() const override;

    bool moveOffered() const override;
    void noteMoveOffered() override;
    std::variant<AppMove, AppMove::Refusal> planMove() const override;
    void performMove(const AppMove& move) override;
    void relaunch(const std::filesystem::path& program) override;

private:
    Environment m_environment;
    const AppIdentity& m_identity;
    std::filesystem::path m_program;
    LaunchAgent& m_agent;
    Preferences& m_preferences;
    HealthMarks& m_marks;
};

} // namespace tallisk
