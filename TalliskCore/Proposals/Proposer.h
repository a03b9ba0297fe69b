#pragma once

#include "Records/ListingSlot.h"

#include <string>
#include <string_view>

// What the proposer asks of a listing text, beside the store rules.
namespace tallisk::Proposer {

// The values of the listing's own slots in store order, a missing one as the empty text, joined
// with single spaces.
std::string joinedText(const ListingText& listing);
// Every word of the term is in the listing, across its fields; no singular/plural tolerance. A
// term without words is carried by nothing.
bool carries(const ListingText& listing, std::string_view term);

} // namespace tallisk::Proposer
