#include "Storage/TalliskDatabase.h"

#include "Storage/Detail/ConnectionPool.h"
#include "Storage/Migrations.h"

namespace tallisk {

TalliskDatabase::TalliskDatabase(const std::filesystem::path& path,
                                 std::chrono::milliseconds busyTimeout)
    // The ledger is read before the switch to WAL rewrites the file's header, so a file from a
    // newer build (a backup copy in rollback-journal mode, say) is refused exactly as it was.
    : m_pool(std::make_unique<ConnectionPool>(path.string(), busyTimeout,
                                              [](Connection& c) { refuseNewerFile(c); }))
{
    std::lock_guard lock(m_pool->writeMutex());
    migrate(m_pool->writer());
}

TalliskDatabase::TalliskDatabase(std::unique_ptr<ConnectionPool> pool) : m_pool(std::move(pool)) {}

TalliskDatabase TalliskDatabase::inMemory()
{
    auto pool = std::make_unique<ConnectionPool>(windowBusyTimeout);
    migrate(pool->writer());
    return TalliskDatabase(std::move(pool));
}

TalliskDatabase::TalliskDatabase(TalliskDatabase&&) noexcept = default;
TalliskDatabase& TalliskDatabase::operator=(TalliskDatabase&&) noexcept = default;
TalliskDatabase::~TalliskDatabase() = default;

TalliskDatabase::Lease::Lease(ConnectionPool& pool, Kind kind) : m_pool(pool)
{
    if (kind == Kind::writer || pool.inMemory()) {
        m_writeLock = std::unique_lock(pool.writeMutex());
        m_connection = &pool.writer();
    } else {
        m_reader = pool.takeReader();
        m_connection = m_reader.get();
    }
}

TalliskDatabase::Lease::~Lease()
{
    if (m_reader) m_pool.giveBack(std::move(m_reader));
}

} // namespace tallisk
