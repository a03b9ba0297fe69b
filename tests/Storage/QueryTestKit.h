#pragma once

#include "Records/Day.h"
#include "Records/Store.h"
#include "Storage/Connection.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include "Support/Days.h"
#include "Support/TemporaryFolder.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Small helpers for the query tests: rows seeded with plain SQL, so a test of one table family
// does not lean on the queries of another.
namespace tallisk::testing {

// An instant written the way the database stores it ("2026-03-05 08:00:00.250").
inline Instant at(std::string_view stored)
{
    const auto instant = instantFromStored(stored);
    if (!instant) throw std::invalid_argument("not a stored instant: " + std::string(stored));
    return *instant;
}

inline std::int64_t addApp(Connection& c, Store store, std::string_view storeID,
                           std::string_view name = "App", bool isMine = false)
{
    Statement s(c, "INSERT INTO app (store, store_id, name, is_mine) VALUES (?, ?, ?, ?)");
    s.bindAll(rawValue(store), storeID, name, isMine);
    s.run();
    return c.lastInsertRowID();
}

inline std::int64_t addMarket(Connection& c, Store store, std::string_view country,
                              std::string_view language, bool enabled = true)
{
    Statement s(c, "INSERT INTO market (store, country, language, enabled) VALUES (?, ?, ?, ?)");
    s.bindAll(rawValue(store), country, language, enabled);
    s.run();
    return c.lastInsertRowID();
}

// A phrase in a new market of its own, under a new concept of the same text.
inline std::int64_t addPhrase(Connection& c, std::string_view text, std::string_view country = "us")
{
    const auto market = addMarket(c, Store::appStore, country, std::string(text));
    Statement newConcept(c, "INSERT INTO concept (label) VALUES (?)");
    newConcept.bind(1, text);
    newConcept.run();
    const auto conceptID = c.lastInsertRowID();
    Statement s(c, "INSERT INTO phrase (concept_id, market_id, text) VALUES (?, ?, ?)");
    s.bindAll(conceptID, market, text);
    s.run();
    return c.lastInsertRowID();
}

// Table names come from the tests only.
inline std::int64_t rowCount(Connection& c, std::string_view table)
{
    Statement s(c, "SELECT count(*) FROM " + std::string(table));
    s.step();
    return s.int64(0);
}

inline std::int64_t rowCount(const TalliskDatabase& database, std::string_view table)
{
    return database.read([&](Connection& c) { return rowCount(c, table); });
}

// What a read that should fail with StorageError::corrupt names as unreadable.
inline std::string corruptDetail(const std::function<void()>& read)
{
    try {
        read();
    } catch (const StorageError& error) {
        if (error.errorCase() == StorageError::Case::corrupt) return error.detail();
        return std::string("(another storage error: ") + error.what() + ")";
    }
    return "(nothing thrown)";
}

// A database file whose write lock a second connection holds: any write through `database`
// fails at once with SQLITE_BUSY, which shows that an operation made no write at all.
class WriteLockedDatabase {
public:
    WriteLockedDatabase()
        : database(m_folder / "tallisk.sqlite", std::chrono::milliseconds{1}),
          m_holder((m_folder / "tallisk.sqlite").string(), Connection::Mode::readWrite,
                   std::chrono::milliseconds{1})
    {
        m_holder.execute("BEGIN IMMEDIATE");
    }

private:
    TemporaryFolder m_folder;

public:
    TalliskDatabase database;

private:
    Connection m_holder;
};

} // namespace tallisk::testing
