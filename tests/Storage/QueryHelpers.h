#pragma once

#include "Storage/Statement.h"
#include "Storage/StoredTime.h"
#include "Storage/TalliskDatabase.h"

#include "Storage/QueryTestKit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallisk::testing {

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
