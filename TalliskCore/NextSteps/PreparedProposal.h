#pragma once

#include "ListingRules/RuleFinding.h"
#include "NextSteps/NextStep.h"
#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposerAnswer.h"
#include "Proposals/ProposerChecks.h"
#include "Records/ListingSlot.h"
#include "Records/TrackedApp.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Proposer {

// The model a proposal prepared from a next step carries instead of an AI source's.
inline constexpr std::string_view nextStepsSource = "next-steps";

// The checks run on an AI proposal, answering their findings in their own order.
using AnswerCheck = std::function<std::vector<RuleFinding>(const Answer&, const FactsPack&)>;

// The proposal that carries out one step's draft over the pack's live listing, with the step's
// title as the reason of every word it adds or removes and the same checks as an AI proposal;
// nothing is asked of the AI service or stored. None for an app without an id.
std::optional<Proposal> prepared(const ListingDraft& draft, const NextStep& step,
                                 const FactsPack& pack, const TrackedApp& app,
                                 Proposal::Instant now, const AnswerCheck& check = Proposer::check);

} // namespace tallisk::Proposer
