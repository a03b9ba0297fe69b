/*
 * Compares the live and proposed texts of a field word by word, and finds where words leaving one
 * field turn up in the rest of the proposal. Both texts are reduced to distinct words first, so a
 * new order or a repeated word is no change.
 */
#include "Proposals/ProposalDiff.h"

#include "ReadModels/Fiche.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

// The field's listing words in canonical form, each kept once at its first place.
std::vector<std::string> distinctDiffWords(std::string_view text)
{
    std::vector<std::string> seen;
    for (const auto& word : Fiche::words(text)) {
        // The search compares bytes, so without one canonical form an "é" written as one code
        // point and as "e" plus an accent would make two different words.
        std::string canonical = composed(word);
        if (std::find(seen.begin(), seen.end(), canonical) == seen.end())
            seen.push_back(std::move(canonical));
    }
    return seen;
}

std::vector<std::string> missingFrom(const std::vector<std::string>& these,
                                     const std::vector<std::string>& other)
{
    std::vector<std::string> missing;
    for (const auto& word : these)
        if (std::find(other.begin(), other.end(), word) == other.end()) missing.push_back(word);
    return missing;
}

} // namespace

ProposalDiff::ProposalDiff(const std::optional<std::string>& live, std::string_view proposed)
{
    if (!live) return;
    const auto before = distinctDiffWords(*live);
    const auto after = distinctDiffWords(proposed);
    // From "photo editor" to "photo scanner free", added is "scanner", "free" and removed is
    // "editor".
    added = missingFrom(after, before);
    removed = missingFrom(before, after);
}

std::map<std::string, ListingSlot> ProposalDiff::destinations(const std::vector<std::string>& words,
                                                              ListingSlot leaving,
                                                              const ListingText& proposal)
{
    std::map<std::string, ListingSlot> found;
    for (const auto& word : words) {
        for (const ListingSlot slot : slots(proposal.store)) {
            if (slot == leaving) continue;
            const auto carried = Fiche::words(proposal[slot]);
            if (std::find(carried.begin(), carried.end(), word) != carried.end()) {
                found.emplace(word, slot);
                // The first slot that carries the word wins. A word no other slot carries gets no
                // entry, which is how a caller tells a lost word from a moved one.
                break;
            }
        }
    }
    return found;
}

} // namespace tallisk
