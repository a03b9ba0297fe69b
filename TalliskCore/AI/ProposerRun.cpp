/*
 * Turns a facts pack into one listing proposal with one AI call, or two when the first answer
 * breaks a rule. The pack is fitted to the prompt budget and sent, then the reply is decoded
 * strictly and checked against the whole pack. Findings above mere advice go back to the AI once,
 * together with the answer they concern. An unreadable first answer ends the run, while a failed
 * repair leaves the first answer standing with its findings and one more.
 */
#include "AI/ProposerRun.h"

#include "AI/AIError.h"
#include "Base/CancellationError.h"
#include "Proposals/PackFitting.h"
#include "Proposals/ProposerChecks.h"
#include "Proposals/ProposerPrompts.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Storage/StorageError.h"
#include "Strings/AI.h"
#include "Strings/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tallisk::Proposer {

namespace {

using nlohmann::json;

// A missing key and an empty array both give an empty list. A key that is present but null, not an
// array, or holding a single item that is not an object makes the whole answer unreadable.
std::vector<ProposalTarget> targetList(const json& reply, const char* key)
{
    const auto member = reply.find(key);
    if (member == reply.end()) return {};
    const bool objects =
        member->is_array() && std::all_of(member->begin(), member->end(),
                                          [](const json& item) { return item.is_object(); });
    if (!objects) throw AIError::unreadable(Strings::AI::listUnreadable(key));
    // Both kinds of decoding failure leave as `AIError`. `run` catches only that type when it
    // decodes a repair, so another type would end the run instead of keeping the first answer.
    try {
        return member->get<std::vector<ProposalTarget>>();
    } catch (const DecodingError&) {
        throw AIError::unreadable(Strings::AI::listUnreadable(key));
    } catch (const json::exception&) {
        throw AIError::unreadable(Strings::AI::listUnreadable(key));
    }
}

// Unlike the word lists, the reasons never make an answer unreadable. One item that is not a
// string discards them all: ["a", 3] gives an empty list, not "a".
std::vector<std::string> reasons(const json& reply)
{
    const auto member = reply.find("why");
    if (member == reply.end() || !member->is_array()) return {};
    std::vector<std::string> why;
    for (const json& item : *member) {
        if (!item.is_string()) return {};
        why.push_back(item.get<std::string>());
    }
    return why;
}

ListingSlot firstSlot(Store store)
{
    return store == Store::googlePlay ? ListingSlot::title : ListingSlot::name;
}

ListingSlot lastSlot(Store store)
{
    return store == Store::googlePlay ? ListingSlot::shortDescription : ListingSlot::keywords;
}

std::string failureMessage(const std::exception& error)
{
    if (const auto* ai = dynamic_cast<const AIError*>(&error)) return ai->message();
    return Strings::Errors::plain(error);
}

} // namespace

Answer decode(std::string_view reply, Store store, bool describes)
{
    // Text that cannot be parsed becomes a discarded value, so the test below covers it along with
    // valid JSON that is not an object, such as an array.
    const json parsed = parseShallowJSON(reply).value_or(nlohmann::json::value_t::discarded);
    if (parsed.is_discarded() || !parsed.is_object())
        throw AIError::unreadable(std::string(Strings::AI::proposalNotJSON()));

    // Throws for a missing or non-string member, but lets an empty string through.
    const auto text = [&](std::string_view key) {
        const auto member = parsed.find(std::string(key));
        if (member == parsed.end() || !member->is_string())
            throw AIError::unreadable(Strings::AI::fieldMissing(key));
        return member->get<std::string>();
    };
    Answer answer;
    answer.text.store = store;
    for (ListingSlot slot : slots(store))
        answer.text.values[slot] = text(rawValue(slot));
    if (describes) answer.longDescription = text("description");
    answer.targets = targetList(parsed, "targets");
    answer.dropped = targetList(parsed, "dropped");
    answer.removed = targetList(parsed, "removed");
    answer.why = reasons(parsed);
    return answer;
}

