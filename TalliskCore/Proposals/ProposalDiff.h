#pragma once

#include "Records/ListingSlot.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The words one proposed listing field adds to its live form and the words it takes away, compared
// as listing words (Fiche::words: lower-cased runs of letters and numbers, canonically equal).
struct ProposalDiff {
    // Each word once, in the order it first appears in the proposed text.
    std::vector<std::string> added;
    // Each word once, in the order it first appears in the live text.
    std::vector<std::string> removed;

    ProposalDiff() = default;
    // `live` none: the field was never read, so nothing can be said to change.
    ProposalDiff(const std::optional<std::string>& live, std::string_view proposed);

    bool isChanged() const { return !added.empty() || !removed.empty(); }
    bool operator==(const ProposalDiff&) const = default;

    // For the words leaving one field, the first other field of the proposal (in the store's slot
    // order) that now carries each of them, so that a word that only moved is not shown as lost.
    // The words are taken as given: pass listing words.
    static std::map<std::string, ListingSlot> destinations(const std::vector<std::string>& words,
                                                           ListingSlot leaving,
                                                           const ListingText& proposal);
};

} // namespace tallisk
