/*
 * Joins a listing's fields into one text, so a term's words may be spread over several fields and
 * still count.
 */
#include "Proposals/Proposer.h"

#include "ReadModels/Fiche.h"

namespace tallisk::Proposer {

std::string joinedText(const ListingText& listing)
{
    std::string joined;
    bool first = true;
    for (ListingSlot slot : slots(listing.store)) {
        if (!first) joined += ' ';
        joined += listing[slot];
        first = false;
    }
    return joined;
}

bool carries(const ListingText& listing, std::string_view term)
{
    const auto words = Fiche::words(term);
    // Without this test the loop would not run and the result would be true.
    if (words.empty()) return false;
    const std::string joined = joinedText(listing);
    for (const std::string& word : words)
        if (!Fiche::contains(joined, word)) return false;
    return true;
}

} // namespace tallisk::Proposer
