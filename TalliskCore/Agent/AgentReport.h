#pragma once

#include "Platform/Keychain.h"
#include "Records/Calendar.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class HealthMarks;
class NotificationSink;

// What one call of the daily job did: how many runs completed and why it stopped.
struct AgentOutcome {
    int runs = 0;                // measurement runs that completed and returned a report
    bool stoppedOffline = false; // the last report said its run found the network gone
    bool lockHeld = false;       // the first run found another run holding the lock: nothing done
    bool operator==(const AgentOutcome&) const = default;
};

// The background agent's last launch, as it leaves it for the window in the health mark
// "health.agentReport". `lastMeasured` and `failingSince` carry the history across launches.
struct AgentReport {
    using TimePoint = std::chrono::system_clock::time_point;

    struct Outcome {
        enum class Case { started, measured, offline, busy, failed };
        Case outcomeCase = Case::started;
        std::string reason; // `failed` only: the one-sentence reason

        static Outcome started() { return {Case::started, {}}; }
        static Outcome measured() { return {Case::measured, {}}; }
        static Outcome offline() { return {Case::offline, {}}; }
        static Outcome busy() { return {Case::busy, {}}; }
        static Outcome failed(std::string reason) { return {Case::failed, std::move(reason)}; }

        bool operator==(const Outcome&) const = default;
    };

    TimePoint at;
    Outcome outcome;
    std::optional<TimePoint> lastMeasured; // the last launch whose job measured
    // The first launch that ended offline or failed since the last measured one.
    std::optional<TimePoint> failingSince;
    // Keychain accounts refused to a measured launch, each once, in the order first met.
    std::vector<std::string> refused;

    bool operator==(const AgentReport&) const = default;
};

namespace AgentReports {

inline constexpr std::string_view markKey = "health.agentReport";
// A report is stale when its last measurement is more than this before now.
inline constexpr std::chrono::seconds staleAfter{93'600};

// The stored form: a JSON object with sorted keys, dates as seconds since 1970 (with a fraction
// when the time has one), the outcome as an object holding one key, its case name, whose value is
// {} or, for `failed`, {"_0": reason}.
std::string encode(const AgentReport& report);
// None for any text that is not a whole report of that form.
std::optional<AgentReport> decode(std::string_view text);

// The stored report; none when absent or unreadable.
std::optional<AgentReport> read(const HealthMarks& marks);
// Makes the new report from the outcome and the stored one, stores it and returns it. A busy
// launch that finds a report leaves it as it is and returns it. Never throws: a report that
// cannot be stored is logged and still returned.
AgentReport record(const AgentReport::Outcome& outcome, std::vector<std::string> refused,
                   AgentReport::TimePoint at, HealthMarks& marks);

} // namespace AgentReports

// What the agent does at the start and the end of each launch: record the agent report and, when
// measuring has been stopped too long or has failed, tell the user once a day. The marks and the
// sink must outlive it.
class AgentLaunchEnd {
public:
    AgentLaunchEnd(HealthMarks& marks, NotificationSink& sink, AgentReport::TimePoint now,
                   Calendar calendar)
        : m_marks(marks), m_sink(sink), m_now(now), m_calendar(calendar)
    {
    }

    AgentReport started();
    // After the job returned. A stale offline launch posts the stopped notice (once a day). A
    // launch that found another run at work puts back the report that stood before its own
    // `started`, so the last real report (a failure's reason, the refused accounts) survives it.
    AgentReport ran(const AgentOutcome& outcome, const std::vector<Keychain::Refusal>& refusals);
    // After the job threw; `reason` is its one sentence. Posts the failure notice (once a day).
    AgentReport failed(std::string_view reason);

private:
    AgentReport busy();

    HealthMarks& m_marks;
    NotificationSink& m_sink;
    AgentReport::TimePoint m_now;
    Calendar m_calendar;
    // Set by started(): the report it replaced, readable or not, and the text it stored.
    std::optional<std::string> m_textBefore;
    std::optional<std::string> m_startedText;
};

} // namespace tallisk