AIRequest request(const FactsPack& pack, const std::optional<Answer>& previous,
                  const std::vector<RuleFinding>& findings)
{
    // Only "en" selects English prompts; an absent language gives French, which agrees with the
    // "fr" default in `reusable`.
    const bool english = pack.explanations == std::optional<std::string>("en");
    const bool notOut = pack.isNotOut();
    return AIRequest{.system =
                         system(pack.store, english ? UILanguage::en : UILanguage::fr, notOut),
                     .user = user(pack, previous, findings),
                     .schema = schema(pack.store, notOut),
                     .maxTokens = maxTokens};
}

bool worthRepairing(const std::vector<RuleFinding>&, const std::optional<AIQuota>& quota)
{
    return !quota || quota->remaining >= 1;
}

bool reusable(const Proposal& stored, const FactsPack& pack, std::string_view model)
{
    // Absent frozen fields count as an empty list, and an absent language as "fr", so a stored
    // proposal lacking either value still matches a pack that spells out the default.
    const std::vector<ListingSlot> none;
    return stored.facts.measuresHash() == pack.measuresHash() && stored.model == model &&
           stored.facts.frozen.value_or(none) == pack.frozen.value_or(none) &&
           stored.facts.explanations.value_or("fr") == pack.explanations.value_or("fr");
}

Proposal run(const FactsPack& pack, const TrackedApp& app, ProposalAI& ai, Proposal::Instant now,
             std::stop_token stop)
{
    // Checked before anything is sent, so no AI call is spent on an app whose proposal could not
    // be built: the id is dereferenced at the end.
    if (!app.id) throw StorageError::corrupt("app without id");
    // Only the prompts use `fitted`. The checks and the stored facts use the full `pack`, and
    // `left` is the number of words the fitting left out.
    const auto [fitted, left] = fitting(pack, promptBudget);
    const bool describes = pack.isNotOut();

    const AIReply first = ai.send(request(fitted), stop);
    Answer answer = decode(first.text, pack.store, describes);
    std::vector<RuleFinding> findings = check(answer, pack);
    bool repaired = false;
    AIUsage usage = first.usage;
    bool fallback = first.servedByFallback;

    const bool worthIt = std::any_of(findings.begin(), findings.end(), [](const auto& finding) {
        return finding.severity != Severity::advice;
    });
    if (worthIt && worthRepairing(findings, first.quota)) {
        // Appends to whichever findings stand at that moment, so the first answer's findings are
        // kept and the failure is added after them.
        const auto failed = [&](const std::exception& error) {
            findings.emplace_back(firstSlot(pack.store),
                                  FindingKind::repairFailed(failureMessage(error)));
        };
        std::optional<AIReply> second;
        try {
            second = ai.send(request(fitted, answer, findings), stop);
        } catch (const CancellationError&) {
            // A stop has to end the run; it must not be recorded as a repair that failed.
            throw;
        } catch (const std::exception& error) {
            failed(error);
        }
        if (second) {
            // Set as soon as a second reply arrives, even if it then proves unreadable. Its usage
            // is added for the same reason: the call was made whatever its text is worth.
            repaired = true;
            usage = usage + second->usage;
            fallback = fallback || second->servedByFallback;
            try {
                // If decoding throws, the assignment never happens, so the first answer stays
                // paired with its own findings.
                answer = decode(second->text, pack.store, describes);
                findings = check(answer, pack);
            } catch (const AIError& error) {
                failed(error);
            }
        }
    }
    // Added after the repair, since new findings replace the whole list and would wipe it out; it
    // also stays out of the repair prompt. With 300 words in the pack and 40 left out, the finding
    // reads 40 of 300.
    if (left > 0)
        findings.emplace_back(
            lastSlot(pack.store),
            FindingKind::wordsLeftOut(left, static_cast<std::int64_t>(pack.words.size())));

    auto proposal = Proposal::over(pack, *app.id, now, std::string(ai.source()));
    proposal.text = answer.text;
    proposal.targets = answer.targets;
    proposal.dropped = answer.dropped;
    proposal.removed = answer.removed;
    proposal.why = answer.why;
    proposal.findings = std::move(findings);
    proposal.repaired = repaired;
    proposal.usage = usage;
    proposal.servedByFallback = fallback;
    proposal.longDescription = answer.longDescription;
    return proposal;
}

} // namespace tallisk::Proposer
