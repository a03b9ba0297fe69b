/*
 * Moves proposals between their in-memory form and database rows: structured parts such as the
 * facts, texts and findings become JSON columns, and the rest are copied as they are. `save` and
 * `read` mirror each other, so a field added to one must be added to the other or it is lost on
 * the way. `latest` and `all` go through `readable`, which drops rows that fail to decode, whereas
 * a direct caller of `read` gets the exception.
 */
#include "Proposals/Proposal.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/StoredProposal.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace tallisk {

namespace {

using nlohmann::json;

// JSON of the wrong shape for T makes this throw, and the exception leaves `read` before any
// proposal is returned.
template <typename T> T column(const std::string& stored)
{
    return parseJSON(stored).get<T>();
}

// A row whose JSON does not read back is passed over: one damaged proposal never hides the
// others. (The table passes over rows whose plain columns do not read.)
std::optional<Proposal> readable(const StoredProposal& row)
{
    // Only the two kinds of exception named here are swallowed; another, such as running out of
    // memory, still reaches the caller.
    try {
        return ProposalTable::read(row);
    } catch (const DecodingError&) {
    } catch (const json::exception&) {
    }
    return std::nullopt;
}

} // namespace

// Stored rows depend on these key names: `from_json` requires all three, so renaming one makes
// earlier proposals unreadable.
void to_json(json& out, const ProposalTarget& target)
{
    out = json{{"word", target.word}, {"factId", target.factID}, {"why", target.why}};
}

void from_json(const json& in, ProposalTarget& target)
{
    objectValue(in, "target");
    // The new value is built in full before it is assigned, so a field that throws leaves the
    // target as it was.
    target = ProposalTarget{.word = requiredString(in, "word"),
                            .factID = requiredExactInteger(in, "factId"),
                            .why = requiredString(in, "why")};
}

namespace ProposalTable {

Proposal save(TalliskDatabase& db, const Proposal& proposal)
{
    // Every column is written before the database is touched, so a value that cannot be
    // written stores nothing.
    StoredProposal row;
    row.appID = proposal.appID;
    row.store = proposal.store;
    row.country = proposal.country;
    row.locale = proposal.locale;
    row.createdAt = proposal.createdAt;
    row.model = proposal.model;
    row.factsHash = proposal.factsHash;
    row.facts = storedJSON(json(proposal.facts));
    row.fields = storedJSON(json(proposal.text));
    row.targets = storedJSON(json(proposal.targets));
    row.dropped = storedJSON(json(proposal.dropped));
    row.why = storedJSON(json(proposal.why));
    row.findings = storedJSON(json(proposal.findings));
    row.removed = storedJSON(json(proposal.removed));
    row.repaired = proposal.repaired;
    row.usage = proposal.usage;
    row.servedByFallback = proposal.servedByFallback;
    row.preparedAt = proposal.preparedAt;
    row.preparedDetail = proposal.preparedDetail;
    row.longDescription = proposal.longDescription;
    // The caller's proposal keeps its own id; the returned copy carries the one the database gave
    // the row.
    Proposal saved = proposal;
    saved.id = db.addProposal(row);
    return saved;
}

Proposal read(const StoredProposal& row)
{
    Proposal proposal;
    proposal.id = row.id;
    proposal.appID = row.appID;
    proposal.store = row.store;
    proposal.country = row.country;
    proposal.locale = row.locale;
    proposal.createdAt = row.createdAt;
    proposal.model = row.model;
    proposal.factsHash = row.factsHash;
    proposal.facts = column<FactsPack>(row.facts);
    proposal.text = column<ListingText>(row.fields);
    proposal.targets = column<std::vector<ProposalTarget>>(row.targets);
    proposal.dropped = column<std::vector<ProposalTarget>>(row.dropped);
    proposal.removed = column<std::vector<ProposalTarget>>(row.removed);
    proposal.why = column<std::vector<std::string>>(row.why);
    proposal.findings = column<std::vector<RuleFinding>>(row.findings);
    proposal.repaired = row.repaired;
    proposal.usage = row.usage;
    proposal.servedByFallback = row.servedByFallback;
    proposal.preparedAt = row.preparedAt;
    proposal.preparedDetail = row.preparedDetail;
    proposal.longDescription = row.longDescription;
    return proposal;
}

std::optional<Proposal> latest(const TalliskDatabase& db, std::int64_t appID,
                               std::string_view locale)
{
    // Rows are tried in the order the database gives them: if the first is damaged and the second
    // reads, the second is returned.
    for (const auto& row : db.latestProposals(appID, locale))
        if (auto proposal = readable(row)) return proposal;
    return std::nullopt;
}

std::vector<Proposal> all(const TalliskDatabase& db, std::int64_t appID)
{
    // May hold fewer entries than there are stored rows, since unreadable ones are left out.
    std::vector<Proposal> found;
    for (const auto& row : db.proposals(appID))
        if (auto proposal = readable(row)) found.push_back(std::move(*proposal));
    return found;
}

void markPrepared(TalliskDatabase& db, std::int64_t proposalID, Proposal::Instant at,
                  std::string_view detail)
{
    db.markProposalPrepared(proposalID, at, detail);
}

} // namespace ProposalTable

} // namespace tallisk
