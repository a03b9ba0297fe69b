#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Storage/Statement.h"
#include "Storage/StoredTime.h"

#include <string_view>

// Reading stored day and instant texts back from the current row of a statement. A text that is
// not one throws StorageError::corrupt with `what`, which names the table or field for the reader.
namespace tallisk::detail {

Day dayColumn(const Statement& row, std::string_view column, std::string_view what);
Instant instantColumn(const Statement& row, std::string_view column, std::string_view what);
// The market of the row's store, country and language columns, with its storefront id looked up;
// a store name that names no store is corrupt.
Market marketColumns(const Statement& row, std::string_view what);

} // namespace tallisk::detail
