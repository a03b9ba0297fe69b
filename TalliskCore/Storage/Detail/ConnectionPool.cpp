#include "Storage/Detail/ConnectionPool.h"

#include "Storage/Statement.h"
#include "Storage/StorageError.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

// Every connection writes with synchronous NORMAL: in WAL mode a crash can lose the last commits
// but never corrupts the file. Set explicitly, as builds differ on the default.
void configure(Connection& connection)
{
    connection.execute("PRAGMA synchronous = NORMAL");
}

// The switch reads the file's header under a shared lock, then asks for the write lock while still
// holding it. SQLite never calls the busy handler for that upgrade (two connections waiting so
// would wait for each other for good), so when another process is creating or switching the same
// file at that moment the switch fails at once with SQLITE_BUSY. Each failed try lets go of every
// lock, so trying again until the busy timeout runs out is the wait the busy handler would make.
void switchToWal(Connection& writer, std::chrono::milliseconds busyTimeout)
{
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    using Duration = std::chrono::steady_clock::duration;
    for (Duration pause = 1ms;; pause = std::min<Duration>(2 * pause, 50ms)) {
        try {
            Statement journal(writer, "PRAGMA journal_mode = WAL");
            if (journal.step() && journal.text(0) == "wal") return;
            throw StorageError::sqlite(SQLITE_CANTOPEN, "the file cannot be put into WAL mode");
        } catch (const StorageError& error) {
            const auto left = deadline - std::chrono::steady_clock::now();
            if (error.resultCode() != SQLITE_BUSY || left <= 0ms) throw;
            // The last pause ends at the deadline, for one more try there.
            std::this_thread::sleep_for(std::min(pause, left));
        }
    }
}

} // namespace

ConnectionPool::ConnectionPool(std::string path, std::chrono::milliseconds busyTimeout,
                               const std::function<void(Connection&)>& beforeSwitch)
    : m_path(std::move(path)), m_busyTimeout(busyTimeout)
{
    m_writer = std::make_unique<Connection>(m_path, Connection::Mode::readWrite, busyTimeout);
    beforeSwitch(*m_writer);
    switchToWal(*m_writer, busyTimeout);
    configure(*m_writer);
}

ConnectionPool::ConnectionPool(std::chrono::milliseconds busyTimeout) : m_busyTimeout(busyTimeout)
{
    m_writer = std::make_unique<Connection>(":memory:", Connection::Mode::readWrite, busyTimeout);
}

std::unique_ptr<Connection> ConnectionPool::takeReader()
{
    std::unique_lock lock(m_readersMutex);
    m_readerFree.wait(lock, [&] { return !m_idleReaders.empty() || m_openReaders < kMaxReaders; });
    if (!m_idleReaders.empty()) {
        auto reader = std::move(m_idleReaders.back());
        m_idleReaders.pop_back();
        return reader;
    }
    ++m_openReaders;
    lock.unlock();
    try {
        auto reader =
            std::make_unique<Connection>(m_path, Connection::Mode::readOnly, m_busyTimeout);
        configure(*reader);
        return reader;
    } catch (...) {
        lock.lock();
        --m_openReaders;
        m_readerFree.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> reader)
{
    {
        std::lock_guard lock(m_readersMutex);
        m_idleReaders.push_back(std::move(reader));
    }
    m_readerFree.notify_one();
}

} // namespace tallisk
