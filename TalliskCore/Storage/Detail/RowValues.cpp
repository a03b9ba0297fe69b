/*
 * Each reader parses a column's text into an optional and unwraps it only after the empty case has
 * thrown, so a damaged row never yields a default value.
 */
#include "Storage/Detail/RowValues.h"

#include "Storage/StorageError.h"

namespace tallisk::detail {

Day dayColumn(const Statement& row, std::string_view column, std::string_view what)
{
    const auto day = Day::parse(row.text(column));
    if (!day) throw StorageError::corrupt(std::string(what));
    return *day;
}

Instant instantColumn(const Statement& row, std::string_view column, std::string_view what)
{
    const auto instant = instantFromStored(row.text(column));
    if (!instant) throw StorageError::corrupt(std::string(what));
    return *instant;
}

Market marketColumns(const Statement& row, std::string_view what)
{
    const auto store = storeFromRaw(row.text("store"));
    if (!store) throw StorageError::corrupt(std::string(what));
    // Only the store text is checked here; country and language go on as read.
    return Market::on(*store, row.text("country"), row.text("language"));
}

} // namespace tallisk::detail
