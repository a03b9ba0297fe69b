/*
 * Stores alerts, tracks which of them have been notified, and filters out those the user
 * dismissed. An alert is identified by day, kind and subject; raise leaves an existing one alone,
 * while raiseOrUpdate refreshes its message. unnotifiedAlerts and markNotified work together
 * through the notified flag. Dismissals live in a table of their own, by kind and subject up to a
 * day, and take effect only where a caller passes its alerts through withoutDismissed.
 */
#include "Records/Alert.h"
#include "Records/JSONCoding.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

// A day or kind that does not parse throws instead of yielding a half-filled alert. alertRows does
// not catch it, so one bad row fails the whole list.
Alert alertRow(const Statement& row)
{
    const auto day = Day::parse(row.text("day"));
    const auto kind = alertKindFromRaw(row.text("kind"));
    if (!day || !kind) throw StorageError::corrupt("alert");
    Alert alert;
    alert.day = *day;
    alert.kind = *kind;
    alert.id = row.int64("id");
    alert.subject = row.text("subject");
    alert.message = row.text("message");
    alert.createdAt = row.instant("created_at", "alert");
    alert.notified = row.int64("notified") != 0;
    return alert;
}

std::vector<Alert> alertRows(Statement& s)
{
    std::vector<Alert> alerts;
    while (s.step())
        alerts.push_back(alertRow(s));
    return alerts;
}

// alertDismissals builds its map with this key and withoutDismissed looks alerts up with it, so
// both must go on using the same form. Kind "k" and subject "a" give "k a".
std::string dismissalKey(std::string_view kind, std::string_view subject)
{
    std::string key(kind);
    key += ' ';
    key += subject;
    return key;
}

} // namespace

// Returns true only when a row was added. A second alert with the same day, kind and subject is
// ignored, and the stored message and notified flag stay as they were.
bool TalliskDatabase::raise(Connection& c, const Alert& alert)
{
    Statement s(c,
                "INSERT OR IGNORE INTO alert (day, kind, subject, message, created_at, notified) "
                "VALUES (?, ?, ?, ?, ?, ?)");
    s.bindAll(alert.day.string(), rawValue(alert.kind), alert.subject, alert.message,
              alert.createdAt, alert.notified);
    s.run();
    // The count belongs to the latest write on the connection, so it must be read before any other
    // statement changes rows.
    return c.changes() > 0;
}

bool TalliskDatabase::raise(const Alert& alert)
{
    return write([&](Connection& c) { return raise(c, alert); });
}

void TalliskDatabase::raiseOrUpdate(Connection& c, const Alert& alert)
{
    // With "down 3" stored and notified, raising "down 3" again keeps the flag, while "down 5"
    // stores the new text and sets the flag to 0, so unnotifiedAlerts returns it again. Both
    // assignments see the old row, so the comparison is with the old message although the message
    // changes too. The id and created_at stay those of the first insert.
    Statement s(c, "INSERT INTO alert (day, kind, subject, message, created_at, notified) VALUES "
                   "(?, ?, ?, ?, ?, ?)\n"
                   "ON CONFLICT (day, kind, subject) DO UPDATE SET\n"
                   "    notified = CASE WHEN alert.message = excluded.message THEN alert.notified "
                   "ELSE 0 END,\n"
                   "    message = excluded.message");
    s.bindAll(alert.day.string(), rawValue(alert.kind), alert.subject, alert.message,
              alert.createdAt, alert.notified);
    s.run();
}

void TalliskDatabase::raiseOrUpdate(const Alert& alert)
{
    write([&](Connection& c) { raiseOrUpdate(c, alert); });
}

std::vector<Alert> TalliskDatabase::alerts(Connection& c, Day day)
{
    Statement s(c, "SELECT * FROM alert WHERE day = ? ORDER BY id");
    s.bind(1, day.string());
    return alertRows(s);
}

std::vector<Alert> TalliskDatabase::alerts(Day day) const
{
    return read([&](Connection& c) { return alerts(c, day); });
}

