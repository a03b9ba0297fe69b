/*
 * Answers the window model's questions about background measuring from state held in memory, and
 * writes down what the model asks for. Setters store the next answers under one mutex, the
 * overrides read them or throw from them on the model's worker threads, and the recording getters
 * hand copies back to the test. Some calls feed later ones: a successful install becomes what the
 * installed agent and schedule readings return, and noting an offered move changes the flag that
 * is read back. The four public fields bypass the mutex, so they have to be in place before
 * workers start asking.
 */
#pragma once

#include "Work/MeasuringSystem.h"
#include "Platform/LaunchAgent.h"

#include <cerrno>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace tallisk::testing {

// The computer's side of the background measuring, answered from fields a test sets and recording
// what the window model asks. The model calls it from its worker threads: every member locks.
class FakeMeasuringSystem final : public MeasuringSystem {
public:
    // Compared as a whole through the defaulted equality, so a test can match the full list of
    // installs. The last path passed to install is not kept here.
    struct Install {
        std::filesystem::path agent;
        int hour = 0;
        int minute = 0;
        bool operator==(const Install&) const = default;
    };

    // Set before the model first asks.
    BuildKind buildKind = BuildKind::release;
    AppPlacement where = AppPlacement::applications();
    bool quietMode = false;
    bool copy = false;

    void setAgent(std::optional<std::filesystem::path> agent)
    {
        std::lock_guard lock(m_mutex);
        m_agent = agent;
    }
    void setInstalled(std::optional<LaunchAgent::Installed> installed)
    {
        std::lock_guard lock(m_mutex);
        m_installed = installed;
    }
    // The next installs throw the service manager's error with this text; none: they succeed.
    void setInstallFailure(std::optional<std::string> text)
    {
        std::lock_guard lock(m_mutex);
        m_installFailure = text;
    }
    // Each status reading takes the next one; the last stays.
    void setStatuses(std::deque<std::optional<LaunchAgent::Status>> statuses)
    {
        std::lock_guard lock(m_mutex);
        // Replaces the whole queue, so answers left unread from an earlier call are dropped.
        m_statuses = std::move(statuses);
    }
    void setKickstartRefused(bool refused)
    {
        std::lock_guard lock(m_mutex);
        m_kickstartRefused = refused;
    }
    void setFacts(LaunchAgent::Facts facts)
    {
        std::lock_guard lock(m_mutex);
        m_facts = facts;
    }
    void setMoveOffered(bool offered)
    {
        std::lock_guard lock(m_mutex);
        m_moveOffered = offered;
    }
    void setPlan(std::variant<AppMove, AppMove::Refusal> plan)
    {
        std::lock_guard lock(m_mutex);
        m_plan = plan;
    }
    // The next moves throw the file system's error with this text; none: they succeed.
    void setMoveFailure(std::optional<std::string> text)
    {
        std::lock_guard lock(m_mutex);
        m_moveFailure = text;
    }
    void setRelaunchRefused(bool refused)
    {
        std::lock_guard lock(m_mutex);
        m_relaunchRefused = refused;
    }

    // Returns a copy made under the lock, so a test can go through it while a worker is still
    // adding installs.
    std::vector<Install> installs() const
    {
        std::lock_guard lock(m_mutex);
        return m_installs;
    }
    int kickstarts() const
    {
        std::lock_guard lock(m_mutex);
        return m_kickstarts;
    }
    int statusReads() const
    {
        std::lock_guard lock(m_mutex);
        return m_statusReads;
    }
    int factReads() const
    {
        std::lock_guard lock(m_mutex);
        return m_factReads;
    }
    bool moveOffered() const override
    {
        std::lock_guard lock(m_mutex);
        return m_moveOffered;
    }
    std::vector<AppMove> moves() const
    {
        std::lock_guard lock(m_mutex);
        return m_moves;
    }
    std::vector<std::filesystem::path> relaunched() const
    {
        std::lock_guard lock(m_mutex);
        return m_relaunched;
    }

    // These four read the public fields without taking the mutex: writing a field while a worker
    // asks would be a data race.
    BuildKind build() const override { return buildKind; }
    AppPlacement placement() const override { return where; }
    bool quiet() const override { return quietMode; }
    bool dataFolderIsCopy() const override { return copy; }

