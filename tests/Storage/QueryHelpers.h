#pragma once

#include "Storage/Statement.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallisk::testing {

// An instant written the way the database stores it ("2026-03-05 08:00:00.250").
inline Instant at(std::string_view stored)
{
    const auto instant = instantFromStored(stored);
    if (!instant) throw std::invalid_argument("not a stored instant: " + std::string(stored));
    return *instant;
}

// The one number a counting query of the test gives.
inline std::int64_t scalar(const TalliskDatabase& database, std::string_view sql)
{
    return database.read([&](Connection& c) {
        Statement s(c, sql);
        s.step();
        return s.int64(0);
    });
}

// Runs fixed SQL of the test itself, outside the queries under test.
inline void execute(TalliskDatabase& database, std::string_view script)
{
    database.write([&](Connection& c) { c.execute(script); });
}

} // namespace tallisk::testing
