#pragma once

#include "Proposals/Proposal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// One ticked or crossed line under a proposed listing.
struct PlanCheck {
    bool passed = false;
    std::string text;

    bool operator==(const PlanCheck&) const = default;
};

// Plain checks of a proposed listing, summarising the proposal's own rule findings into one line
// per concern, and the listing as text to copy. Pure functions of the proposal.
namespace PlanChecks {

// The most characters a long description may hold.
inline constexpr std::int64_t descriptionLimit = 4000;

// Fits, each word once, the store's rules, no competitor, and, when some keyword has a figure,
// where the most searched one stands. A line fails with the message of its first finding.
std::vector<PlanCheck> lines(const Proposal& proposal);
// Each field's label and proposed value, then the long description when there is one, blocks
// parted by a blank line.
std::string copyText(const Proposal& proposal);
// The word with the highest figure (its popularity, else its estimate); the earlier on a tie.
std::optional<std::string> mostSearched(const std::vector<FactWord>& words);
// Which field holds the keyword, in the store's order of importance, or whether the fields hold
// it together.
PlanCheck placeOf(std::string_view keyword, const ListingText& text);

} // namespace PlanChecks

} // namespace tallisk
