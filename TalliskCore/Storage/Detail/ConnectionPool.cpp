#include "Storage/Detail/ConnectionPool.h"

#include "Storage/Statement.h"
#include "Storage/StorageError.h"

#include <sqlite3.h>

namespace tallisk {

namespace {

// Every connection writes with synchronous NORMAL: in WAL mode a crash can lose the last commits
// but never corrupts the file. Set explicitly, as builds differ on the default.
void configure(Connection& connection)
{
    connection.execute("PRAGMA synchronous = NORMAL");
}

} // namespace

ConnectionPool::ConnectionPool(std::string path, std::chrono::milliseconds busyTimeout)
    : m_path(std::move(path)), m_busyTimeout(busyTimeout)
{
    m_writer = std::make_unique<Connection>(m_path, Connection::Mode::readWrite, busyTimeout);
    Statement journal(*m_writer, "PRAGMA journal_mode = WAL");
    const bool wal = journal.step() && journal.text(0) == "wal";
    if (!wal) throw StorageError::sqlite(SQLITE_CANTOPEN, "the file cannot be put into WAL mode");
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
        auto reader = std::make_unique<Connection>(m_path, Connection::Mode::readOnly, m_busyTimeout);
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
