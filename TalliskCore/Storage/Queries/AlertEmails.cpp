/*
 * Remembers in alert_email which alert keys were handled by email, with the outcome, and answers
 * questions about them. The overloads that take a Connection hold the SQL, so they can join work
 * already under way on it; the others get a connection through read or write and pass it on. Old
 * rows go through pruneEmailed, after which their keys count as never recorded.
 */
#include "Records/EmailOutcome.h"
#include "Records/JSONCoding.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

std::set<std::string> TalliskDatabase::emailed(Connection& c, const std::vector<std::string>& keys)
{
    // One bound JSON array, however many keys: no statement can reach SQLite's limit on bound
    // values, and the whole answer comes from one statement.
    Statement s(c, "SELECT key FROM alert_email WHERE key IN (SELECT value FROM json_each(?1))");
    s.bind(1, compactJSON(nlohmann::json(keys)));
    std::set<std::string> found;
    while (s.step())
        found.insert(s.text("key"));
    return found;
}

std::set<std::string> TalliskDatabase::emailed(const std::vector<std::string>& keys) const
{
    // An empty list has a known answer, so the database is not touched.
    if (keys.empty()) return {};
    return read([&](Connection& c) { return emailed(c, keys); });
}

// Gives nullopt when the key has no row, which differs from any recorded outcome.
std::optional<EmailOutcome> TalliskDatabase::emailOutcome(Connection& c, std::string_view key)
{
    Statement s(c, "SELECT outcome FROM alert_email WHERE key = ?");
    s.bind(1, key);
    if (!s.step()) return std::nullopt;
    return emailOutcomeFromRaw(s.text("outcome"));
}

std::optional<EmailOutcome> TalliskDatabase::emailOutcome(std::string_view key) const
{
    return read([&](Connection& c) { return emailOutcome(c, key); });
}

void TalliskDatabase::noteEmailed(Connection& c, const std::vector<std::string>& keys,
                                  std::string_view kind, Day day, EmailOutcome outcome, Instant at)
{
    // A key that is already recorded has its whole row replaced, so the latest kind, day, outcome
    // and time win.
    Statement s(c, "INSERT OR REPLACE INTO alert_email (key, kind, day, outcome, at) "
                   "VALUES (?, ?, ?, ?, ?)");
    for (const auto& key : keys) {
        s.bindAll(key, kind, day.string(), rawValue(outcome), at);
        s.run();
        // SQLite refuses new bindings on a statement that has run and not been reset.
        s.reset();
    }
}

void TalliskDatabase::noteEmailed(const std::vector<std::string>& keys, std::string_view kind,
                                  Day day, EmailOutcome outcome, Instant at)
{
    if (keys.empty()) return;
    write([&](Connection& c) { noteEmailed(c, keys, kind, day, outcome, at); });
}

void TalliskDatabase::pruneEmailed(Connection& c, Day before)
{
    // The given day itself is kept: pruning before the 10th deletes the 9th and leaves the 10th.
    Statement s(c, "DELETE FROM alert_email WHERE day < ?");
    s.bind(1, before.string());
    s.run();
}

void TalliskDatabase::pruneEmailed(Day before)
{
    write([&](Connection& c) { pruneEmailed(c, before); });
}

} // namespace tallisk
