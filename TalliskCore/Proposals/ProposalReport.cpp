/*
 * Turns a stored proposal into plain text: a header, the live listing, the proposed one with its
 * word changes, the keyword decisions, the reasons, the checks and the cost. `lines` appends to
 * one vector in reading order, so moving a block in the code moves it in the report. Two values
 * are worked out ahead of the blocks that share them: the label width, which keeps fields aligned,
 * and the index of measured words, where keyword lines look up their facts. `cost` and
 * `customPages` supply closing lines and can also be called alone, like the shorter `costLine`.
 */
#include "Proposals/ProposalReport.h"

#include "Keywords/Demand.h"
#include "Proposals/ProposalDiff.h"
#include "Strings/Estimate.h"
#include "Strings/Keep.h"
#include "Strings/Language.h"
#include "Strings/Listing.h"
#include "Strings/Plan.h"
#include "Strings/Proposer.h"
#include "Strings/ProposalText.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <map>

namespace tallisk::ProposalText {

namespace {

std::string joinedWords(const std::vector<std::string>& words)
{
    std::string joined;
    for (const auto& word : words) {
        if (!joined.empty()) joined += ", ";
        joined += word;
    }
    return joined;
}

// Pads by characters rather than bytes, so labels with accented letters still line up. With a
// width of 12, a label of 8 characters gets 4 spaces. The comparison also keeps the unsigned
// subtraction from wrapping round when a label is longer than the width.
std::string paddedLabel(ListingSlot slot, std::size_t width)
{
    std::string label(Strings::Listing::label(slot));
    const std::size_t count = characterCount(label);
    if (count < width) label.append(width - count, ' ');
    return label;
}

// Ends with the text's length against the slot's limit: 24 characters in a slot limited to 30 give
// "24/30". A text over the limit is still printed whole, with the first number larger than the
// second.
std::string fieldLine(ListingSlot slot, std::size_t width, std::string_view text)
{
    return paddedLabel(slot, width) + std::string(text) + "  " +
           std::to_string(characterCount(text)) + "/" + std::to_string(limit(slot));
}

// The stored words by id, the first of a repeated id winning, lent the readings they lack by the
// words measured now.
std::map<std::int64_t, FactWord> reportWordIndex(const FactsPack& facts,
                                                 const std::optional<FactsPack>& current)
{
    // Holds copies of the words, so lending a reading below leaves the proposal's own facts as
    // they were.
    std::map<std::int64_t, FactWord> index;
    for (const auto& word : facts.words)
        index.emplace(word.id, word);
    if (!current) return index;
    for (const auto& word : current->words) {
        if (!word.reading) continue;
        const auto stored = index.find(word.id);
        // Measured words whose id was not stored are not added. Once a reading is lent the stored
        // word has one, so when a measured id repeats, its first reading stays.
        if (stored != index.end() && !stored->second.reading) stored->second.reading = word.reading;
    }
    return index;
}

std::string keywordLine(const ProposalTarget& target, const FactsPack& facts,
                        const std::map<std::int64_t, FactWord>& index)
{
    const bool suggested = Demand::isSuggested(target.word, facts.suggestions);
    const auto found = index.find(target.factID);
    // Without a fact behind the id there are no figures to print, so the line is cut down to the
    // word, the not-measured text, the suggested mark if it applies, and the reason.
    if (found == index.end()) {
        std::string line =
            "  " + target.word + " · " + std::string(Strings::Plan::notMeasuredYet());
        if (suggested) line += " · " + std::string(Strings::Proposer::suggested());
        return line + " — " + target.why;
    }
    const FactWord& word = found->second;
    std::vector<std::string> parts{target.word, word.statusText()};
    // A popularity value wins over an estimate, and the unknown text is used when both are
    // missing, so the line has exactly one of the three.
    if (word.popularity)
        parts.push_back(Strings::ProposalText::popularity(*word.popularity));
    else if (word.reading && word.reading->estimate)
        parts.push_back(Strings::Estimate::inText(word.reading->estimate->value));
    else
        parts.emplace_back(Strings::ProposalText::unknownPopularity());
    if (const auto competition = word.competitionText())
        parts.push_back(Strings::ProposalText::competition(*competition));
    // The mark stored on the word or the pack's list of suggestions is enough by itself, and the
    // mark is printed once even when both apply.
    if (word.suggested.value_or(false) || suggested)
        parts.emplace_back(Strings::Proposer::suggested());
    if (word.inDescription)
        parts.push_back(Strings::ProposalText::inDescription(*word.inDescription));
    std::string line = "  ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i ? " · " : "") + parts[i];
    return line + " — " + target.why;
}

void keywordSection(std::vector<std::string>& out, std::string_view title,
                    const std::vector<ProposalTarget>& targets, const FactsPack& facts,
                    const std::map<std::int64_t, FactWord>& index)
{
    // Leaves out the blank line and the title too, so an empty list leaves no trace in the report.
    if (targets.empty()) return;
    out.emplace_back();
    out.emplace_back(title);
    for (const auto& target : targets)
        out.push_back(keywordLine(target, facts, index));
}

std::string_view findingMark(Severity severity)
{
    switch (severity) {
    case Severity::blocking:
        return "⛔";
    case Severity::warning:
        return "⚠";
    case Severity::advice:
        return "·";
    }
    // Reached only by a value outside the three cases, which is then shown as advice;
    // `findingOrder` ranks such a value as advice too.
    return "·";
}

int findingOrder(Severity severity)
{
    switch (severity) {
    case Severity::blocking:
        return 0;
    case Severity::warning:
        return 1;
    case Severity::advice:
        return 2;
    }
    return 2;
}

// Derived from the repair flag: one call normally, two when the answer was repaired. Both cost
// texts use it, so they agree on the number.
std::int64_t callsOf(const Proposal& proposal)
{
    return proposal.repaired ? 2 : 1;
}

} // namespace

std::vector<std::string> lines(const Proposal& proposal, const std::optional<FactsPack>& current)
{
    const FactsPack& facts = proposal.facts;
    const auto storeSlots = slots(proposal.store);
    std::size_t width = 0;
    for (const ListingSlot slot : storeSlots)
        width = std::max(width, characterCount(Strings::Listing::label(slot)));
    // The two extra columns separate the longest label from its text: if that label has 11
    // characters, texts start after 13.
    width += 2;

    std::vector<std::string> out;
    out.push_back(Strings::ProposalText::header(facts.app, displayName(proposal.store),
                                                Strings::countryName(proposal.country),
                                                proposal.locale, facts.day));
    out.emplace_back();
    out.emplace_back(Strings::ProposalText::live());
    for (const ListingSlot slot : storeSlots) {
        // A slot missing from the map counts as not read and gets a sentence instead of a length.
        // A slot present with an empty text is printed as a field of 0 characters.
        const auto live = facts.live.values.find(slot);
        if (live != facts.live.values.end()) {
            out.push_back(fieldLine(slot, width, live->second));
        } else {
            out.push_back(paddedLabel(slot, width) +
                          std::string(slot == ListingSlot::keywords
                                          ? Strings::ProposalText::keywordsUnknown()
                                          : Strings::ProposalText::neverRead()));
        }
    }

    out.emplace_back();
    out.emplace_back(Strings::ProposalText::proposal());
    const std::string indent(width, ' ');
    for (const ListingSlot slot : storeSlots) {
        const std::string proposed(proposal.text[slot]);
        out.push_back(fieldLine(slot, width, proposed));
        const auto live = facts.live.values.find(slot);
        // A slot without a live value is passed as none, not as an empty text, so the diff can
        // tell the two apart.
        const ProposalDiff diff(live == facts.live.values.end()
                                    ? std::nullopt
                                    : std::optional<std::string>(live->second),
                                proposed);
        if (!diff.added.empty())
            out.push_back(indent + Strings::ProposalText::added(joinedWords(diff.added)));
        if (!diff.removed.empty())
            out.push_back(indent + Strings::ProposalText::removed(joinedWords(diff.removed)));
    }
    if (facts.frozen && !facts.frozen->empty()) {
        std::vector<std::string> labels;
        for (const ListingSlot slot : *facts.frozen)
            labels.emplace_back(Strings::Listing::label(slot));
        out.push_back(Strings::ProposalText::frozen(joinedWords(labels)));
    }

    const auto index = reportWordIndex(facts, current);
    keywordSection(out, Strings::ProposalText::targets(), proposal.targets, facts, index);
    keywordSection(out, Strings::ProposalText::dropped(), proposal.dropped, facts, index);
    keywordSection(out, Strings::ProposalText::removedFromLive(), proposal.removed, facts, index);
    if (!proposal.why.empty()) {
        out.emplace_back();
        out.emplace_back(Strings::ProposalText::reasoning());
        for (const auto& reason : proposal.why)
            out.push_back("  - " + reason);
    }

    out.emplace_back();
    out.emplace_back(Strings::ProposalText::checks());
    if (proposal.findings.empty()) {
        out.emplace_back(Strings::ProposalText::nothingToReport());
    } else {
        // Sorts a copy, because the proposal is constant. The stable sort keeps the stored order
        // within one severity: advice A, blocking B, advice C comes out as B, A, C.
        auto findings = proposal.findings;
        std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
            return findingOrder(a.severity) < findingOrder(b.severity);
        });
        for (const auto& finding : findings)
            out.push_back("  " + std::string(findingMark(finding.severity)) + " " +
                          finding.message());
    }
    // Custom product pages are an App Store feature, so a Google Play report has no line on them.
    if (proposal.store != Store::googlePlay) out.push_back(customPages(facts.keep));
    out.emplace_back(proposal.isPreparable() ? Strings::ProposalText::preparable()
                                             : Strings::ProposalText::notPreparable());
    out.emplace_back();
    out.push_back(cost(proposal));
    return out;
}

