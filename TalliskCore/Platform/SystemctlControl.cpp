/*
 * Runs one `systemctl --user` command as a child process and returns its exit status with
 * everything it printed. The child writes both of its output streams into a pipe; the parent reads
 * until the end of file and only then waits, so a long output cannot fill the pipe and stall both
 * sides.
 */
#include "Platform/SystemctlControl.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

extern char** environ;

namespace tallisk {

namespace {

class Pipe {
public:
    Pipe()
    {
        // Close-on-exec keeps these two descriptors out of the started program; the copies made by
        // dup2 do not inherit the flag, so its output streams stay open.
        if (::pipe2(m_ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe()
    {
        closeWrite();
        if (m_ends[0] >= 0) ::close(m_ends[0]);
    }
    int read() const { return m_ends[0]; }
    int write() const { return m_ends[1]; }
    void closeWrite()
    {
        if (m_ends[1] >= 0) ::close(m_ends[1]);
        // Makes a second call harmless: the destructor closes the write end again after `run` has.
        m_ends[1] = -1;
    }

private:
    int m_ends[2] = {-1, -1};
};

} // namespace

ServiceControl::Result SystemctlControl::run(const std::vector<std::string>& arguments)
{
    std::vector<std::string> words{"systemctl", "--user"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    Pipe pipe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe.write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe.write(), STDERR_FILENO);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::system_error(spawned, std::generic_category(), "systemctl");
    // While the parent holds a write end open, the read below never sees the end of file.
    pipe.closeWrite();

    Result result;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(pipe.read(), buffer, sizeof buffer);
        if (got > 0) {
            result.output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit status; SIGKILL, number 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace tallisk
