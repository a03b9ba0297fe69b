/*
 * Judges an answered proposal against the facts it was made from and returns the findings without
 * changing the answer. `check` starts with the store's listing rules, then adds its own tests:
 * live words taken out without a fitting fact, frozen fields that changed, fact ids the pack does
 * not have, and target words the text does not carry. For the first test, `liveTerms` splits the
 * live listing into terms, `removedTerms` keeps those the proposal lost, and `related` decides
 * whether the fact cited for a removal has to do with the term.
 */
#include "Proposals/ProposerChecks.h"

#include "ListingRules/ListingRules.h"
#include "ListingRules/ProposerWords.h"
#include "Proposals/Proposer.h"
#include "ReadModels/Fiche.h"
#include "Records/TrackedApp.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <map>
#include <set>

namespace tallisk::Proposer {

namespace {

bool holds(const std::vector<std::string>& list, std::string_view text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A removed word still stands when the proposal carries it, or its singular or plural.
bool stands(std::string_view joined, const std::string& word)
{
    // Tried in three forms: a live "maps" stands when the proposal has "map", and a live "map"
    // stands when it has "maps".
    if (Fiche::contains(joined, word)) return true;
    if (word.ends_with('s') && Fiche::contains(joined, word.substr(0, word.size() - 1)))
        return true;
    return Fiche::contains(joined, word + "s");
}

// The term must already be lowercased and composed, since only the item's side is converted here.
// An item for "road map" can answer for that whole phrase or for one of its words.
bool namesTerm(const ProposalTarget& item, const std::string& term)
{
    if (lowercased(composed(item.word)) == term) return true;
    const auto words = Fiche::words(item.word);
    return std::find(words.begin(), words.end(), term) != words.end();
}

std::string withoutWhiteSpace(std::string_view text)
{
    std::string kept;
    for (std::string_view piece : whitespaceSeparated(text))
        kept += piece;
    return kept;
}

// Findings about a fact id or a target word belong to no single field, so they are attached to the
// store's leading one.
ListingSlot firstSlot(Store store)
{
    return store == Store::googlePlay ? ListingSlot::title : ListingSlot::name;
}

} // namespace

std::vector<Term> liveTerms(const ListingText& listing)
{
    std::vector<Term> terms;
    std::set<std::string> seen;
    const auto add = [&](std::string term, ListingSlot slot) {
        // The set takes its own copy before the term is moved into the list. A term found in
        // several slots is kept once, under the first slot in store order.
        if (seen.insert(term).second) terms.push_back({std::move(term), slot});
    };
    for (ListingSlot slot : slots(listing.store)) {
        const auto value = listing.values.find(slot);
        if (value == listing.values.end()) continue;
        // Keyword items stay whole, so "road trip" is one term, and they skip the length and
        // stop-word filter used for the other fields.
        if (slot == ListingSlot::keywords) {
            for (std::string_view item : ListingRules::keywordItems(value->second)) {
                std::string term = lowercased(composed(trimmedBlanksAndTabs(item)));
                if (!term.empty()) add(std::move(term), slot);
            }
            continue;
        }
        for (std::string& word : Fiche::words(value->second)) {
            const std::size_t length = characterCount(word);
            // Words in a script written without spaces are kept at 2 to 6 characters and are not
            // checked against the stop words. Others need at least 3 characters and must not be
            // stop words.
            const bool keep = Fiche::hasUnspacedScript(word)
                                  ? length >= 2 && length <= 6
                                  : length >= 3 && !stopWords().contains(word);
            if (keep) add(std::move(word), slot);
        }
    }
    return terms;
}

std::vector<Term> removedTerms(const ListingText& live, const ListingText& proposed)
{
    const std::string joined = joinedText(proposed);
    std::vector<Term> removed;
    for (Term& term : liveTerms(live)) {
        const auto words = Fiche::words(term.term);
        // One missing word is enough: "road trip" counts as removed when "road" stands but "trip"
        // does not.
        const bool gone = std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return !stands(joined, word);
        });
        if (gone) removed.push_back(std::move(term));
    }
    return removed;
}

