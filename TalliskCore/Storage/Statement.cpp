/*
 * Wraps one prepared SQLite statement from its SQL text to its return to the connection's store of
 * statements. The constructor takes a kept statement or prepares a new one; the caller then binds
 * values, steps, and reads columns while step returns true. Reads by name go through columnIndex,
 * which remembers the order in which earlier rows were read, so that repeated rows need few name
 * comparisons. SQLite error codes go to the connection's fail, and unusable stored instants throw
 * a corrupt error.
 */
#include "Storage/Statement.h"

#include "Storage/StorageError.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <tuple>

namespace tallisk {

namespace {

// How many columns of the remembered read order a row may leave out and still be read in order.
constexpr std::size_t kSkippedReads = 3;

// Tells whether the text left after the first statement holds nothing to run. Semicolons count as
// space, so "; -- done" passes and "; SELECT 2" does not. An unclosed block comment runs to the
// end and passes.
bool onlySpaceOrComments(const char* cursor, const char* end)
{
    while (cursor < end) {
        const char c = *cursor;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';') {
            ++cursor;
        } else if (c == '-' && cursor + 1 < end && cursor[1] == '-') {
            while (cursor < end && *cursor != '\n')
                ++cursor;
        } else if (c == '/' && cursor + 1 < end && cursor[1] == '*') {
            cursor += 2;
            while (cursor + 1 < end && !(cursor[0] == '*' && cursor[1] == '/'))
                ++cursor;
            cursor += 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

Statement::Statement(Connection& connection, std::string_view sql) : m_connection(connection)
{
    // A null statement means none was kept for this text. The text is held in m_sql because the
    // destructor hands the statement back under it.
    std::tie(m_sql, m_statement) = connection.statements().take(sql);
    if (m_statement != nullptr) return;
    m_sql = sql;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()),
                                      &m_statement, &tail);
    if (rc != SQLITE_OK) connection.fail(rc);
    // SQLite reports success with a null statement when the text is empty or holds only comments.
    if (m_statement == nullptr) throw StorageError::sqlite(SQLITE_MISUSE, "empty statement");
    if (!onlySpaceOrComments(tail, sql.data() + sql.size())) {
        // The destructor does not run when a constructor throws, so the statement must be released
        // here.
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw StorageError::sqlite(SQLITE_MISUSE, "more than one statement in one text");
    }
}

Statement::~Statement()
{
    if (m_statement == nullptr) return;
    // Reset before it is kept: a statement left mid-way would hold its read snapshot open, and
    // its values would linger into the next use.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    // The store takes the statement over, which is why it is not finalized here.
    m_connection.statements().keep(std::move(m_sql), m_statement);
}

// Placeholders count from 1, unlike the column indexes of the readers, which count from 0.
void Statement::bind(int index, std::int64_t value)
{
    const int rc = sqlite3_bind_int64(m_statement, index, value);
    if (rc != SQLITE_OK) m_connection.fail(rc);
}

void Statement::bind(int index, double value)
{
    const int rc = sqlite3_bind_double(m_statement, index, value);
    if (rc != SQLITE_OK) m_connection.fail(rc);
}

void Statement::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, so a temporary string may end before
    // step runs. A view whose data pointer is null binds NULL.
    const int rc = sqlite3_bind_text64(m_statement, index, value.data(), value.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) m_connection.fail(rc);
}

void Statement::bind(int index, std::nullopt_t)
{
    const int rc = sqlite3_bind_null(m_statement, index);
    if (rc != SQLITE_OK) m_connection.fail(rc);
}

void Statement::bindBlob(int index, std::span<const std::uint8_t> bytes)
{
    const int rc =
        sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) m_connection.fail(rc);
}

bool Statement::step()
{
    // Each row is read from the start of the remembered order.
    m_reads = 0;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_connection.fail(rc);
}

// Steps to the end and drops any rows, for statements run for their effect.
void Statement::run()
{
    while (step()) {
    }
}

// Readies the statement for another round of values. Column names and read order stay, but every
// value must be bound again, since a cleared placeholder reads as NULL.
void Statement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

