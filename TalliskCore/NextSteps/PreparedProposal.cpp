/*
 * Builds a proposal from a draft in one pass: the draft's texts are laid over the pack's live
 * values, its added and removed words become targets tied to the pack's word ids, and the check
 * then judges the result. Findings that cannot be held against the step are erased before the rest
 * are stored on the proposal.
 */
#include "NextSteps/PreparedProposal.h"

#include "ReadModels/Fiche.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallisk::Proposer {

namespace {

// A field without text is skipped, so its words are not listed for a text the proposal does not
// change. A word unknown to the pack gets id 0. A word added in two fields yields two targets.
std::vector<ProposalTarget> preparedTargets(const ListingDraft& draft, bool added,
                                            const std::map<std::string, std::int64_t>& facts,
                                            const std::string& reason)
{
    std::vector<ProposalTarget> targets;
    for (const auto& field : draft.fields) {
        if (!field.text) continue;
        for (const auto& word : added ? field.added : field.removed) {
            const auto fact = facts.find(composedLowercase(word));
            targets.push_back({word, fact == facts.end() ? 0 : fact->second, reason});
        }
    }
    return targets;
}

} // namespace

std::optional<Proposal> prepared(const ListingDraft& draft, const NextStep& step,
                                 const FactsPack& pack, const TrackedApp& app,
                                 Proposal::Instant now, const AnswerCheck& check)
{
    if (!app.id) return std::nullopt;
    ListingText text{pack.live.store, pack.live.values};
    for (const auto& field : draft.fields)
        if (field.text) text.values[field.slot] = *field.text;

    std::map<std::string, std::int64_t> facts;
    // Keys are folded as in the lookup, so case does not matter; emplace keeps the first id when
    // two words fold alike.
    for (const auto& word : pack.words)
        facts.emplace(composedLowercase(word.text), word.id);
    const auto reason = step.title();

    auto proposal = Proposal::over(pack, *app.id, now, std::string(nextStepsSource));
    proposal.text = text;
    proposal.targets = preparedTargets(draft, true, facts, reason);
    proposal.removed = preparedTargets(draft, false, facts, reason);
    proposal.why = {reason};

    // An empty function skips the checks and leaves the findings as Proposal::over set them.
    if (!check) return proposal;
    auto findings =
        check({text, proposal.targets, {}, proposal.removed, proposal.why, std::nullopt}, pack);
    // A keyword field nobody knows is no fault of the step's.
    if (pack.store != Store::googlePlay && !pack.live.values.contains(ListingSlot::keywords) &&
        !text.values.contains(ListingSlot::keywords))
        std::erase_if(findings, [](const RuleFinding& finding) {
            return finding.slot == ListingSlot::keywords;
        });
    // Each removed item already carries the step's title as its reason.
    std::set<std::string> removals;
    // Both the whole phrase and its single words are collected, because a finding may name either
    // one.
    for (const auto& target : proposal.removed) {
        removals.insert(composedLowercase(target.word));
        for (auto& word : Fiche::words(target.word))
            removals.insert(std::move(word));
    }
    std::erase_if(findings, [&](const RuleFinding& finding) {
        return finding.kind.which == FindingKind::Case::removedWithoutReason &&
               removals.contains(finding.kind.text);
    });
    proposal.findings = std::move(findings);
    return proposal;
}

} // namespace tallisk::Proposer
