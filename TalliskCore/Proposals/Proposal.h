#pragma once

#include "ListingRules/RuleFinding.h"
#include "Proposals/FactsPack.h"
#include "Records/AIUsage.h"
#include "Records/ListingSlot.h"
#include "Records/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct StoredProposal;

// A keyword or word a proposal aims at, leaves aside or takes out, with the fact it rests on
// (0 for a word without a measure) and why.
struct ProposalTarget {
    std::string word;
    std::int64_t factID = 0; // JSON "factId"
    std::string why;

    bool operator==(const ProposalTarget&) const = default;
};

// JSON: exactly {"word","factId","why"}, all three required, "factId" a JSON integer.
void to_json(nlohmann::json& json, const ProposalTarget& target);
void from_json(const nlohmann::json& json, ProposalTarget& target);

// One listing proposed for one tracked app in one store language, with everything needed to show,
// judge, reuse and later prepare it in a store console.
struct Proposal {
    using Instant = std::chrono::system_clock::time_point;

    std::optional<std::int64_t> id; // none until saved
    std::int64_t appID = 0;
    Store store = Store::appStore;
    std::string country; // the market the facts were measured in
    std::string locale;  // the listing language; the key of the latest proposal
    Instant createdAt{};
    std::string model; // the AI source that answered; "next-steps" without the AI
    std::string factsHash;
    FactsPack facts; // the whole pack, readings included
    ListingText text;
    std::vector<ProposalTarget> targets;
    std::vector<ProposalTarget> dropped;
    std::vector<ProposalTarget> removed;
    std::vector<std::string> why;
    std::vector<RuleFinding> findings;
    bool repaired = false;
    AIUsage usage;
    bool servedByFallback = false;
    std::optional<Instant> preparedAt;
    std::optional<std::string> preparedDetail;
    std::optional<std::string> longDescription;

    // A proposal not saved yet for the app over `pack`'s market, listing language and facts, made
    // `at` by `model`; its text and words are the caller's to fill.
    static Proposal over(const FactsPack& pack, std::int64_t appID, Instant at, std::string model)
    {
        Proposal proposal;
        proposal.appID = appID;
        proposal.store = pack.store;
        proposal.country = pack.country;
        proposal.locale = pack.locale;
        proposal.createdAt = at;
        proposal.model = std::move(model);
        proposal.factsHash = pack.hash();
        proposal.facts = pack;
        return proposal;
    }

    // The listing that was live when the proposal was made.
    const ListingText& live() const { return facts.live; }
    // No blocking finding: advice and warnings never keep a proposal from the console.
    bool isPreparable() const { return tallisk::isPreparable(findings); }

    bool operator==(const Proposal&) const = default;
};

// The proposal table. Proposals are written once and then only marked prepared; they go when
// their app goes.
namespace ProposalTable {

// Inserts the proposal as a new row (an id it carries is ignored) and returns it with the new
// row's id. Nothing is stored when a JSON column cannot be written.
Proposal save(TalliskDatabase& db, const Proposal& proposal);
// The newest proposal of the app in that listing language that reads back, among the 20 newest
// rows; none when none of them reads.
std::optional<Proposal> latest(const TalliskDatabase& db, std::int64_t appID,
                               std::string_view locale);
// Every proposal of the app that reads back, all languages, newest first.
std::vector<Proposal> all(const TalliskDatabase& db, std::int64_t appID);
// Records the latest preparation in a store console; an unknown id changes nothing.
void markPrepared(TalliskDatabase& db, std::int64_t proposalID, Proposal::Instant at,
                  std::string_view detail);
// One stored row decoded. Throws a DecodingError (or the JSON library's error) for a JSON column
// that is not its record.
Proposal read(const StoredProposal& row);

} // namespace ProposalTable

} // namespace tallisk
