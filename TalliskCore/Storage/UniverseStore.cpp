/*
 * Keeps each day's search result pages in one SQLite table and reads them back under text keys.
 * The constructor prepares folder, connection and table; after that, saving writes one row per
 * call, and the two readers select by day. All three go through the same connection, so each holds
 * the mutex for its whole call. A page's ids travel as one comma-separated text, joined on saving
 * and split on reading.
 */
#include "Storage/UniverseStore.h"

#include "Storage/Detail/Transaction.h"
#include "Storage/Statement.h"

#include <ctime>

namespace tallisk {
namespace {

// The primary key is what lets a second save of the same entry and day replace the first row. With
// day as its first column, its index also serves the readers' search by day.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS serp (\n"
    "    day TEXT NOT NULL, store TEXT NOT NULL, country TEXT NOT NULL, language TEXT NOT NULL, "
    "keyword TEXT NOT NULL,\n"
    "    ids TEXT NOT NULL, total INTEGER, corrected TEXT, searched_at TEXT NOT NULL,\n"
    "    PRIMARY KEY (day, store, country, language, keyword)\n"
    ")";

constexpr auto kBusyTimeout = std::chrono::seconds{15};

// The file's path, once its folder exists.
std::string withFolder(const std::filesystem::path& path)
{
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    return path.string();
}

// ISO 8601 in UTC with whole seconds and "Z".
std::string internetTime(std::chrono::system_clock::time_point at)
{
    const auto seconds = std::chrono::floor<std::chrono::seconds>(at);
    // The time is floored first, so a fraction can never round up: 12:00:00.900 is written as
    // 12:00:00Z.
    const std::time_t time = std::chrono::system_clock::to_time_t(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

// The query must select these four columns by name. The day is not part of the key, so keys from
// different days must not be mixed.
std::string rowKey(const Statement& row)
{
    return row.text("store") + "|" + row.text("country") + "|" + row.text("language") + "|" +
           row.text("keyword");
}

std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const auto& id : ids) {
        if (!text.empty()) text += ',';
        text += id;
    }
    return text;
}

// Reverses joined(): "12,34" yields "12", then "34" once no comma is left. Empty pieces are
// dropped, so the empty text of a page without ids becomes an empty list, not a list with one
// empty id.
std::vector<std::string> split(std::string_view text)
{
    std::vector<std::string> pieces;
    while (true) {
        const auto comma = text.find(',');
        const auto piece = text.substr(0, comma);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

// withFolder() runs while the connection's arguments are built, so the folder exists before the
// file is opened.
UniverseStore::UniverseStore(const std::filesystem::path& path)
    : m_connection(withFolder(path), Connection::Mode::readWrite, kBusyTimeout)
{
    Transaction transaction(m_connection, Transaction::Kind::write);
    Statement{m_connection, kCreateTable}.run();
    transaction.commit();
}

std::set<std::string> UniverseStore::done(Day day)
{
    std::lock_guard lock(m_mutex);
    Statement s{m_connection, "SELECT store, country, language, keyword FROM serp WHERE day = ?"};
    s.bind(1, day.string());
    std::set<std::string> keys;
    while (s.step())
        keys.insert(rowKey(s));
    return keys;
}

void UniverseStore::save(Day day, const UniverseEntry& entry, const SearchPage& page,
                         std::chrono::system_clock::time_point at)
{
    std::lock_guard lock(m_mutex);
    Transaction transaction(m_connection, Transaction::Kind::write);
    {
        // The inner block destroys the statement before the commit below.
        Statement s{m_connection,
                    "INSERT OR REPLACE INTO serp (day, store, country, language, keyword, ids, "
                    "total, corrected, searched_at)\nVALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"};
        // The values are bound by position and must keep the order of the column list above.
        s.bindAll(day.string(), rawValue(entry.store), entry.country, entry.language, entry.keyword,
                  joined(page.ids), page.totalCount, page.spellCorrection, internetTime(at));
        s.run();
    }
    transaction.commit();
}

std::map<std::string, std::vector<std::string>> UniverseStore::lists(Day day)
{
    std::lock_guard lock(m_mutex);
    Statement s{m_connection,
                "SELECT store, country, language, keyword, ids FROM serp WHERE day = ?"};
    s.bind(1, day.string());
    std::map<std::string, std::vector<std::string>> result;
    // A page saved without ids still gets its key, with an empty list, which tells it apart from
    // an entry not saved that day.
    while (s.step())
        result[rowKey(s)] = split(s.text("ids"));
    return result;
}

} // namespace tallisk
