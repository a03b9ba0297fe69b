#include "Storage/Detail/Transaction.h"

#include "Storage/Connection.h"
#include "Storage/StorageError.h"

#include <spdlog/spdlog.h>

namespace tallisk {

Transaction::Transaction(Connection& connection, Kind kind) : m_connection(connection)
{
    // IMMEDIATE takes the write lock at once, so a busy file is waited for here (busy timeout)
    // rather than failing halfway through the body.
    connection.execute(kind == Kind::write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    if (!m_open) return;
    try {
        m_connection.execute("ROLLBACK");
    } catch (const StorageError& error) {
        // SQLite may already have rolled back on its own (a full disk, an I/O error).
        spdlog::debug("rollback: {}", error.what());
    }
}

void Transaction::commit()
{
    m_connection.execute("COMMIT");
    m_open = false;
}

} // namespace tallisk
