#pragma once

#include "Storage/Connection.h"
#include "Storage/Statement.h"
#include "Storage/StoredTime.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::testing {

// An app row with a fixed id, for tables that hang off app.
inline void insertApp(Connection& c, std::int64_t id, std::string_view store = "ios",
                      std::string_view storeID = {})
{
    Statement s(c, "INSERT INTO app (id, store, store_id, name) VALUES (?, ?, ?, ?)");
    const std::string ownID = storeID.empty() ? std::to_string(id * 1000) : std::string(storeID);
    s.bindAll(id, store, ownID, "App " + std::to_string(id));
    s.run();
}

// A moment `seconds` after 2026-03-02 08:00:00 UTC, whole milliseconds only (what is stored).
inline Instant at(int seconds)
{
    return *instantFromStored("2026-03-02 08:00:00.000") + std::chrono::seconds(seconds);
}

inline std::int64_t countRows(Connection& c, std::string_view sql)
{
    Statement s(c, sql);
    s.step();
    return s.int64(0);
}

} // namespace tallisk::testing
