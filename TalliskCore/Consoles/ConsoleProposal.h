#pragma once

#include "Records/ListingSlot.h"
#include "Records/Store.h"

#include <map>
#include <string>
#include <vector>

namespace tallisk {

// What a console writer reads of a listing proposal: where it goes, the proposed texts, the live
// texts it was made from, and whether the store rules let it be prepared at all.
struct ConsoleProposal {
    Store store = Store::appStore;
    // The console locale code (or Play listing language) the texts are written for.
    std::string locale;
    // The proposed texts; a slot without a text is absent.
    std::map<ListingSlot, std::string> text;
    // The live listing the proposal was made from; a slot without a text is absent.
    std::map<ListingSlot, std::string> live;
    // False when a rule finding of the proposal blocks it.
    bool isPreparable = true;

    bool operator==(const ConsoleProposal&) const = default;
};

} // namespace tallisk
