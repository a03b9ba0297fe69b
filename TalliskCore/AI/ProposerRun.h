#pragma once

#include "AI/ProposalAI.h"
#include "ListingRules/RuleFinding.h"
#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposerAnswer.h"
#include "Records/AIQuota.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

// One listing proposal asked of the AI: the facts fitted to the prompt's budget, the request,
// the answer decoded and checked, and at most one repair. Holds no state between calls.
namespace tallisk::Proposer {

// The most tokens an answer may use.
inline constexpr std::int64_t maxTokens = 16000;
// The most Unicode scalars of the user prompt; a larger pack is fitted first.
inline constexpr std::int64_t promptBudget = 180000;

// Reads the AI's reply for the store's slots (then "description" when `describes`), the three
// word lists and "why". Throws AIError::unreadable at the first fault, slots first, then the
// description, then the lists in order.
Answer decode(std::string_view reply, Store store, bool describes);

// The request for the pack; on a repair, with the answer to correct and the findings of its
// checks. Throws what building the user prompt throws.
AIRequest request(const FactsPack& pack, const std::optional<Answer>& previous = std::nullopt,
                  const std::vector<RuleFinding>& findings = {});

// Whether the quota left after the first answer allows a repair: always without a quota, never
// once it is spent.
bool worthRepairing(const std::vector<RuleFinding>& findings, const std::optional<AIQuota>& quota);

// Whether a stored proposal still answers the pack for this AI: the same measures, the same
// frozen fields and the same explanation language. The day, the words to keep and the live
// keyword field may differ.
bool reusable(const Proposal& stored, const FactsPack& pack, std::string_view model);

// Asks the AI for a proposal of the pack and returns it unsaved, with the whole pack as its facts.
// Throws StorageError::corrupt for an app without id (nothing is sent), the first send's error
// unchanged, AIError::unreadable when the first answer cannot be read, and the CancellationError
// of a stop. A failed repair never fails the run: it becomes a `repairFailed` finding. Blocks for
// up to two AI calls.
Proposal run(const FactsPack& pack, const TrackedApp& app, ProposalAI& ai, Proposal::Instant now,
             std::stop_token stop = {});

} // namespace tallisk::Proposer
