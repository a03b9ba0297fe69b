#pragma once

#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"

#include <optional>
#include <string>
#include <vector>

// A stored proposal as plain text, in the interface language: the whole report, what it cost and
// the line on the custom product pages' keywords. Pure: reads its arguments and the catalogue.
namespace tallisk::ProposalText {

// The report, one text per line without terminators, blank lines as empty texts. `current`, the
// facts measured now for the same store language, lends its readings to stored words that have
// none; the proposal is not changed.
std::vector<std::string> lines(const Proposal& proposal,
                               const std::optional<FactsPack>& current = std::nullopt);
// "Proposed in 1 call: 1,230 tokens sent (200 cached, 30 read from the cache) · 400 tokens
// written".
std::string cost(const Proposal& proposal);
// "1 call · 1,630 tokens".
std::string costLine(const Proposal& proposal);
// `keep` none: the words were not read, which differs from none being used.
std::string customPages(const std::optional<std::vector<std::string>>& keep);

} // namespace tallisk::ProposalText
