#include "Platform/StartAfterExit.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallisk {

namespace {

[[noreturn]] void throwSystemError(int code, const std::string& what)
{
    throw std::system_error(code, std::generic_category(), what);
}

} // namespace

void startAfterExit(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    if (::access(program.c_str(), X_OK) != 0) throwSystemError(errno, program.string());

    // The arguments are laid out before forking: between fork and exec the children may only make
    // async-signal-safe calls, so they allocate nothing.
    std::vector<std::string> texts{program.string()};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const int self = static_cast<int>(::syscall(SYS_pidfd_open, ::getpid(), 0));
    if (self < 0) throwSystemError(errno, "pidfd_open");

    const pid_t child = ::fork();
    if (child < 0) {
        const int code = errno;
        ::close(self);
        throwSystemError(code, "fork");
    }
    if (child == 0) {
        // A session of its own, and a second fork so that the waiter belongs to no one here: it
        // outlives this process and is never left a zombie of it.
        ::setsid();
        const pid_t waiter = ::fork();
        if (waiter != 0) ::_exit(waiter < 0 ? 1 : 0);
        // The descriptor reads as ready once every thread of this process has ended.
        pollfd watch{self, POLLIN, 0};
        while (::poll(&watch, 1, -1) < 0 && errno == EINTR) {
        }
        ::close(self);
        // Signals blocked here would stay blocked in the started program.
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(self);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throwSystemError(errno, "waitpid");
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throwSystemError(ECHILD, "fork");
}

} // namespace tallisk
