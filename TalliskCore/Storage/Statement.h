#pragma once

#include "Storage/Connection.h"
#include "Storage/StoredTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace tallisk {

// A prepared statement with bound values. Refuses a text that holds more than one statement, so
// no value can ever smuggle in a second one. Columns of the current row are read by name. The
// prepared statement comes from its connection's cache when that text was prepared there before,
// and goes back to it, reset, when the Statement leaves scope.
class Statement {
public:
    Statement(Connection& connection, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Binding is by 1-based position, as in the SQL's "?" placeholders.
    void bind(int index, std::int64_t value);
    void bind(int index, int value) { bind(index, static_cast<std::int64_t>(value)); }
    void bind(int index, bool value) { bind(index, static_cast<std::int64_t>(value ? 1 : 0)); }
    void bind(int index, double value);
    void bind(int index, std::string_view value);
    void bind(int index, const char* value) { bind(index, std::string_view(value)); }
    void bind(int index, const std::string& value) { bind(index, std::string_view(value)); }
    void bind(int index, Instant value) { bind(index, storedInstant(value)); }
    void bind(int index, std::nullopt_t);
    void bindBlob(int index, std::span<const std::uint8_t> bytes);
    template <typename T> void bind(int index, const std::optional<T>& value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, std::nullopt);
    }
    // Binds every argument in order from position 1.
    template <typename... Values> void bindAll(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
    }

    // Steps once: true while a row is available.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();
    // Clears the bindings' effects so the statement can run again with new values.
    void reset();

    bool isNull(std::string_view column) const;
    std::int64_t int64(std::string_view column) const;
    int integer(std::string_view column) const { return static_cast<int>(int64(column)); }
    double real(std::string_view column) const;
    std::string text(std::string_view column) const;
    std::vector<std::uint8_t> blob(std::string_view column) const;
    std::optional<std::int64_t> optionalInt64(std::string_view column) const;
    std::optional<int> optionalInt(std::string_view column) const;
    std::optional<double> optionalReal(std::string_view column) const;
    std::optional<std::string> optionalText(std::string_view column) const;
    // A stored instant (StoredTime.h); a NULL or a text that is no instant throws
    // StorageError::corrupt(what). The optional form reads NULL as none.
    Instant instant(std::string_view column, std::string_view what) const;
    std::optional<Instant> optionalInstant(std::string_view column, std::string_view what) const;

    // Positional reads for queries whose columns have no useful names (aggregates).
    bool isNull(int column) const;
    std::int64_t int64(int column) const;
    double real(int column) const;
    std::string text(int column) const;

private:
    int columnIndex(std::string_view column) const;

    Connection& m_connection;
    std::string m_sql;
    sqlite3_stmt* m_statement = nullptr;
    // Every row is read column by column in the same order: the lookup tries the column read at
    // the same point of the last row before searching the names. Each name keeps the index of its
    // first column: a repeated name reads the first, wherever it is found.
    struct Column {
        std::string name;
        int first = 0;
    };
    mutable std::vector<Column> m_columns;
    mutable std::vector<std::size_t> m_readOrder; // positions in m_columns, as last read
    mutable std::size_t m_reads = 0;              // columns read since the last step
};

} // namespace tallisk