    std::optional<std::filesystem::path> agentExecutable() const override
    {
        std::lock_guard lock(m_mutex);
        return m_agent;
    }
    std::optional<LaunchAgent::Installed> installed() const override
    {
        std::lock_guard lock(m_mutex);
        return m_installed;
    }
    std::optional<LaunchAgent::Schedule> installedSchedule() const override
    {
        std::lock_guard lock(m_mutex);
        // Reads the field directly instead of calling installed(), which would lock the same
        // non-recursive mutex again on this thread.
        if (!m_installed) return std::nullopt;
        return m_installed->schedule;
    }
    void install(const std::filesystem::path& agent, int hour, int minute,
                 const std::filesystem::path&) override
    {
        std::lock_guard lock(m_mutex);
        // Noted before the failure check, so a refused install still shows up in installs() as an
        // attempt.
        m_installs.push_back({agent, hour, minute});
        if (m_installFailure) throw LaunchAgentError::systemctl(*m_installFailure);
        // Reached only on success: install(agent, 7, 30) makes installedSchedule() answer 7:30
        // from then on, while a failed install leaves the earlier answer standing.
        m_installed = LaunchAgent::Installed{agent.string(), {hour, minute}};
    }
    std::optional<LaunchAgent::Status> status() const override
    {
        std::lock_guard lock(m_mutex);
        ++m_statusReads;
        // With no statuses set the reading has no value, but it has already been counted.
        if (m_statuses.empty()) return std::nullopt;
        auto status = m_statuses.front();
        // Keeps at least one entry: with A and B queued, the readings give A, B, B and so on.
        if (m_statuses.size() > 1) m_statuses.pop_front();
        return status;
    }
    void kickstart() override
    {
        std::lock_guard lock(m_mutex);
        // Counted before the refusal is thrown, so kickstarts() includes refused ones.
        ++m_kickstarts;
        if (m_kickstartRefused)
            throw LaunchAgentError::systemctl("systemctl --user start: refused");
    }
    LaunchAgent::Facts facts() const override
    {
        std::lock_guard lock(m_mutex);
        ++m_factReads;
        return m_facts;
    }
    void openStartupSettings() override {}
    std::optional<AgentReport> lastReport() const override { return std::nullopt; }

    // Sets the same flag as setMoveOffered(true), so moveOffered() answers true afterwards until a
    // test resets it.
    void noteMoveOffered() override
    {
        std::lock_guard lock(m_mutex);
        m_moveOffered = true;
    }
    std::variant<AppMove, AppMove::Refusal> planMove() const override
    {
        std::lock_guard lock(m_mutex);
        return m_plan;
    }
    void performMove(const AppMove& move) override
    {
        std::lock_guard lock(m_mutex);
        // Thrown before the move is noted, so unlike installs(), moves() lists only the moves that
        // succeeded. The error code is "no space on device" whatever the text says.
        if (m_moveFailure)
            throw std::filesystem::filesystem_error(
                *m_moveFailure, std::make_error_code(std::errc::no_space_on_device));
        m_moves.push_back(move);
    }
    void relaunch(const std::filesystem::path& program) override
    {
        std::lock_guard lock(m_mutex);
        // A refused relaunch is not noted either: relaunched() holds only the programs whose start
        // was accepted.
        if (m_relaunchRefused) throw std::system_error(EAGAIN, std::generic_category(), "fork");
        m_relaunched.push_back(program);
    }

private:
    // Mutable because the const readings lock it too.
    mutable std::mutex m_mutex;
    std::optional<std::filesystem::path> m_agent;
    std::optional<LaunchAgent::Installed> m_installed;
    std::optional<std::string> m_installFailure;
    std::optional<std::string> m_moveFailure;
    // Mutable because status(), though const, takes entries off the front.
    mutable std::deque<std::optional<LaunchAgent::Status>> m_statuses;
    bool m_kickstartRefused = false;
    LaunchAgent::Facts m_facts;
    bool m_moveOffered = false;
    // Until a test sets a plan, planMove() answers with this refusal. performMove() does not
    // consult the plan.
    std::variant<AppMove, AppMove::Refusal> m_plan = AppMove::Refusal{AppMove::NowhereToWrite{}};
    bool m_relaunchRefused = false;
    std::vector<Install> m_installs;
    int m_kickstarts = 0;
    mutable int m_statusReads = 0;
    mutable int m_factReads = 0;
    std::vector<AppMove> m_moves;
    std::vector<std::filesystem::path> m_relaunched;
};

} // namespace tallisk::testing
