#include "Proposals/Proposal.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tallisk {

namespace {

using nlohmann::json;

// Newest first, rows of one instant in the order they were written.
constexpr std::string_view kLatest =
    "SELECT * FROM proposal WHERE app_id = ? AND locale = ? ORDER BY created_at DESC, id DESC "
    "LIMIT 20";
constexpr std::string_view kAll =
    "SELECT * FROM proposal WHERE app_id = ? ORDER BY created_at DESC, id DESC";

template <typename T> T column(const Statement& row, std::string_view name)
{
    return parseJSON(row.text(name)).get<T>();
}

// A row that does not read back is passed over: one damaged proposal never hides the others.
std::optional<Proposal> readable(const Statement& row)
{
    try {
        return ProposalTable::read(row);
    } catch (const StorageError&) {
    } catch (const DecodingError&) {
    } catch (const json::exception&) {
    }
    return std::nullopt;
}

} // namespace

void to_json(json& out, const ProposalTarget& target)
{
    out = json{{"word", target.word}, {"factId", target.factID}, {"why", target.why}};
}

void from_json(const json& in, ProposalTarget& target)
{
    objectValue(in, "target");
    target = ProposalTarget{.word = requiredString(in, "word"),
                            .factID = requiredExactInteger(in, "factId"),
                            .why = requiredString(in, "why")};
}

namespace ProposalTable {

Proposal save(TalliskDatabase& db, const Proposal& proposal)
{
    // Every column is written before the database is touched, so a value that cannot be
    // written stores nothing.
    const std::string facts = storedJSON(json(proposal.facts));
    const std::string fields = storedJSON(json(proposal.text));
    const std::string targets = storedJSON(json(proposal.targets));
    const std::string dropped = storedJSON(json(proposal.dropped));
    const std::string why = storedJSON(json(proposal.why));
    const std::string findings = storedJSON(json(proposal.findings));
    const std::string removed = storedJSON(json(proposal.removed));
    return db.write([&](Connection& c) {
        Statement s(c, "INSERT INTO proposal (app_id, store, country, locale, created_at, model, "
                       "facts_hash, facts, fields, targets,\n"
                       "    dropped, why, findings, repaired, input_tokens, output_tokens, "
                       "cache_write_tokens, cache_read_tokens,\n"
                       "    served_by_fallback, prepared_at, prepared_detail, removed, "
                       "description)\n"
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?)");
        s.bindAll(proposal.appID, rawValue(proposal.store), proposal.country, proposal.locale,
                  proposal.createdAt, proposal.model, proposal.factsHash, facts, fields, targets,
                  dropped, why, findings, proposal.repaired, proposal.usage.input,
                  proposal.usage.output, proposal.usage.cacheWrite, proposal.usage.cacheRead,
                  proposal.servedByFallback, proposal.preparedAt, proposal.preparedDetail, removed,
                  proposal.longDescription);
        s.run();
        Proposal saved = proposal;
        saved.id = c.lastInsertRowID();
        return saved;
    });
}

Proposal read(const Statement& row)
{
    const std::string storeName = row.text("store");
    const auto store = storeFromRaw(storeName);
    if (!store) throw StorageError::corrupt("proposal store " + storeName);
    Proposal proposal;
    proposal.id = row.optionalInt64("id");
    proposal.appID = row.int64("app_id");
    proposal.store = *store;
    proposal.country = row.text("country");
    proposal.locale = row.text("locale");
    proposal.createdAt = row.instant("created_at", "proposal");
    proposal.model = row.text("model");
    proposal.factsHash = row.text("facts_hash");
    proposal.facts = column<FactsPack>(row, "facts");
    proposal.text = column<ListingText>(row, "fields");
    proposal.targets = column<std::vector<ProposalTarget>>(row, "targets");
    proposal.dropped = column<std::vector<ProposalTarget>>(row, "dropped");
    proposal.removed = column<std::vector<ProposalTarget>>(row, "removed");
    proposal.why = column<std::vector<std::string>>(row, "why");
    proposal.findings = column<std::vector<RuleFinding>>(row, "findings");
    proposal.repaired = row.int64("repaired") != 0;
    proposal.usage = AIUsage{.input = row.int64("input_tokens"),
                             .output = row.int64("output_tokens"),
                             .cacheWrite = row.int64("cache_write_tokens"),
                             .cacheRead = row.int64("cache_read_tokens")};
    proposal.servedByFallback = row.int64("served_by_fallback") != 0;
    proposal.preparedAt = row.optionalInstant("prepared_at", "proposal");
    proposal.preparedDetail = row.optionalText("prepared_detail");
    proposal.longDescription = row.optionalText("description");
    return proposal;
}

std::optional<Proposal> latest(const TalliskDatabase& db, std::int64_t appID,
                               std::string_view locale)
{
    return db.read([&](Connection& c) -> std::optional<Proposal> {
        Statement s(c, kLatest);
        s.bindAll(appID, locale);
        while (s.step())
            if (auto proposal = readable(s)) return proposal;
        return std::nullopt;
    });
}

std::vector<Proposal> all(const TalliskDatabase& db, std::int64_t appID)
{
    return db.read([&](Connection& c) {
        Statement s(c, kAll);
        s.bind(1, appID);
        std::vector<Proposal> found;
        while (s.step())
            if (auto proposal = readable(s)) found.push_back(std::move(*proposal));
        return found;
    });
}

void markPrepared(TalliskDatabase& db, std::int64_t proposalID, Proposal::Instant at,
                  std::string_view detail)
{
    db.write([&](Connection& c) {
        Statement s(c, "UPDATE proposal SET prepared_at = ?, prepared_detail = ? WHERE id = ?");
        s.bindAll(at, detail, proposalID);
        s.run();
    });
}

} // namespace ProposalTable

} // namespace tallisk
