#include "MCP/MCPStdio.h"

#include "MCP/MCPServer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tallisk::MCPStdio {

namespace {

// Lines waiting for a worker. The reader waits while the queue is full, so unread input stays in
// the pipe rather than in memory.
class LineQueue {
public:
    void push(std::string line)
    {
        std::unique_lock lock(m_lock);
        m_room.wait(lock, [&] { return m_lines.size() < kWorkers; });
        m_lines.push_back(std::move(line));
        m_ready.notify_one();
    }
    void close()
    {
        std::lock_guard lock(m_lock);
        m_closed = true;
        m_ready.notify_all();
    }
    // None once the queue is closed and empty.
    std::optional<std::string> pop()
    {
        std::unique_lock lock(m_lock);
        m_ready.wait(lock, [&] { return !m_lines.empty() || m_closed; });
        if (m_lines.empty()) return std::nullopt;
        auto line = std::move(m_lines.front());
        m_lines.pop_front();
        m_room.notify_one();
        return line;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<std::string> m_lines;
    bool m_closed = false;
};

} // namespace

void serve(const MCPServer& server, std::FILE* input, std::FILE* output)
{
    std::mutex writing;
    const auto write = [&](const std::string& answer) {
        std::lock_guard lock(writing);
        std::fwrite(answer.data(), 1, answer.size(), output);
        std::fputc('\n', output);
        std::fflush(output);
    };

    LineQueue queue;
    std::vector<std::jthread> workers;
    for (std::size_t i = 0; i < kWorkers; ++i)
        workers.emplace_back([&] {
            while (auto line = queue.pop())
                if (const auto answer = server.handle(*line)) write(*answer);
        });

    const auto refused = MCPServer::parseError();
    std::string line;
    bool tooLong = false;
    bool pending = false; // a line has begun and not ended
    const auto finish = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (tooLong || line.size() > kLineLimit) {
            write(refused);
        } else {
            queue.push(std::move(line));
        }
        line = std::string();
        tooLong = false;
        pending = false;
    };
    // Byte by byte: a NUL inside a line stays part of it, and the server reads such a line as no
    // JSON rather than as the text before the NUL.
    for (int c = getc_unlocked(input); c != EOF; c = getc_unlocked(input)) {
        if (c == '\n') {
            finish();
            continue;
        }
        pending = true;
        if (tooLong) continue;
        // One byte more than the limit leaves room for a line's closing carriage return.
        if (line.size() > kLineLimit) {
            tooLong = true;
            line = std::string();
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    if (pending) finish();
    queue.close();
}

} // namespace tallisk::MCPStdio
