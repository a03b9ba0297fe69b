/*
 * Turns an agent launch's report into the JSON text of one health mark and back, and carries its
 * history from launch to launch. record() reads the stored report, takes over its two history
 * times, adjusts them by the new outcome and writes the text back. AgentLaunchEnd works on top of
 * it: started() remembers both the text it replaced and the text it wrote, and a busy end uses the
 * two to put the earlier report back unless the mark has changed since. Failed ends, and offline
 * ends after too long without a measurement, also post a notice once the report is recorded.
 */
#include "Agent/AgentReport.h"

#include "Agent/FailureNotice.h"
#include "Platform/HealthMarks.h"
#include "Records/Day.h"
#include "Records/InternetDate.h"
#include "Records/JSONCoding.h"
#include "Strings/Measuring.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

namespace tallisk {

namespace {

using TimePoint = AgentReport::TimePoint;
using Case = AgentReport::Outcome::Case;

// These names are part of the stored form, written by encode() and looked up by outcomeFrom().
// Renaming one makes reports already stored under it unreadable, and a case without a row here
// would be encoded as an empty outcome, which decode() refuses.
constexpr std::array kCaseNames{std::pair{Case::started, "started"},
                                std::pair{Case::measured, "measured"},
                                std::pair{Case::offline, "offline"}, std::pair{Case::busy, "busy"},
                                std::pair{Case::failed, "failed"}};

// This mark counts from 1970, unlike the records' coded times: the window of another build reads
// it as it stands.
nlohmann::json unixSeconds(TimePoint at)
{
    const auto seconds = std::chrono::duration<double>(at.time_since_epoch()).count();
    return jsonNumber(seconds);
}

std::optional<TimePoint> fromUnixSeconds(const nlohmann::json& value)
{
    // Tested first because get<double>() throws on anything but a number, and decode() promises
    // none instead.
    if (!value.is_number()) return std::nullopt;
    return clockInstantFromSeconds(value.get<double>());
}

// Wants exactly one key that names a case, with an object as its value: {"measured":{}} gives
// measured, {"failed":{"_0":"disk full"}} gives failed with that reason. An unknown name matches
// no row and ends as none.
std::optional<AgentReport::Outcome> outcomeFrom(const nlohmann::json& value)
{
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    const auto only = value.begin();
    const std::string& name = only.key();
    const nlohmann::json& payload = only.value();
    if (!payload.is_object()) return std::nullopt;
    for (const auto& [outcomeCase, caseName] : kCaseNames) {
        if (name != caseName) continue;
        // The payload of the other cases is not looked into, so extra members there do no harm.
        if (outcomeCase != Case::failed) return AgentReport::Outcome{outcomeCase, {}};
        const auto reason = payload.find("_0");
        if (reason == payload.end() || !reason->is_string()) return std::nullopt;
        return AgentReport::Outcome::failed(reason->get<std::string>());
    }
    return std::nullopt;
}

} // namespace

namespace AgentReports {

std::string encode(const AgentReport& report)
{
    nlohmann::json outcome = nlohmann::json::object();
    for (const auto& [outcomeCase, caseName] : kCaseNames) {
        if (outcomeCase != report.outcome.outcomeCase) continue;
        nlohmann::json payload = nlohmann::json::object();
        // A reason left on any other case is not stored, and so doesn't come back from decode().
        if (outcomeCase == Case::failed) payload["_0"] = report.outcome.reason;
        outcome[caseName] = std::move(payload);
    }
    // nlohmann's objects keep their keys sorted by name, as the stored form wants.
    nlohmann::json json = nlohmann::json::object();
    json["at"] = unixSeconds(report.at);
    // An empty time leaves its key out altogether; decode() reads a missing key and a null alike.
    if (report.failingSince) json["failingSince"] = unixSeconds(*report.failingSince);
    if (report.lastMeasured) json["lastMeasured"] = unixSeconds(*report.lastMeasured);
    json["outcome"] = std::move(outcome);
    json["refused"] = report.refused;
    return compactJSON(json);
}

std::optional<AgentReport> decode(std::string_view text)
{
    // With exceptions turned off, broken text parses to a discarded value. That is no object
    // either, so the next test covers both bad syntax and a wrong shape.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto at = json.find("at");
    const auto outcome = json.find("outcome");
    const auto refused = json.find("refused");
    if (at == json.end() || outcome == json.end() || refused == json.end()) return std::nullopt;

    AgentReport report;
    const auto when = fromUnixSeconds(*at);
    const auto what = outcomeFrom(*outcome);
    if (!when || !what || !refused->is_array()) return std::nullopt;
    report.at = *when;
    report.outcome = *what;
    // One entry that is not a string voids the whole report, rather than giving a list that
    // silently lacks an account.
    for (const auto& account : *refused) {
        if (!account.is_string()) return std::nullopt;
        report.refused.push_back(account.get<std::string>());
    }
    for (auto [key, field] : {std::pair{"lastMeasured", &report.lastMeasured},
                              std::pair{"failingSince", &report.failingSince}}) {
        // A missing or null time is allowed and stays empty, but one that is present and
        // unreadable voids the report.
        const auto member = json.find(key);
        if (member == json.end() || member->is_null()) continue;
        *field = fromUnixSeconds(*member);
        if (!*field) return std::nullopt;
    }
    return report;
}

std::optional<AgentReport> read(const HealthMarks& marks)
{
    const auto text = marks.string(markKey);
    if (!text) return std::nullopt;
    return decode(*text);
}

AgentReport record(const AgentReport::Outcome& outcome, std::vector<std::string> refused,
                   AgentReport::TimePoint at, HealthMarks& marks)
{
    const auto previous = read(marks);
    // A launch that found another run at work leaves the last real report in place.
    if (outcome.outcomeCase == Case::busy && previous) return *previous;

    AgentReport report{at, outcome, std::nullopt, std::nullopt, std::move(refused)};
    if (previous) {
        report.lastMeasured = previous->lastMeasured;
        report.failingSince = previous->failingSince;
    }
    // Offline on Monday and failed on Tuesday leave failingSince at Monday; a measured launch on
    // Wednesday sets lastMeasured and clears failingSince. Started and busy say nothing about
    // measuring, so they keep both times as they were.
    switch (outcome.outcomeCase) {
    case Case::measured:
        report.lastMeasured = at;
        report.failingSince.reset();
        break;
    case Case::offline:
    case Case::failed:
        if (!report.failingSince) report.failingSince = at;
        break;
    case Case::started:
    case Case::busy:
        break;
    }
    try {
        marks.set(encode(report), markKey);
    } catch (const std::exception& error) {
        spdlog::warn("The agent report couldn't be stored: {}", error.what());
    }
    return report;
}

} // namespace AgentReports

AgentReport AgentLaunchEnd::started()
{
    // Has to be read before record() overwrites the mark. It is kept as raw text so that busy()
    // can restore it exactly.
    m_textBefore = m_marks.string(AgentReports::markKey);
    auto report = AgentReports::record(AgentReport::Outcome::started(), {}, m_now, m_marks);
    // encode() depends on the report alone, so this is the same text record() has just written,
    // and busy() can compare the mark with it.
    m_startedText = AgentReports::encode(report);
    return report;
}

AgentReport AgentLaunchEnd::busy()
{
    // Without a started() there is nothing of this launch to take back, so record() alone decides.
    if (!m_startedText)
        return AgentReports::record(AgentReport::Outcome::busy(), {}, m_now, m_marks);
    // This launch's own `started` is no report of a run: judge by what stood before it.
    const auto before = m_textBefore ? AgentReports::decode(*m_textBefore) : std::nullopt;
    const AgentReport report =
        before ? *before
               : AgentReport{m_now, AgentReport::Outcome::busy(), std::nullopt, std::nullopt, {}};
    // A readable earlier report goes back as its own text, not encoded anew; an absent or
    // unreadable one gives way to a fresh busy report without history.
    const std::string text = before ? *m_textBefore : AgentReports::encode(report);
    try {
        // Once the run at work has written its own report, that one stands.
        m_marks.modify(AgentReports::markKey, [&](std::optional<std::string> current) {
            return current == m_startedText ? std::optional(text) : current;
        });
    } catch (const std::exception& error) {
        spdlog::warn("The agent report couldn't be stored: {}", error.what());
    }
    return report;
}

// The order of the tests decides: a held lock means nothing was done, and an offline stop counts
// as offline even when earlier runs of the same job completed. `runs` itself is not consulted.
AgentReport AgentLaunchEnd::ran(const AgentOutcome& outcome,
                                const std::vector<Keychain::Refusal>& refusals)
{
    if (outcome.lockHeld) return busy();

    if (outcome.stoppedOffline) {
        auto report = AgentReports::record(AgentReport::Outcome::offline(), {}, m_now, m_marks);
        // record() has carried lastMeasured over, so this is the time since the last measured
        // launch. The limit of 93,600 seconds is 26 hours: 27 hours posts the notice, 25 doesn't,
        // nor does exactly 26. With no measured launch on record nothing is posted.
        if (report.lastMeasured && m_now - *report.lastMeasured > AgentReports::staleAfter) {
            const auto why = std::string(Strings::Measuring::offlineReason());
            const auto since = Day::of(*report.lastMeasured, m_calendar);
            FailureNotice(m_marks).post(why, Strings::Measuring::stoppedNote(since, why),
                                        Day::of(m_now, m_calendar), m_sink);
        }
        return report;
    }

    std::vector<std::string> accounts;
    for (const auto& refusal : refusals)
        if (std::find(accounts.begin(), accounts.end(), refusal.account) == accounts.end())
            accounts.push_back(refusal.account);
    return AgentReports::record(AgentReport::Outcome::measured(), std::move(accounts), m_now,
                                m_marks);
}

// Unlike an offline end, a failure is posted without asking how long ago the last measurement was.
AgentReport AgentLaunchEnd::failed(std::string_view reason)
{
    auto report =
        AgentReports::record(AgentReport::Outcome::failed(std::string(reason)), {}, m_now, m_marks);
    FailureNotice(m_marks).post(reason, Day::of(m_now, m_calendar), m_sink);
    return report;
}

} // namespace tallisk
