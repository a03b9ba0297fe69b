#pragma once

#include "Records/Day.h"
#include "Records/ListingField.h"
#include "Strings/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::OverviewScale {

// The captions of the listing-change marks on the top-ten chart.

// A field as the user's own: "your subtitle" / "ton sous-titre"; the figures keep their plain name.
std::string possessive(ListingField field);
// "Your name and subtitle changed, 5 Mar" / "Ton nom et ton sous-titre ont changé, 05/03".
std::string yourChange(const std::vector<ListingField>& fields, const Day& day);
// A competitor's change of name, subtitle or both; without a new name, the subtitle changed.
std::string competitorChange(std::string_view name, bool renamed, bool subtitle, const Day& day);

} // namespace tallisk::Strings::OverviewScale
