/*
 * Installs, inspects and removes a daily background run by writing two systemd user units and
 * driving systemctl through the ServiceControl. Installation builds both texts, stops the old
 * timer, writes the files, then reloads the manager and starts the timer, trying that last part
 * twice. The writers and readers mirror each other: programOf and schedule must be able to read
 * back what commandLine and timerUnit write, so a change of format belongs in both. The manager's
 * own view comes separately from `systemctl show`, and facts joins it with what the files say.
 */
#include "Platform/LaunchAgent.h"

#include "Base/Sleeper.h"
#include "Platform/AtomicWrite.h"
#include "Platform/PrivateFiles.h"
#include "Platform/ServiceControl.h"
#include "Strings/Errors.h"
#include "Text/Concatenation.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace tallisk {

namespace {

using Path = std::filesystem::path;

constexpr std::string_view kLogName = "agent.log";
// Between a failed load and the second attempt.
constexpr std::chrono::duration<double> kLoadRetryPause{1.0};

bool holdsControl(std::string_view text)
{
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without the cast. With it, "é" (0xC3 0xA9) is accepted.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return true;
    }
    return false;
}

std::string checked(const Path& path)
{
    std::string text = path.string();
    // A line break in a path would end its setting and let the rest be read as another line of the
    // unit.
    if (holdsControl(text)) throw LaunchAgentError::badPath(path);
    return text;
}

// systemd expands "%" specifiers in every setting.
std::string specifiersEscaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // A "%" is written twice, so "50%" becomes "50%%", which systemd turns back into "50%".
        if (c == '%') out += '%';
        out += c;
    }
    return out;
}

// systemd refuses these in a program's own path, though it takes them in an argument.
bool unsafeForProgram(std::string_view path)
{
    return path.find_first_of("\"'\\") != std::string_view::npos;
}

// A command line's words, quoted. The program's path is only unquoted (and its "%" specifiers
// expanded); an argument is also C-unescaped and has its "$" variables expanded.
std::string programWord(std::string_view path)
{
    return concatenated({"\"", specifiersEscaped(path), "\""});
}

std::string argumentWord(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // A quote or backslash gets a backslash before it, and "$" and "%" are doubled: a"b$c
        // comes out as "a\"b$$c". nextWord undoes exactly this when `argument` is true.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '$' || c == '%') out += c;
        out += c;
    }
    return out + "\"";
}

// A path systemd will not take as the program is given to env(1) as its first argument.
constexpr std::string_view kEnv = "/usr/bin/env";

std::string commandLine(std::string_view program)
{
    // The program /opt/a"b gives /usr/bin/env "/opt/a\"b" run --trigger schedule, and env then
    // runs its first argument with the rest. A path without quotes or backslashes is the first
    // word itself.
    const std::string head = unsafeForProgram(program)
                                 ? concatenated({kEnv, " ", argumentWord(program)})
                                 : programWord(program);
    return concatenated({head, " run --trigger schedule"});
}

// The next word of a command line, as systemd splits it, with its escapes undone; `argument`
// says whether "$$" stands for "$" in it. Moves `line` past the word.
std::optional<std::string> nextWord(std::string_view& line, bool argument)
{
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    if (line.empty()) return std::nullopt;
    std::string raw;
    if (line.front() == '"') {
        // The first pass takes the text between the quotes and drops the backslash before an
        // escaped character. In a program word a backslash is an ordinary character and stays. A
        // word without its closing quote gives none.
        std::size_t i = 1;
        for (; i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\' && argument) {
                if (++i == line.size()) return std::nullopt;
            }
            raw += line[i];
        }
        if (i == line.size()) return std::nullopt;
        line.remove_prefix(i + 1);
    } else {
        const auto end = std::min(line.find(' '), line.size());
        raw = std::string(line.substr(0, end));
        line.remove_prefix(end);
    }
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        out += raw[i];
        // The second pass writes a doubled character once and skips its twin, so "%%%%" gives
        // "%%". A "$$" is halved only in an argument, because programWord leaves "$" as it is.
        const bool doubled = i + 1 < raw.size() && raw[i + 1] == raw[i];
        if (doubled && (raw[i] == '%' || (argument && raw[i] == '$'))) ++i;
    }
    return out;
}

