#pragma once

#include "Storage/Connection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tallisk {

// One writer and up to kMaxReaders read-only connections on one file, opened lazily. In memory, the
// single connection serves reads and writes alike, one access at a time.
class ConnectionPool {
public:
    static constexpr std::size_t kMaxReaders = 5;

    // A file pool: the writer is opened now and puts the file into WAL mode. `beforeSwitch` runs on
    // the writer first, while the file is still exactly as it was found; what it throws stops the
    // opening. A switch that finds another process creating or switching the same file is
    // retried until the busy timeout runs out.
    ConnectionPool(std::string path, std::chrono::milliseconds busyTimeout,
                   const std::function<void(Connection&)>& beforeSwitch);
    // The in-memory form: one connection, no readers.
    explicit ConnectionPool(std::chrono::milliseconds busyTimeout);

    Connection& writer() { return *m_writer; }
    std::mutex& writeMutex() { return m_writeMutex; }
    bool inMemory() const noexcept { return m_path.empty(); }

    std::unique_ptr<Connection> takeReader();
    void giveBack(std::unique_ptr<Connection> reader);

private:
    std::string m_path;
    std::chrono::milliseconds m_busyTimeout;
    std::unique_ptr<Connection> m_writer;
    std::mutex m_writeMutex;

    std::mutex m_readersMutex;
    std::condition_variable m_readerFree;
    std::vector<std::unique_ptr<Connection>> m_idleReaders;
    std::size_t m_openReaders = 0;
};

} // namespace tallisk
