/*
 * Condenses a proposed listing into a few pass or fail lines and lays the same listing out as text
 * to copy. Apart from the length of the long description and the closing line, results come from
 * findings the proposal already carries: a line fails on a finding of its kinds and otherwise
 * shows a passing text. The closing line takes the keyword with the highest figure and looks for
 * its words in the store's fields. Nothing is kept between calls, so their order is free.
 */
#include "FirstRun/PlanChecks.h"

#include "Proposals/Proposer.h"
#include "ReadModels/Fiche.h"
#include "Strings/Listing.h"
#include "Strings/Plan.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace tallisk::PlanChecks {

namespace {

using Case = FindingKind::Case;

PlanCheck lineFor(const Proposal& proposal, std::initializer_list<Case> kinds,
                  std::string_view passed)
{
    // Findings are walked in the proposal's order, so the message shown belongs to the earliest
    // match there, whatever the order of `kinds`.
    for (const RuleFinding& finding : proposal.findings)
        if (std::find(kinds.begin(), kinds.end(), finding.kind.which) != kinds.end())
            return {false, finding.message()};
    return {true, std::string(passed)};
}

bool holds(std::string_view field, const std::vector<std::string>& words)
{
    return std::all_of(words.begin(), words.end(),
                       [&](const std::string& word) { return Fiche::contains(field, word); });
}

} // namespace

std::vector<PlanCheck> lines(const Proposal& proposal)
{
    std::vector<PlanCheck> checks;
    const auto& description = proposal.longDescription;
    const auto length = description ? static_cast<std::int64_t>(characterCount(*description)) : 0;
    // Exactly 4000 characters pass this test and 4001 fail it. The tooLong findings are consulted
    // only within the limit, so a single line covers both causes. A missing description counts as
    // 0.
    if (length > descriptionLimit) {
        checks.push_back({false, Strings::Plan::descriptionTooLong(length, descriptionLimit)});
    } else {
        checks.push_back(lineFor(proposal, {Case::tooLong}, Strings::Plan::checkFits()));
    }
    checks.push_back(lineFor(proposal, {Case::duplicateWord, Case::alsoIn},
                             Strings::Plan::checkOnce(proposal.store)));
    if (proposal.store == Store::googlePlay) {
        checks.push_back(lineFor(proposal, {Case::claim, Case::allCaps, Case::emoji},
                                 Strings::Plan::checkPlayRules()));
    } else {
        checks.push_back(lineFor(
            proposal, {Case::plural, Case::spaceAroundComma, Case::emptyKeyword, Case::wordApp},
            Strings::Plan::checkCommas()));
    }
    checks.push_back(lineFor(proposal, {Case::competitorName, Case::competitorWord},
                             Strings::Plan::checkNoRival()));
    // Without a figure on some word this line is left out, so the result holds four or five lines.
    if (const auto top = mostSearched(proposal.facts.words))
        checks.push_back(placeOf(*top, proposal.text));
    return checks;
}

std::string copyText(const Proposal& proposal)
{
    std::vector<std::string> blocks;
    for (ListingSlot slot : slots(proposal.store))
        blocks.push_back(std::string(Strings::Listing::label(slot)) + "\n" +
                         std::string(proposal.text[slot]));
    if (proposal.longDescription && !proposal.longDescription->empty())
        blocks.push_back(std::string(Strings::Plan::description()) + "\n" +
                         *proposal.longDescription);
    std::string text;
    for (const std::string& block : blocks)
        text += (text.empty() ? "" : "\n\n") + block;
    return text;
}

std::optional<std::string> mostSearched(const std::vector<FactWord>& words)
{
    std::optional<std::string> best;
    std::int64_t bestFigure = 0;
    for (const FactWord& word : words) {
        std::optional<std::int64_t> figure = word.popularity;
        if (!figure && word.estimate) figure = word.estimate->value;
        if (!figure) continue;
        // Taking the first figure whatever its size lets a 0 win when nothing beats it. The strict
        // comparison keeps the earlier word on a tie: figures 5, 40, 40 give the second word.
        if (!best || *figure > bestFigure) {
            best = word.text;
            bestFigure = *figure;
        }
    }
    return best;
}

PlanCheck placeOf(std::string_view keyword, const ListingText& text)
{
    const auto words = Fiche::words(keyword);
    // `holds` is true for an empty word list, so without this test a keyword that yields no words
    // would pass as standing in the first field.
    if (!words.empty()) {
        const std::vector<std::pair<ListingSlot, std::string_view>> fields =
            text.store == Store::googlePlay
                ? std::vector<std::pair<ListingSlot,
                                        std::string_view>>{{ListingSlot::title,
                                                            Strings::Plan::inTheTitle()},
                                                           {ListingSlot::shortDescription,
                                                            Strings::Plan::inTheShortDescription()}}
                : std::vector<std::pair<ListingSlot, std::string_view>>{
                      {ListingSlot::name, Strings::Plan::inTheName()},
                      {ListingSlot::subtitle, Strings::Plan::inTheSubtitle()},
                      {ListingSlot::keywords, Strings::Plan::inTheKeywordField()}};
        // One field must hold all the words, in any order. Words split between two fields match
        // neither and are left to Proposer::carries below.
        for (const auto& [slot, place] : fields)
            if (holds(text[slot], words)) return {true, Strings::Plan::topIsIn(keyword, place)};
    }
    if (Proposer::carries(text, keyword))
        return {true, Strings::Plan::topIsIn(keyword, Strings::Plan::acrossTheFields())};
    return {false, Strings::Plan::topIsMissing(keyword)};
}

} // namespace tallisk::PlanChecks
