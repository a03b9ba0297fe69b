#pragma once

#include "Consoles/ConsoleProposal.h"
#include "ListingRules/RuleFinding.h"

#include <string>
#include <vector>

namespace tallisk {

// A checked proposal as a console writer reads it: the texts of the store's own slots, and
// whether its findings let it be prepared (no blocking one).
ConsoleProposal consoleProposal(const ListingText& proposed, const ListingText& live,
                                std::string locale, const std::vector<RuleFinding>& findings);

} // namespace tallisk
