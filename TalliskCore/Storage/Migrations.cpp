/*
 * Brings a database file's schema up to date by running named steps and recording each finished
 * one in the schema_migration table, the ledger. migrate creates the ledger if needed, refuses
 * recorded names it cannot match, then hands each step not yet recorded to apply, which runs it in
 * its own transaction. refuseNewerFile and holdsLedger only read: the first looks for recorded
 * names outside the given steps, the second for a ledger with rows in it. Steps run in list order,
 * but the ledger matches them by name alone.
 */
#include "Storage/Migrations.h"

#include "Storage/Detail/SchemaScripts.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

namespace tallisk {

namespace {

// Foreign keys go off before BEGIN and back on after the end: SQLite ignores the pragma inside a
// transaction. The check before commit makes up for the switch.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(Connection& c) : m_connection(c)
    {
        c.execute("PRAGMA foreign_keys = OFF");
    }
    // May run while an exception from a step is unwinding the stack, and a second exception
    // leaving a destructor would end the process. So nothing gets out of here.
    ~ForeignKeysOff()
    {
        try {
            m_connection.execute("PRAGMA foreign_keys = ON");
        } catch (...) {
            // The connection is unusable; the next statement on it will report why.
        }
    }

private:
    Connection& m_connection;
};

// The transparent comparator lets apply and migrate look up a string_view name without first
// building a std::string.
std::set<std::string, std::less<>> appliedNames(Connection& c)
{
    std::set<std::string, std::less<>> names;
    Statement s(c, "SELECT name FROM schema_migration");
    while (s.step())
        names.insert(s.text("name"));
    return names;
}

// Checks one direction only. With v1, v2 and x recorded and steps v1, v2 and v3, x throws, while
// the unrecorded v3 is simply still to be applied.
void refuseUnknown(const std::set<std::string, std::less<>>& applied,
                   std::span<const Migration> steps)
{
    for (const auto& name : applied) {
        const bool known = std::any_of(steps.begin(), steps.end(),
                                       [&](const Migration& step) { return step.name == name; });
        if (!known) throw StorageError::newerSchema(name);
    }
}

// Called while apply handles a step's exception. An exception from ROLLBACK would hide the one
// that tells what went wrong, so it is swallowed.
void rollbackQuietly(Connection& c) noexcept
{
    try {
        c.execute("ROLLBACK");
    } catch (...) {
        // Nothing left to undo: SQLite already rolled back the failed transaction.
    }
}

void apply(Connection& c, const Migration& step)
{
    ForeignKeysOff foreignKeysOff(c);
    // IMMEDIATE takes the write lock at once, so no other writer can record the step between the
    // ledger read below and the commit.
    c.execute("BEGIN IMMEDIATE");
    try {
        // Another process may have applied it since we looked.
        if (!appliedNames(c).contains(step.name)) {
            c.execute(step.script);
            if (step.backfill) step.backfill(c);
            Statement check(c, "PRAGMA foreign_key_check");
            if (check.step())
                throw StorageError::corrupt("foreign keys after migration " +
                                            std::string(step.name));
            // Recorded in the same transaction as the schema change, so a crash can't leave a step
            // done but unrecorded, or recorded but not done.
            Statement record(c, "INSERT INTO schema_migration (name) VALUES (?)");
            record.bind(1, step.name);
            record.run();
        }
        c.execute("COMMIT");
    } catch (...) {
        rollbackQuietly(c);
        // Rethrowing ends the loop in migrate. Steps committed earlier stay, and a later run
        // resumes at the failed one.
        throw;
    }
}

} // namespace

std::span<const Migration> migrations()
{
    // Built on first use: the scripts live in another translation unit.
    static const std::array steps{
        Migration{"v1", schema::kCoreTables},
        Migration{"v2", schema::kStoreApps},
        Migration{"v3", schema::kProposals},
        Migration{"v4", schema::kProposalRemoved},
        Migration{"v5", schema::kSuggestions},
        Migration{"history-v1", schema::kHistory},
        Migration{"popularity-source", schema::kPopularitySource},
        Migration{"notes-v1", schema::kNotes},
        Migration{"charts-v1", schema::kCharts},
        Migration{"discover-v1", schema::kPopularityEstimates},
        Migration{"discover-v2", schema::kTheirKeywords},
        Migration{"rival-changes-v1", schema::kIconPrints},
        Migration{"reviews-ratings-v1", schema::kRatingDays},
        Migration{"reviews-v1", schema::kReviews},
        Migration{"local-words-v1", schema::kLocalWords},
        Migration{"name-watch-v1", schema::kNameWatch},
        Migration{"better-keywords-v1", schema::kKeywordOpportunities},
        Migration{"niche-v1", schema::kNiches},
        Migration{"alert-dismissal-v1", schema::kAlertDismissals},
        Migration{"app-brief-v1", schema::kAppBriefs},
        Migration{"alert-email-v1", schema::kAlertEmails},
        Migration{"niche-ideas-v1", schema::kNicheIdeas},
        Migration{"competitor-app-v1", schema::kCompetitorApps},
        Migration{"read-indexes-v1", schema::kReadIndexes},
        Migration{"read-indexes-v2", schema::kBestRankIndex},
        Migration{"read-indexes-v3", schema::kReadIndexesTwo},
        Migration{"their-keyword-failures-v1", schema::kTheirKeywordFailures},
        Migration{"row-tallies-v1", schema::kRowTallies},
        Migration{"read-indexes-v4", schema::kReadIndexesThree},
        Migration{"history-totals-v1", schema::kHistoryTotalsIndexes},
    };
    // The span points into the static array, so it stays valid after the call.
    return steps;
}

void refuseNewerFile(Connection& c, std::span<const Migration> steps)
{
    Statement ledger(c, "SELECT count(*) FROM sqlite_master "
                        "WHERE type = 'table' AND name = 'schema_migration'");
    // A count without GROUP BY yields one row even when nothing matches, so there is a row to
    // read.
    ledger.step();
    // The table must be known to exist first: selecting from a missing one is an error, not an
    // empty result.
    if (ledger.int64(0) > 0) refuseUnknown(appliedNames(c), steps);
}

bool holdsLedger(const std::filesystem::path& file)
{
    // A file that can't be opened or read as a database answers false like one without a ledger.
    // Exceptions other than StorageError still reach the caller.
    try {
        Connection connection(file.string(), Connection::Mode::readOnly,
                              std::chrono::milliseconds{0});
        Statement ledger(connection, "SELECT count(*) FROM sqlite_master "
                                     "WHERE type = 'table' AND name = 'schema_migration'");
        if (!ledger.step() || ledger.int64(0) == 0) return false;
        Statement steps(connection, "SELECT count(*) FROM schema_migration");
        return steps.step() && steps.int64(0) > 0;
    } catch (const StorageError&) {
        return false;
    }
}

void migrate(Connection& writer, std::span<const Migration> steps)
{
    // Changes nothing where the ledger already exists, so a file refused two lines below is still
    // untouched.
    writer.execute("CREATE TABLE IF NOT EXISTS schema_migration (name TEXT PRIMARY KEY NOT NULL)");
    // Read once, without a lock, to skip finished steps cheaply. apply looks again under the write
    // lock before it runs anything.
    const auto applied = appliedNames(writer);
    refuseUnknown(applied, steps);
    for (const auto& step : steps) {
        if (!applied.contains(step.name)) apply(writer, step);
    }
}

} // namespace tallisk