// The program a command line written by commandLine runs.
std::optional<std::string> programOf(std::string_view line)
{
    auto first = nextWord(line, false);
    // After env, the real program is the next word, and it must be read by the argument rules
    // because argumentWord wrote it. An absent first word is not equal to kEnv and is returned as
    // none.
    if (first == kEnv) return nextWord(line, true);
    if (first && first->empty()) return std::nullopt;
    return first;
}

// The "Key=Value" lines of a unit or of `systemctl show`, the last value of a key winning.
std::map<std::string, std::string, std::less<>> settings(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> out;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        // Splitting at the first "=" lets a value hold more of them: "A=b=c" stores "b=c" under
        // "A". Section headers are skipped, so the keys of different sections share one map.
        if (equals == std::string::npos || line.starts_with('#') || line.starts_with('[')) continue;
        out[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return out;
}

template <typename Int> std::optional<Int> decimal(std::string_view text)
{
    // std::from_chars does not accept a leading "+", so one is dropped first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "07" gives 7, while "7x", an empty text or a
    // value too large for Int gives none.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::string> readFile(const Path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

LaunchAgentError LaunchAgentError::systemctl(std::string message)
{
    return {Case::systemctl, std::move(message)};
}

LaunchAgentError LaunchAgentError::badTime()
{
    return {Case::badTime, "the hour or the minute is out of range"};
}

LaunchAgentError LaunchAgentError::notLoaded()
{
    return {Case::notLoaded, "the service manager does not know the agent's timer"};
}

LaunchAgentError LaunchAgentError::badPath(const std::filesystem::path& path)
{
    return {Case::badPath, "a control character in the path " + path.string()};
}

std::optional<std::string> LaunchAgentError::sentence() const
{
    switch (m_case) {
    case Case::badTime:
        return std::string(Strings::Errors::badTime());
    case Case::systemctl:
    case Case::notLoaded:
        return std::string(Strings::Errors::agentRefused());
    case Case::badPath:
        return std::string(Strings::Errors::unitPathRefused());
    }
    return std::nullopt;
}

LaunchAgent::LaunchAgent(std::filesystem::path unitFolder, const AppIdentity& identity,
                         ServiceControl& control, Sleeper& sleeper)
    : m_folder(std::move(unitFolder)), m_label(identity.launchAgentLabel), m_control(control),
      m_sleeper(sleeper)
{
}

std::filesystem::path LaunchAgent::unitFolder(const Environment& environment)
{
    return xdgFolder(environment, "XDG_CONFIG_HOME", ".config") / "systemd" / "user";
}

std::string LaunchAgent::serviceUnit(const std::filesystem::path& agentExecutable,
                                     const std::filesystem::path& logs)
{
    const std::string program = checked(agentExecutable);
    // The log path stands in the unit without quotes, so just its "%" is escaped. The program is
    // left as it is here because commandLine escapes it; doing both would double its "%" twice.
    const std::string log = specifiersEscaped(checked(logs / kLogName));
    return concatenated({"[Unit]\n"
                         "Description=",
                         Brand::name,
                         " daily measurement\n"
                         "\n"
                         "[Service]\n"
                         "Type=oneshot\n"
                         "ExecStart=",
                         commandLine(program),
                         "\n"
                         "StandardOutput=append:",
                         log,
                         "\n"
                         "StandardError=append:",
                         log, "\n"});
}

std::string LaunchAgent::timerUnit(int hour, int minute, std::string_view serviceName)
{
    // Checking first also bounds the text below: hour 9 and minute 7 give "09:07:00", eight
    // characters and a terminator, which fits the buffer.
    if (!Schedule{hour, minute}.isTimeOfDay()) throw LaunchAgentError::badTime();
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:00", hour, minute);
    // OnCalendar sets the daily time, OnActiveSec=0 the run when the timer starts, and
    // OnUnitActiveSec the two-hour repeat. Persistent makes up for a calendar time missed while
    // the timer was inactive.
    return concatenated({"[Unit]\n"
                         "Description=",
                         Brand::name,
                         " daily measurement time\n"
                         "\n"
                         "[Timer]\n"
                         "OnCalendar=*-*-* ",
                         time,
                         "\n"
                         "OnActiveSec=0\n"
                         "OnUnitActiveSec=2h\n"
                         "Persistent=true\n"
                         "Unit=",
                         serviceName,
                         "\n"
                         "\n"
                         "[Install]\n"
                         "WantedBy=timers.target\n"});
}

std::string LaunchAgent::systemctl(const std::vector<std::string>& arguments) const
{
    const auto result = m_control.run(arguments);
    if (result.status == 0) return result.output;
    std::string message = "systemctl --user";
    for (const auto& argument : arguments)
        message += " " + argument;
    throw LaunchAgentError::systemctl(message + ": " + trimmed(result.output));
}

void LaunchAgent::install(const std::filesystem::path& agentExecutable, int hour, int minute,
                          const std::filesystem::path& logs) const
{
    // Both texts are built before anything is touched, so a bad time or path leaves the old units
    // and a running timer as they were.
    const std::string timer = timerUnit(hour, minute, serviceName());
    const std::string service = serviceUnit(agentExecutable, logs);
    // The unit appends to the log: it must find the log there and private, or it makes one that
    // every account of the computer can read.
    createPrivateFolder(logs, true);
    ensurePrivateFile(logs / kLogName);
    std::filesystem::create_directories(m_folder);
    // A stop waits for the timer to go: no polling needed, unlike an unload that returns early.
    try {
        // `enable --now` does not restart a timer that is still active, so without this stop the
        // run at timer start would not happen. On a first installation there is no timer to stop,
        // hence the ignored failure.
        systemctl({"stop", timerName()});
    } catch (const LaunchAgentError&) {
    }
    writeAtomically(serviceFile(), service);
    writeAtomically(timerFile(), timer);
    const auto load = [&] {
        // The manager must read the new files before it enables the timer, so the reload comes
        // first and a retry repeats both commands.
        systemctl({"daemon-reload"});
        systemctl({"enable", "--now", timerName()});
    };
    try {
        load();
    } catch (const LaunchAgentError&) {
        m_sleeper.sleep(kLoadRetryPause, {});
        // A second failure is not caught: it reaches the caller, and the written units stay on
        // disk.
        load();
    }
    // Successful commands are not taken as proof; the manager must also report the timer as
    // loaded. A failed query counts as not loaded too, since status gives none for both.
    if (!status()) throw LaunchAgentError::notLoaded();
}

void LaunchAgent::remove() const
{
    try {
        // This comes before the deletion because systemctl needs the unit file to disable it.
        systemctl({"disable", "--now", timerName()});
    } catch (const LaunchAgentError&) {
    }
    // A file that is already absent is no error here, so removing twice works. If this deletion
    // throws, the service file stays and the reload is not reached.
    std::filesystem::remove(timerFile());
    std::filesystem::remove(serviceFile());
    try {
        systemctl({"daemon-reload"});
    } catch (const LaunchAgentError&) {
    }
}

// No waiting: the run lasts as long as the day's measuring.
void LaunchAgent::kickstart() const
{
    systemctl({"start", "--no-block", serviceName()});
}

std::optional<LaunchAgent::Status> LaunchAgent::status() const
{
    try {
        // The answers are later looked up by key, so the order of the properties does not matter.
        const auto timer = systemctl({"show", timerName(), "--property=LoadState,ActiveState"});
        const auto service = systemctl(
            {"show", serviceName(),
             "--property=LoadState,ActiveState,ExecMainStatus,ExecMainExitTimestampMonotonic"});
        return status(timer, service);
    } catch (const LaunchAgentError&) {
        return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::optional<LaunchAgent::Status> LaunchAgent::status(std::string_view timerShow,
                                                       std::string_view serviceShow)
{
    const auto timer = settings(timerShow);
    const auto load = timer.find("LoadState");
    // The timer alone decides whether there is a status: with LoadState=not-found the service's
    // answer is not looked at.
    if (load == timer.end() || load->second != "loaded") return std::nullopt;

    const auto service = settings(serviceShow);
    // A missing property reads as empty text, which leads to "not running" and no last exit. The
    // returned views point into `service` and must not outlive it.
    const auto value = [&](std::string_view key) -> std::string_view {
        const auto found = service.find(key);
        return found == service.end() ? std::string_view{} : std::string_view(found->second);
    };
    Status status;
    // A oneshot service is "activating" for as long as its program runs.
    const auto active = value("ActiveState");
    status.running = active == "activating" || active == "active" || active == "deactivating";
    const auto exited = decimal<std::int64_t>(value("ExecMainExitTimestampMonotonic"));
    // ExecMainStatus is 0 before a first run as well, so the exit time tells a real result from
    // none. Time 0 leaves lastExit empty; time 81234567 with status 1 gives 1.
    if (exited && *exited > 0) status.lastExit = decimal<std::int32_t>(value("ExecMainStatus"));
    return status;
}

std::optional<LaunchAgent::Installed> LaunchAgent::installed() const
{
    const auto service = readFile(serviceFile());
    const auto timer = readFile(timerFile());
    if (!service || !timer) return std::nullopt;
    return installed(*service, *timer);
}

std::optional<LaunchAgent::Schedule> LaunchAgent::installedSchedule() const
{
    // Needs just the timer file, so the chosen time can be read even when the service file is
    // gone.
    const auto timer = readFile(timerFile());
    if (!timer) return std::nullopt;
    return schedule(*timer);
}

std::optional<LaunchAgent::Installed> LaunchAgent::installed(std::string_view service,
                                                             std::string_view timer)
{
    const auto lines = settings(service);
    const auto exec = lines.find("ExecStart");
    if (exec == lines.end()) return std::nullopt;
    auto program = programOf(exec->second);
    const auto time = schedule(timer);
    if (!program || !time) return std::nullopt;
    return Installed{std::move(*program), *time};
}

std::optional<LaunchAgent::Schedule> LaunchAgent::schedule(std::string_view timer)
{
    const auto lines = settings(timer);
    const auto calendar = lines.find("OnCalendar");
    if (calendar == lines.end()) return std::nullopt;
    // "*-*-* HH:MM:SS", as timerUnit writes it.
    std::string_view text = calendar->second;
    constexpr std::string_view kEveryDay = "*-*-* ";
    if (!text.starts_with(kEveryDay)) return std::nullopt;
    // "*-*-* 09:07:00" leaves "09:07:00". The hour is the text before the first colon, "09", and
    // the minute is the text up to the next colon or the end, "07". The seconds are not looked at.
    text.remove_prefix(kEveryDay.size());
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto rest = text.substr(colon + 1);
    const auto hour = decimal<int>(text.substr(0, colon));
    const auto minute = decimal<int>(rest.substr(0, rest.find(':')));
    if (!hour || !minute) return std::nullopt;
    const Schedule found{*hour, *minute};
    // "24:00:00" passes the number parsing and is turned away here.
    if (!found.isTimeOfDay()) return std::nullopt;
    return found;
}

BackgroundApproval LaunchAgent::approval() const
{
    try {
        // `is-enabled` exits with a non-zero status for a disabled timer, so that case arrives as
        // an exception and becomes unknown. An answer such as "static" exits with 0 and becomes
        // unknown through the comparison.
        return trimmed(systemctl({"is-enabled", timerName()})) == "enabled"
                   ? BackgroundApproval::enabled
                   : BackgroundApproval::unknown;
    } catch (const LaunchAgentError&) {
        return BackgroundApproval::unknown;
    } catch (const std::system_error&) {
        return BackgroundApproval::unknown;
    }
}

LaunchAgent::Facts LaunchAgent::facts() const
{
    Facts facts;
    facts.installed = installed();
    if (facts.installed) {
        std::error_code error;
        const Path program = facts.installed->program;
        // The error_code form turns a failing lookup into "no file" instead of an exception. Both
        // tests are needed: a folder can pass X_OK, and a regular file may lack permission to
        // execute.
        facts.programExists = std::filesystem::is_regular_file(program, error) &&
                              ::access(program.c_str(), X_OK) == 0;
    }
    // Asked even when no units were read, because the manager can still hold a loaded timer after
    // its files are gone.
    facts.status = status();
    facts.approval = approval();
    return facts;
}

} // namespace tallisk
