/*
 * Holds idle prepared statements in a list ordered by recency, with a map from SQL text to list
 * node for lookup. Taking a statement removes it from both, which hands its ownership to the
 * caller.
 */
#include "Storage/Detail/StatementCache.h"

#include <sqlite3.h>

namespace tallisk {

StatementCache::~StatementCache()
{
    for (const auto& entry : m_entries)
        sqlite3_finalize(entry.second);
}

std::pair<std::string, sqlite3_stmt*> StatementCache::take(std::string_view sql)
{
    const auto found = m_bySQL.find(sql);
    if (found == m_bySQL.end()) return {std::string(), nullptr};
    const auto entry = found->second;
    // The map entry goes first, since its key views the text that is moved out next.
    m_bySQL.erase(found);
    auto taken = std::move(*entry);
    m_entries.erase(entry);
    return taken;
}

void StatementCache::keep(std::string sql, sqlite3_stmt* statement) noexcept
{
    if (m_bySQL.contains(sql)) {
        sqlite3_finalize(statement);
        return;
    }
    try {
        m_entries.emplace_front(std::move(sql), statement);
        // The key views the text held by the list node, which never moves.
        m_bySQL.emplace(m_entries.front().first, m_entries.begin());
    } catch (...) {
        // Out of memory: the statement is simply not kept.
        if (!m_entries.empty() && m_entries.front().second == statement) m_entries.pop_front();
        sqlite3_finalize(statement);
        return;
    }
    // With 128 kept, a 129th pushes out the one at the back, the longest unused.
    if (m_entries.size() > kCapacity) {
        const auto& oldest = m_entries.back();
        m_bySQL.erase(oldest.first);
        sqlite3_finalize(oldest.second);
        m_entries.pop_back();
    }
}

} // namespace tallisk
