#pragma once

#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <optional>
#include <string>

// The name under which an app is listed in one market, which can differ by country and language.
namespace tallisk::ListingNames {

// Reads the app's public product page (App Store: the market's country alone) or details page
// (Google Play: the market's country and language) with one background request through the
// fetcher, on the request host's circuit. Never throws: a failed or offline fetch, an unreadable
// page or a page without a name give none.
std::optional<std::string> localized(const TrackedApp& app, const Market& market,
                                     const Fetcher& fetcher, const FetchScope& scope = {});

} // namespace tallisk::ListingNames