bool related(std::string_view a, std::string_view b)
{
    // Dropping the spaces lets "road map" match "roadmap". Failing containment either way, one
    // shared word of more than 2 characters is enough, so "road map" and "city map" are related
    // through "map".
    const std::string left = withoutWhiteSpace(lowercased(a));
    const std::string right = withoutWhiteSpace(lowercased(b));
    if (left.find(right) != std::string::npos || right.find(left) != std::string::npos) return true;
    const auto others = Fiche::words(b);
    for (const std::string& word : Fiche::words(a))
        if (characterCount(word) > 2 && holds(others, word)) return true;
    return false;
}

std::vector<std::string> competitors(const FactsPack& pack)
{
    std::vector<std::string> names;
    for (const FactWord& word : pack.words) {
        for (const FactRival& rival : word.top) {
            if (rival.isYou || rival.name.empty()) continue;
            if (!holds(names, rival.name)) names.push_back(rival.name);
            // The display name comes from a `TrackedApp` that has only its name set. Both forms go
            // into the list, once each if they differ.
            TrackedApp named;
            named.name = rival.name;
            std::string shortName = named.displayName();
            if (!holds(names, shortName)) names.push_back(std::move(shortName));
        }
    }
    return names;
}

std::vector<RuleFinding> check(const Answer& answer, const FactsPack& pack)
{
    const std::optional<std::string> brand =
        pack.isNotOut() ? std::nullopt : std::optional<std::string>(pack.app);
    std::vector<std::string> tracked;
    for (const FactWord& word : pack.words)
        tracked.push_back(word.text);
    // Stays none when the pack has no live keywords field, which keeps that case apart from a
    // field that is empty.
    std::optional<std::string> liveKeywords;
    if (const auto field = pack.live.values.find(ListingSlot::keywords);
        field != pack.live.values.end())
        liveKeywords = field->second;

    auto findings =
        ListingRules::check(answer.text, brand, competitors(pack), tracked,
                            pack.keep.value_or(std::vector<std::string>{}), liveKeywords);
    for (RuleFinding& finding : ListingRules::fill(answer.text))
        findings.push_back(std::move(finding));

    // Of two words with one id, the first in pack order stands for it.
    std::map<std::int64_t, const FactWord*> byID;
    // The map points into the pack's words, so it is valid only while the pack is unchanged.
    for (const FactWord& word : pack.words)
        byID.emplace(word.id, &word);

    for (const Term& term : removedTerms(pack.live, answer.text)) {
        const auto naming =
            std::find_if(answer.removed.begin(), answer.removed.end(),
                         [&](const ProposalTarget& item) { return namesTerm(item, term.term); });
        bool justified = false;
        // Only the first item naming the term is considered, and its fact must exist in the pack
        // and be related to the term. An item whose id is not in the pack therefore justifies
        // nothing.
        if (naming != answer.removed.end()) {
            const auto fact = byID.find(naming->factID);
            justified = fact != byID.end() && related(term.term, fact->second->text);
        }
        if (!justified)
            findings.emplace_back(term.slot, FindingKind::removedWithoutReason(term.term));
    }

    for (ListingSlot slot : pack.frozen.value_or(std::vector<ListingSlot>{})) {
        const auto live = pack.live.values.find(slot);
        // A frozen slot without a live value has nothing to be compared with, so it gives no
        // finding.
        if (live == pack.live.values.end()) continue;
        if (answer.text[slot] != live->second)
            findings.emplace_back(slot, FindingKind::frozenChanged());
    }

    const ListingSlot factSlot = firstSlot(pack.store);
    // An id of 0 is accepted here without a matching word; any other id must be in the pack.
    const auto unknown = [&](std::int64_t id) { return id != 0 && !byID.contains(id); };
    for (const ProposalTarget& item : answer.dropped)
        if (unknown(item.factID))
            findings.emplace_back(factSlot, FindingKind::unknownFact(item.factID));
    for (const ProposalTarget& item : answer.targets) {
        if (unknown(item.factID))
            findings.emplace_back(factSlot, FindingKind::unknownFact(item.factID));
        // Tested apart from the id, so one target can give two findings: an unknown fact and a
        // word missing from the text.
        if (!carries(answer.text, item.word))
            findings.emplace_back(factSlot, FindingKind::targetMissing(item.word));
    }
    return findings;
}

} // namespace tallisk::Proposer