std::vector<Alert> TalliskDatabase::alerts(Connection& c, Day from, Day to)
{
    // Both ends are included, and a from later than to matches nothing.
    Statement s(c, "SELECT * FROM alert WHERE day >= ? AND day <= ? ORDER BY day, id");
    s.bindAll(from.string(), to.string());
    return alertRows(s);
}

std::vector<Alert> TalliskDatabase::alerts(Day from, Day to) const
{
    return read([&](Connection& c) { return alerts(c, from, to); });
}

// Not limited to a day, so an alert keeps coming back until markNotified is given its id.
std::vector<Alert> TalliskDatabase::unnotifiedAlerts(Connection& c)
{
    Statement s(c, "SELECT * FROM alert WHERE notified = 0 ORDER BY id");
    return alertRows(s);
}

std::vector<Alert> TalliskDatabase::unnotifiedAlerts() const
{
    return read([](Connection& c) { return unnotifiedAlerts(c); });
}

void TalliskDatabase::markNotified(Connection& c, const std::vector<std::int64_t>& ids)
{
    Statement s(c, "UPDATE alert SET notified = 1 WHERE id IN (SELECT value FROM json_each(?1))");
    // The ids travel as one JSON array in a single bound value, so the list's length can't hit the
    // limit on bound values. Ids without a row match nothing.
    s.bind(1, compactJSON(nlohmann::json(ids)));
    s.run();
}

void TalliskDatabase::markNotified(const std::vector<std::int64_t>& ids)
{
    if (ids.empty()) return;
    write([&](Connection& c) { markNotified(c, ids); });
}

// A dismissal is never shortened: with one through the 10th stored, dismissing through the 7th
// leaves the 10th, though dismissed_at still takes the new time.
void TalliskDatabase::dismissAlert(Connection& c, AlertKind kind, std::string_view subject,
                                   Day through, Instant at)
{
    // Day texts compare as days, so MAX keeps the later one.
    Statement s(c, "INSERT INTO alert_dismissal (kind, subject, through, dismissed_at) VALUES "
                   "(?, ?, ?, ?)\n"
                   "ON CONFLICT (kind, subject) DO UPDATE SET\n"
                   "    through = MAX(alert_dismissal.through, excluded.through),\n"
                   "    dismissed_at = excluded.dismissed_at");
    s.bindAll(rawValue(kind), subject, through.string(), at);
    s.run();
}

void TalliskDatabase::dismissAlert(AlertKind kind, std::string_view subject, Day through,
                                   Instant at)
{
    write([&](Connection& c) { dismissAlert(c, kind, subject, through, at); });
}

std::map<std::string, Day> TalliskDatabase::alertDismissals(Connection& c)
{
    Statement s(c, "SELECT kind, subject, through FROM alert_dismissal");
    std::map<std::string, Day> dismissals;
    while (s.step()) {
        const auto through = Day::parse(s.text("through"));
        // One unreadable day fails the whole map, rather than quietly bringing back alerts that
        // were dismissed.
        if (!through) throw StorageError::corrupt("alert_dismissal");
        dismissals[dismissalKey(s.text("kind"), s.text("subject"))] = *through;
    }
    return dismissals;
}

std::map<std::string, Day> TalliskDatabase::alertDismissals() const
{
    return read([](Connection& c) { return alertDismissals(c); });
}

// A dismissal through the 10th hides matching alerts of the 8th and the 10th but not of the 11th.
// The alerts that remain keep their order.
std::vector<Alert> TalliskDatabase::withoutDismissed(Connection& c, std::vector<Alert> alerts)
{
    const auto dismissals = alertDismissals(c);
    if (dismissals.empty()) return alerts;
    std::erase_if(alerts, [&](const Alert& alert) {
        const auto found = dismissals.find(dismissalKey(rawValue(alert.kind), alert.subject));
        return found != dismissals.end() && alert.day <= found->second;
    });
    return alerts;
}

std::vector<Alert> TalliskDatabase::withoutDismissed(std::vector<Alert> alerts) const
{
    // The move empties the captured list, so this callback can be run only once.
    return read([&](Connection& c) { return withoutDismissed(c, std::move(alerts)); });
}

} // namespace tallisk