std::string cost(const Proposal& proposal)
{
    const AIUsage& usage = proposal.usage;
    // The sent total adds up the three input counts, and the two cache counts are then given again
    // on their own: 1,000 plain, 200 cached and 30 read from the cache make 1,230 sent.
    std::string text =
        Strings::ProposalText::proposedIn(Strings::ProposalText::calls(callsOf(proposal)));
    if (proposal.servedByFallback) text += Strings::ProposalText::otherModel();
    return text + Strings::ProposalText::usage(
                      Strings::grouped(usage.input + usage.cacheWrite + usage.cacheRead),
                      Strings::grouped(usage.cacheWrite), Strings::grouped(usage.cacheRead),
                      Strings::grouped(usage.output));
}

// Adds the output to the same three input counts as `cost`: 1,230 sent and 400 written make 1,630
// tokens.
std::string costLine(const Proposal& proposal)
{
    const AIUsage& usage = proposal.usage;
    return Strings::ProposalText::calls(callsOf(proposal)) + " · " +
           Strings::ProposalText::tokens(
               Strings::grouped(usage.input + usage.cacheWrite + usage.cacheRead + usage.output));
}

std::string customPages(const std::optional<std::vector<std::string>>& keep)
{
    if (!keep) return std::string(Strings::Keep::unknown());
    if (keep->empty()) return std::string(Strings::Keep::noneUsed());
    return Strings::Keep::kept(joinedWords(*keep));
}

} // namespace tallisk::ProposalText
