/*
 * Tells whether the machine's wake timer is this user's, and has a privileged helper set or remove
 * it. The verdict comes from comparing the timer file's calendar line with the agent time kept in
 * the preferences. `install` and `remove` both start from that verdict and reach the helper
 * through `runHelper`, which turns every failing exit status into a `WakeError`. The preference is
 * written last, so an exception leaves it as it was.
 */
#include "Platform/WakeSchedule.h"

#include "Text/UnicodeText.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace tallisk {

namespace {

constexpr int kMinutesPerDay = 24 * 60;
constexpr std::string_view kCalendarKey = "OnCalendar=";
constexpr std::string_view kRemoveArgument = "off";
constexpr std::string_view kPkexec = "/usr/bin/pkexec";

std::string twoDigits(int value)
{
    return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Takes the text only when it is a number to its last character: "07" gives 7, while "7x", "+7", "
// 7" and an empty text give none. A minus sign passes, so callers check the range afterwards.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The first line that begins with the key, trimmed, or an empty string when there is none. A
// commented-out "#OnCalendar=" line does not match, because the key must come first.
std::string calendarLine(std::string_view timerText)
{
    while (!timerText.empty()) {
        auto end = timerText.find('\n');
        // On a last line without a newline `end` is npos, and the substring takes all that
        // remains.
        auto line = trimmedWhitespace(timerText.substr(0, end));
        if (line.starts_with(kCalendarKey)) return std::string(line);
        if (end == std::string_view::npos) break;
        timerText.remove_prefix(end + 1);
    }
    return {};
}

} // namespace

WakeError::WakeError(Case errorCase, std::string detail, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_detail(std::move(detail))
{
}

WakeError WakeError::refused(std::string text)
{
    return WakeError(Case::refused, text, "The wake could not be set: " + text);
}

WakeError WakeError::taken(std::string text)
{
    return WakeError(Case::taken, text, "Another wake timer is set: " + text);
}

WakeError WakeError::cancelled()
{
    return WakeError(Case::cancelled, {}, "The authentication was cancelled.");
}

WakeError WakeError::helperMissing(std::string path)
{
    return WakeError(Case::helperMissing, path, "The wake helper is not installed: " + path);
}

PrivilegedHelper::Result PkexecHelper::run(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{std::string(kPkexec), std::string(WakeSchedule::helperPath)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers refer to the characters inside `words`, which must not be changed or
    // destroyed before the spawn.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::array<int, 2> errorPipe{};
    if (pipe2(errorPipe.data(), O_CLOEXEC) != 0) return {-1, std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard error is reported back; what the helper prints on standard output is dropped.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closed before reading: the loop below ends only when no write end is left open. It also
    // comes before the test of `spawned`, so the failure path has just the read end to close.
    close(errorPipe[1]);
    if (spawned != 0) {
        close(errorPipe[0]);
        return {-1, std::strerror(spawned)};
    }
    std::string errorText;
    std::array<char, 4096> buffer{};
    // Drains the pipe before waiting for the child, which could otherwise block on a full pipe and
    // never exit. A read interrupted by a signal is tried again; another error ends the reading
    // and keeps the text gathered so far.
    for (ssize_t count; (count = read(errorPipe[0], buffer.data(), buffer.size())) != 0;) {
        if (count < 0) {
            if (errno == EINTR) continue;
            break;
        }
        errorText.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(errorPipe[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal gives -1, the same status as one that could not start.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errorText};
}

std::optional<std::string> PkexecHelper::missing() const
{
    for (const auto path : {kPkexec, WakeSchedule::helperPath})
        if (::access(std::string(path).c_str(), X_OK) != 0) return std::string(path);
    // The policy is a data file, so it must be readable, whereas the two programs above must be
    // executable.
    if (::access(std::string(WakeSchedule::actionPath).c_str(), R_OK) != 0)
        return std::string(WakeSchedule::actionPath);
    return std::nullopt;
}

WakeSchedule::WakeSchedule(Preferences& preferences, PrivilegedHelper& helper,
                           std::filesystem::path timer)
    : m_preferences(preferences), m_helper(helper), m_timer(std::move(timer))
{
}

DailyTime WakeSchedule::wakeTime(DailyTime agent)
{
    // 23:59 is minute 1439; one more is 1440, and the remainder brings it to 0, which splits into
    // 00:00.
    const int minutes = (agent.hour * 60 + agent.minute + 1) % kMinutesPerDay;
    return {minutes / 60, minutes % 60};
}

std::vector<std::string> WakeSchedule::installArguments(DailyTime agent)
{
    const auto wake = wakeTime(agent);
    return {twoDigits(wake.hour) + ":" + twoDigits(wake.minute)};
}

std::optional<DailyTime> WakeSchedule::clock(std::string_view timerText)
{
    // "OnCalendar=*-*-* HH:MM:SS": the time is the last word.
    auto line = calendarLine(timerText);
    // The line is trimmed, so the last space stands just before the last word. With a time zone at
    // the end, as in "07:31:00 UTC", that word has no colon and the result is none.
    auto space = line.rfind(' ');
    if (space == std::string::npos) return std::nullopt;
    std::string_view time = std::string_view(line).substr(space + 1);
    auto colon = time.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    auto rest = time.substr(colon + 1);
    auto hour = number(time.substr(0, colon));
    // For "07:31:00" `rest` is "31:00" and the minute is "31"; without seconds the search gives
    // npos and the whole of `rest` is the minute. The seconds are not looked at.
    auto minute = number(rest.substr(0, rest.find(':')));
    if (!hour || !minute) return std::nullopt;
    const DailyTime found{*hour, *minute};
    if (!found.isTimeOfDay()) return std::nullopt;
    return found;
}

WakeState WakeSchedule::state(const std::optional<std::string>& timerText,
                              const std::optional<DailyTime>& stored)
{
    if (!timerText) return {};
    // With 07:30 stored, only a timer at 07:31 is ours. A calendar line that `clock` cannot parse
    // yields none, which equals no time, so that timer counts as another's.
    if (stored && clock(*timerText) == wakeTime(*stored)) return {WakeState::Kind::ours, {}};
    auto line = calendarLine(*timerText);
    // Without a calendar line the timer's path stands in, so that the user still has something to
    // read.
    return {WakeState::Kind::other, line.empty() ? std::string(timerPath) : line};
}

bool WakeSchedule::needsMoving(const WakeState& state, const std::optional<DailyTime>& stored,
                               DailyTime agent)
{
    return state.kind == WakeState::Kind::ours && stored && *stored != agent;
}

WakeState WakeSchedule::read() const
{
    std::error_code error;
    if (!std::filesystem::exists(m_timer, error)) return {};
    // A timer that exists but cannot be read is nobody's we know: someone else's.
    auto text = fileText(m_timer);
    // An unreadable file is passed as an empty text rather than an absent one, since `state` takes
    // absence to mean that there is no timer.
    return state(text.value_or(std::string{}), stored());
}

std::optional<DailyTime> WakeSchedule::stored() const
{
    auto text = m_preferences.string(storageKey);
    if (!text) return std::nullopt;
    std::vector<int> numbers;
    std::string_view rest = *text;
    while (!rest.empty()) {
        auto colon = rest.find(':');
        auto piece = rest.substr(0, colon);
        if (auto value = number(piece)) numbers.push_back(*value);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    // "07:30" gives two numbers; "07" gives one and "07:30:00" three, and both are treated as
    // nothing stored.
    if (numbers.size() != 2) return std::nullopt;
    const DailyTime found{numbers[0], numbers[1]};
    if (!found.isTimeOfDay()) return std::nullopt;
    return found;
}

void WakeSchedule::store(const std::optional<DailyTime>& agent)
{
    if (!agent) {
        m_preferences.remove(storageKey);
        return;
    }
    m_preferences.setString(storageKey, twoDigits(agent->hour) + ":" + twoDigits(agent->minute));
}

void WakeSchedule::install(DailyTime agent)
{
    // A timer of ours passes this check like no timer at all, so moving the wake needs no `remove`
    // first.
    auto current = read();
    if (current.kind == WakeState::Kind::other) throw WakeError::taken(current.text);
    runHelper(installArguments(agent));
    // Must follow the helper's success: `read` recognises our timer only by this stored time, and
    // storing a new one beside an unchanged timer would make it look like another's.
    store(agent);
}

void WakeSchedule::remove()
{
    // If the helper fails, the exception skips the line below; the stored time stays, the timer is
    // still recognised as ours and the removal can be tried again.
    if (read().kind == WakeState::Kind::ours) runHelper({std::string(kRemoveArgument)});
    store(std::nullopt);
}

void WakeSchedule::runHelper(const std::vector<std::string>& arguments)
{
    if (auto path = m_helper.missing()) throw WakeError::helperMissing(std::move(*path));
    auto result = m_helper.run(arguments);
    if (result.status == 0) return;
    // Tested before the general case, so a dismissed prompt is not shown as a refusal. A helper
    // that could not start has status -1 and ends up as `refused`, with the system's description
    // as its text.
    if (result.status == dismissedStatus) throw WakeError::cancelled();
    throw WakeError::refused(std::string(trimmedWhitespace(result.errorText)));
}

} // namespace tallisk
