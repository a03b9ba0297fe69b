#pragma once

#include "Storage/Detail/StatementCache.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace tallisk {

// One SQLite connection. Used by one thread at a time; never copied or moved. Only the database
// layer opens connections and hands them to query bodies.
class Connection {
public:
    enum class Mode { readWrite, readOnly };

    Connection(const std::string& path, Mode mode, std::chrono::milliseconds busyTimeout);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a script of statements one after the other along SQLite's tail pointer, each without
    // values; for schema steps and fixed commands only.
    void execute(std::string_view script);
    std::int64_t lastInsertRowID() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    int changes() const;
    bool isReadOnly() const noexcept { return m_mode == Mode::readOnly; }

    sqlite3* handle() const noexcept { return m_db.get(); }
    // The statements prepared on this connection and not in use; Statement takes from it and
    // gives back.
    StatementCache& statements() noexcept { return m_statements; }
    // Throws the StorageError of a failed call on this connection.
    [[noreturn]] void fail(int resultCode) const;

private:
    struct Close {
        void operator()(sqlite3* db) const noexcept;
    };
    std::unique_ptr<sqlite3, Close> m_db;
    Mode m_mode;
    // Declared after the handle, so it is destroyed, finalising its statements, before the
    // handle closes.
    StatementCache m_statements;
};

} // namespace tallisk
