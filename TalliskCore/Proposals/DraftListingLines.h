#pragma once

#include "Proposals/FactsPack.h"
#include "Proposals/Proposal.h"
#include "Proposals/ProposalLanguage.h"
#include "Records/AIQuota.h"
#include "Records/TrackedApp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// One language tab of the write-your-listing page.
struct DraftListingTab {
    ProposalLanguage language;
    std::string country; // the names of the countries it serves, joined by " + "
    std::string code;    // the locale, upper-cased
    bool written = false;
    bool selected = false;

    const std::string& id() const { return language.locale; }
    bool operator==(const DraftListingTab&) const = default;
};

// One keyword the listing aims at, with its figures as shown.
struct DraftTarget {
    std::int64_t id = 0; // the fact's id
    std::string keyword;
    std::optional<std::string> popularity; // "72" measured, "~35" estimated
    std::optional<std::string> difficulty; // 0 to 100
    bool operator==(const DraftTarget&) const = default;
};

// One field of the proposed listing, counted against the store's limit.
struct DraftField {
    std::string id; // the slot's raw value, or "description"
    std::string label;
    std::string text;
    std::int64_t count = 0; // user-perceived characters of `text`
    std::int64_t limit = 0;
    std::string countText;
    std::vector<std::string> marked; // lower-case words of the targets, in no meaningful order
    bool isDescription = false;
    bool operator==(const DraftField&) const = default;
};

// The rows of the write-your-listing page, worked out from what the proposer model holds. Pure:
// nothing is stored, read or thrown; texts are in the language in force.
namespace DraftListingLines {

inline constexpr std::int64_t kDescriptionLimit = 4000;

// One tab per language, in the order given. A tab is selected when its language equals
// `selected` field for field; `written` holds locales as stored (case matters).
std::vector<DraftListingTab> tabs(const std::vector<ProposalLanguage>& languages,
                                  const std::optional<ProposalLanguage>& selected,
                                  const std::set<std::string>& written);
// At most `limit` targets, the most popular first; words without any figure come last, and
// equal figures keep the pack's order.
std::vector<DraftTarget> targets(const FactsPack& pack, std::size_t limit);
// The store's fields in their order, then the long description when the proposal has one.
std::vector<DraftField> fields(const Proposal& proposal);
// The proposals left and, for an app not in its store yet, what Prepare will do once it is; ""
// when there is nothing to say.
std::string footnote(const std::optional<AIQuota>& quota, const TrackedApp& app);

} // namespace DraftListingLines

} // namespace tallisk
