#pragma once

#include <string_view>

// The SQL of each named migration. A script once shipped never changes; a later change to a table is
// a new script that alters it.
namespace tallisk::schema {

extern const std::string_view kCoreTables;

} // namespace tallisk::schema
