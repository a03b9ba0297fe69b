#pragma once

#include "Base/AppIdentity.h"
#include "Records/AIQuota.h"
#include "Records/Calendar.h"
#include "Records/NicheFinder.h"
#include "Records/NicheIdeas.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The agent's app ideas as the niche page shows them: one row per kept idea with a chip per
// targeted search carrying its measured figures, the byline saying when the agent wrote them and
// the cost of asking again. Pure functions, recomputed at each redraw; they never fail.
namespace NicheIdeaRows {

struct Chip {
    std::string term;
    std::optional<std::string> popularity; // plain digits; none when the reading has none
    std::optional<std::string> difficulty; // plain digits; none without a median rating count
    std::string label;

    bool operator==(const Chip&) const = default;
};

struct Row {
    int id = 0; // the idea's place among the kept ideas, from 0
    std::string title;
    std::vector<Chip> chips;
    std::string why;
    std::vector<std::string> phrases; // the idea's searches, for a plan request
    std::string label;

    bool operator==(const Row&) const = default;
};

// A term matches a phrase of the reading only when the texts are equal: no folding of case or
// accents, and the first phrase wins when two share a term.
std::vector<Row> rows(const std::optional<NicheIdeas::Kept>& ideas,
                      const std::vector<NicheFinder::Phrase>& phrases);
// `fresh`: the page model itself just asked for these ideas.
std::string byline(const NicheIdeas::Kept& ideas, bool fresh, const std::optional<AIQuota>& quota,
                   const Calendar& calendar);
std::string cost(const std::optional<AIQuota>& quota, BuildKind build,
                 const Calendar& calendar = Calendar::current());

} // namespace NicheIdeaRows

} // namespace tallisk
