/*
 * Builds the proposal a console writer reads from proposed and live texts.
 */
#include "ListingRules/ConsoleProposals.h"

#include <utility>

namespace tallisk {

namespace {

std::map<ListingSlot, std::string> storeTexts(const ListingText& text, Store store)
{
    std::map<ListingSlot, std::string> texts;
    // Walks the store's slots rather than the stored values, so values of other slots are dropped
    // and a slot without a value gets no entry.
    for (ListingSlot slot : slots(store)) {
        const auto found = text.values.find(slot);
        if (found != text.values.end()) texts.emplace(slot, found->second);
    }
    return texts;
}

} // namespace

ConsoleProposal consoleProposal(const ListingText& proposed, const ListingText& live,
                                std::string locale, const std::vector<RuleFinding>& findings)
{
    // Live texts are filtered by the proposal's store, so both maps draw on the same slots.
    return ConsoleProposal{proposed.store, std::move(locale), storeTexts(proposed, proposed.store),
                           storeTexts(live, proposed.store), isPreparable(findings)};
}

} // namespace tallisk
