#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct sqlite3_stmt;

namespace tallisk {

// The prepared statements of one connection that are not in use, by SQL text, so that a page
// issuing hundreds of small reads prepares each text once per connection. Owned by its connection
// and used by one thread at a time, like it. A statement is taken out while a Statement uses it
// and given back reset, so two Statements of the same text never share one.
class StatementCache {
public:
    // Enough for every fixed text of the program's pages; texts built with a list of ids come and
    // go, and the least recently used statement makes room for them.
    static constexpr std::size_t kCapacity = 128;

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    // Finalises what it holds, which must happen before its connection closes.
    ~StatementCache();

    // The kept statement of this text with its text, both now the caller's; a null statement
    // when none is kept.
    std::pair<std::string, sqlite3_stmt*> take(std::string_view sql);
    // Keeps a statement the caller has reset; finalises it instead when one of the same text is
    // kept already.
    void keep(std::string sql, sqlite3_stmt* statement) noexcept;
    std::size_t size() const noexcept { return m_entries.size(); }

private:
    using Entry = std::pair<std::string, sqlite3_stmt*>;
    // Most recently kept first.
    std::list<Entry> m_entries;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> m_bySQL;
};

} // namespace tallisk
