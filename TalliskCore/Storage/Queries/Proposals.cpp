/*
 * Stores proposals for an app and locale, with the facts they were made from and the tokens they
 * used, and reads them back newest first. addProposal returns the id of the new row, which
 * markProposalPrepared needs later to stamp that row. Both reads pass through storedProposal,
 * which throws on a row it cannot turn back into a record, and readableProposals, which drops such
 * a row and goes on.
 */
#include "Records/StoredProposal.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <utility>

namespace tallisk {

namespace {

// Newest first, rows of one instant in the order they were written.
constexpr std::string_view kLatest =
    "SELECT * FROM proposal WHERE app_id = ? AND locale = ? ORDER BY created_at DESC, id DESC "
    "LIMIT 20";
// Covers all locales of the app and has no limit, unlike kLatest.
constexpr std::string_view kAll =
    "SELECT * FROM proposal WHERE app_id = ? ORDER BY created_at DESC, id DESC";

// Columns are read by name, so the SELECT * above does not depend on their order in the table, but
// a renamed column must be renamed here as well.
StoredProposal storedProposal(const Statement& row)
{
    const std::string storeName = row.text("store");
    const auto store = storeFromRaw(storeName);
    // There is no fallback store, since a guess would file the proposal under the wrong one.
    if (!store) throw StorageError::corrupt("proposal store " + storeName);
    StoredProposal stored;
    stored.id = row.optionalInt64("id");
    stored.appID = row.int64("app_id");
    stored.store = *store;
    stored.country = row.text("country");
    stored.locale = row.text("locale");
    stored.createdAt = row.instant("created_at", "proposal");
    stored.model = row.text("model");
    stored.factsHash = row.text("facts_hash");
    stored.facts = row.text("facts");
    stored.fields = row.text("fields");
    stored.targets = row.text("targets");
    stored.dropped = row.text("dropped");
    stored.removed = row.text("removed");
    stored.why = row.text("why");
    stored.findings = row.text("findings");
    stored.repaired = row.int64("repaired") != 0;
    stored.usage = AIUsage{.input = row.int64("input_tokens"),
                           .output = row.int64("output_tokens"),
                           .cacheWrite = row.int64("cache_write_tokens"),
                           .cacheRead = row.int64("cache_read_tokens")};
    stored.servedByFallback = row.int64("served_by_fallback") != 0;
    stored.preparedAt = row.optionalInstant("prepared_at", "proposal");
    stored.preparedDetail = row.optionalText("prepared_detail");
    stored.longDescription = row.optionalText("description");
    return stored;
}

// A row that does not read back is passed over: one damaged proposal never hides the others.
std::vector<StoredProposal> readableProposals(Statement& s)
{
    std::vector<StoredProposal> found;
    while (s.step()) {
        // The try sits inside the loop, so after a bad row the statement simply steps to the next.
        // An error from step itself is outside it and still reaches the caller.
        try {
            found.push_back(storedProposal(s));
        } catch (const StorageError&) {
        }
    }
    return found;
}

} // namespace

// The id in the given proposal is not written; the database assigns one.
std::int64_t TalliskDatabase::addProposal(const StoredProposal& proposal)
{
    return write([&](Connection& c) {
        Statement s(c, "INSERT INTO proposal (app_id, store, country, locale, created_at, model, "
                       "facts_hash, facts, fields, targets,\n"
                       "    dropped, why, findings, repaired, input_tokens, output_tokens, "
                       "cache_write_tokens, cache_read_tokens,\n"
                       "    served_by_fallback, prepared_at, prepared_detail, removed, "
                       "description)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?)");
        // Values are matched to the column list by position, 23 of each. removed and
        // longDescription stand last here because their columns do, although storedProposal reads
        // them in another order.
        s.bindAll(proposal.appID, rawValue(proposal.store), proposal.country, proposal.locale,
                  proposal.createdAt, proposal.model, proposal.factsHash, proposal.facts,
                  proposal.fields, proposal.targets, proposal.dropped, proposal.why,
                  proposal.findings, proposal.repaired, proposal.usage.input, proposal.usage.output,
                  proposal.usage.cacheWrite, proposal.usage.cacheRead, proposal.servedByFallback,
                  proposal.preparedAt, proposal.preparedDetail, proposal.removed,
                  proposal.longDescription);
        s.run();
        // Has to be read on the same connection and before any other insert on it, hence inside
        // the same write.
        return c.lastInsertRowID();
    });
}

// The limit of 20 applies before damaged rows are dropped: if 2 of the newest 20 do not read back,
// the result has 18 and no older proposal takes their place.
std::vector<StoredProposal> TalliskDatabase::latestProposals(std::int64_t appID,
                                                             std::string_view locale) const
{
    return read([&](Connection& c) {
        Statement s(c, kLatest);
        s.bindAll(appID, locale);
        return readableProposals(s);
    });
}

std::vector<StoredProposal> TalliskDatabase::proposals(std::int64_t appID) const
{
    return read([&](Connection& c) {
        Statement s(c, kAll);
        s.bind(1, appID);
        return readableProposals(s);
    });
}

// An id that matches no row changes nothing and raises no error. A second call overwrites the
// earlier time and detail.
void TalliskDatabase::markProposalPrepared(std::int64_t proposalID, Instant at,
                                           std::string_view detail)
{
    write([&](Connection& c) {
        Statement s(c, "UPDATE proposal SET prepared_at = ?, prepared_detail = ? WHERE id = ?");
        s.bindAll(at, detail, proposalID);
        s.run();
    });
}

} // namespace tallisk
