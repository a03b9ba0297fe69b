#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/ProposalLanguage.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <vector>

namespace tallisk {

class TalliskDatabase;

// The store languages an app's listing is proposed in.
namespace ProposalLanguages {

// One language per tracked storefront on the App Store stores; on Google Play one per group of
// countries whose live listings read the same (one Play listing text serves them all). In the
// shared country order. Throws the database's errors.
std::vector<ProposalLanguage> choices(const TalliskDatabase& db, const TrackedApp& app, Day today);
// The languages of these markets on one store: the first market of each country counts; an App
// Store country without a storefront gives none.
std::vector<ProposalLanguage> tabs(Store store, const std::vector<Market>& markets);

} // namespace ProposalLanguages

} // namespace tallisk
