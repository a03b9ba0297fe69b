#pragma once

#include "Keywords/Demand.h"
#include "Proposals/FactsPack.h"

namespace tallisk::Demand {

// Writes the store's autocomplete onto a facts pack: the lists whole, and on each word whether
// the store suggests it. A word none of whose prefixes was asked is left without `suggested`, as
// nothing is known of it; one whose prefixes were answered is suggested or not. Cannot fail.
void apply(const SuggestionLists& lists, FactsPack& pack);

} // namespace tallisk::Demand
