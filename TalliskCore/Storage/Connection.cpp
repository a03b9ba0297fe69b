#include "Storage/Connection.h"

#include "Storage/StorageError.h"

#include <sqlite3.h>

namespace tallisk {

void Connection::Close::operator()(sqlite3* db) const noexcept
{
    sqlite3_close_v2(db);
}

Connection::Connection(const std::string& path, Mode mode, std::chrono::milliseconds busyTimeout)
    : m_mode(mode)
{
    // NOMUTEX turns off SQLite's own locking of the connection, which is why only one thread at a
    // time may use it.
    const int flags = (mode == Mode::readOnly ? SQLITE_OPEN_READONLY
                                              : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // SQLite can return a handle even when opening fails; owning it first means the throw below
    // still closes it.
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        throw StorageError::sqlite(rc, message);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(busyTimeout.count()));
    // SQLite keeps this setting per connection, not in the file, so it has to be set at every
    // open.
    execute("PRAGMA foreign_keys = ON");
    // A row replaced on conflict must fire the delete triggers that keep the row tallies.
    execute("PRAGMA recursive_triggers = ON");
}

void Connection::execute(std::string_view script)
{
    const char* cursor = script.data();
    const char* end = script.data() + script.size();
    while (cursor < end) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int prepared = sqlite3_prepare_v2(m_db.get(), cursor, static_cast<int>(end - cursor),
                                                &statement, &tail);
        if (prepared != SQLITE_OK) fail(prepared);
        // The tail points just past the statement compiled, so for "A; B;" the second round starts
        // at " B;".
        cursor = tail;
        // Only white space or a comment was left.
        if (statement == nullptr) continue;
        int rc = SQLITE_ROW;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
        // Finalised before the result is checked, so a failing step does not leak the statement.
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) fail(rc);
    }
}

std::int64_t Connection::lastInsertRowID() const
{
    return sqlite3_last_insert_rowid(m_db.get());
}

int Connection::changes() const
{
    return sqlite3_changes(m_db.get());
}

void Connection::fail(int resultCode) const
{
    // The low byte of an extended code is its primary code: 2067 (unique constraint) gives 19, so
    // it refines a plain 19. If the low bytes differ, the code passed in is reported.
    const int extended = m_db ? sqlite3_extended_errcode(m_db.get()) : resultCode;
    // sqlite3_step reports the failing code itself; the connection's code can lag behind it.
    const int code = (extended & 0xff) == (resultCode & 0xff) ? extended : resultCode;
    throw StorageError::sqlite(code,
                               m_db ? sqlite3_errmsg(m_db.get()) : sqlite3_errstr(resultCode));
}

} // namespace tallisk
