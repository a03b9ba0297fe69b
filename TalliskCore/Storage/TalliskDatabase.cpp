#include "Storage/TalliskDatabase.h"

#include "Storage/Detail/ConnectionPool.h"
#include "Storage/Detail/Transaction.h"
#include "Storage/Migrations.h"

#include <mutex>
namespace tallisk {

namespace {

// Holds a connection for one access: a reader from the pool, or the writer together with the
// process's write lock. In memory, both are the single connection under the write lock.
class Lease {
public:
    enum class Kind { reader, writer };

    Lease(ConnectionPool& pool, Kind kind) : m_pool(pool)
    {
        if (kind == Kind::writer || pool.inMemory()) {
            m_writeLock = std::unique_lock(pool.writeMutex());
            m_connection = &pool.writer();
        } else {
            m_reader = pool.takeReader();
            m_connection = m_reader.get();
        }
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease()
    {
        if (m_reader) m_pool.giveBack(std::move(m_reader));
    }

    Connection& connection() { return *m_connection; }

private:
    ConnectionPool& m_pool;
    std::unique_lock<std::mutex> m_writeLock;
    std::unique_ptr<Connection> m_reader;
    Connection* m_connection = nullptr;
};

} // namespace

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

void TalliskDatabase::run(Access access, void* context, void (*body)(void*, Connection&)) const
{
    Lease lease(*m_pool, access == Access::read ? Lease::Kind::reader : Lease::Kind::writer);
    Connection& c = lease.connection();
    if (access == Access::writeWithoutTransaction) {
        body(context, c);
        return;
    }
    Transaction transaction(c, access == Access::read ? Transaction::Kind::read
                                                      : Transaction::Kind::write);
    body(context, c);
    transaction.commit();
}

} // namespace tallisk
