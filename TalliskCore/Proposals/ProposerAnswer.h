#pragma once

#include "Proposals/Proposal.h"
#include "Records/ListingSlot.h"
#include "Records/Store.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk::Proposer {

// A listing proposal as the AI answered it, before any check.
struct Answer {
    ListingText text; // the store it was read for, one text per slot of that store
    std::vector<ProposalTarget> targets;
    std::vector<ProposalTarget> dropped;
    std::vector<ProposalTarget> removed; // live words taken out, each with the fact behind it
    std::vector<std::string> why;
    std::optional<std::string> longDescription; // present exactly when one was asked for

    bool operator==(const Answer&) const = default;
};

// The JSON schema every answer must follow: the store's slots in slot order (then "description"
// when `describes`), and the lists "targets", "dropped", "removed" and "why". Compact, keys sorted
// at every depth; the service compares it byte for byte. Empty only should writing ever fail.
std::string schema(Store store, bool describes);

} // namespace tallisk::Proposer