// Though const, this changes the remembered columns and order, so two threads must not read one
// Statement at the same time.
int Statement::columnIndex(std::string_view column) const
{
    if (m_columns.empty()) {
        const int count = sqlite3_column_count(m_statement);
        for (int i = 0; i < count; ++i) {
            // For a name that occurs twice, first points at the leftmost column: id, name, id
            // gives 0, 1, 0.
            std::string name = sqlite3_column_name(m_statement, i);
            int first = i;
            for (const auto& earlier : m_columns)
                if (earlier.name == name) {
                    first = earlier.first;
                    break;
                }
            m_columns.push_back({std::move(name), first});
        }
    }
    if (m_reads < m_readOrder.size()) {
        const auto& expected = m_columns[m_readOrder[m_reads]];
        if (expected.name == column) {
            ++m_reads;
            return expected.first;
        }
        // A row may leave out a column the rows before it read (a part only some outcomes
        // have): the order stays, a few columns further on.
        const std::size_t end = std::min(m_readOrder.size(), m_reads + kSkippedReads + 1);
        // With m_reads at 2, this looks at places 3, 4 and 5. A match at 4 moves m_reads to 5,
        // past the columns this row left out.
        for (std::size_t ahead = m_reads + 1; ahead < end; ++ahead) {
            const auto& later = m_columns[m_readOrder[ahead]];
            if (later.name != column) continue;
            m_reads = ahead + 1;
            return later.first;
        }
    }
    // Reached on the first row, or when the order has changed. The found column replaces the entry
    // at this place, so later rows that read alike take the short way.
    for (std::size_t index = 0; index < m_columns.size(); ++index) {
        if (m_columns[index].name != column) continue;
        if (m_reads < m_readOrder.size())
            m_readOrder[m_reads] = index;
        else
            m_readOrder.push_back(index);
        ++m_reads;
        return m_columns[index].first;
    }
    throw StorageError::sqlite(SQLITE_RANGE, "no column named " + std::string(column));
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t Statement::int64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::string Statement::text(int column) const
{
    // The text is fetched before its size, because the fetch may convert the value and the size
    // must be that of the converted text. Null becomes an empty string; optionalText keeps the two
    // apart.
    const auto* bytes = sqlite3_column_text(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

bool Statement::isNull(std::string_view column) const
{
    return isNull(columnIndex(column));
}

std::int64_t Statement::int64(std::string_view column) const
{
    return int64(columnIndex(column));
}

double Statement::real(std::string_view column) const
{
    return real(columnIndex(column));
}

std::string Statement::text(std::string_view column) const
{
    return text(columnIndex(column));
}

std::vector<std::uint8_t> Statement::blob(std::string_view column) const
{
    const int index = columnIndex(column);
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, index));
    const int size = sqlite3_column_bytes(m_statement, index);
    // SQLite gives a null pointer for a blob of zero length as well as for NULL, so both become an
    // empty vector.
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + size) : std::vector<std::uint8_t>();
}

std::optional<std::int64_t> Statement::optionalInt64(std::string_view column) const
{
    const int index = columnIndex(column);
    if (isNull(index)) return std::nullopt;
    return int64(index);
}

std::optional<int> Statement::optionalInt(std::string_view column) const
{
    const auto value = optionalInt64(column);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> Statement::optionalReal(std::string_view column) const
{
    const int index = columnIndex(column);
    if (isNull(index)) return std::nullopt;
    return real(index);
}

std::optional<std::string> Statement::optionalText(std::string_view column) const
{
    const int index = columnIndex(column);
    // The null test comes before the read, since SQLite leaves the column type undefined once a
    // value has been converted.
    if (isNull(index)) return std::nullopt;
    return text(index);
}

Instant Statement::instant(std::string_view column, std::string_view what) const
{
    const int index = columnIndex(column);
    // Null and text that is no instant are treated alike: both throw, with what naming the record.
    const auto read = isNull(index) ? std::nullopt : instantFromStored(text(index));
    if (!read) throw StorageError::corrupt(std::string(what));
    return *read;
}

std::optional<Instant> Statement::optionalInstant(std::string_view column,
                                                  std::string_view what) const
{
    // Only null gives nullopt; unreadable text still throws in instant. A value that is present
    // looks its column up twice, so the remembered order holds it twice, and a null row skips the
    // second entry through the look-ahead.
    if (isNull(columnIndex(column))) return std::nullopt;
    return instant(column, what);
}

} // namespace tallisk
