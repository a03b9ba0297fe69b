#pragma once

#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// One store language a listing is proposed in, and every country that one listing serves.
struct ProposalLanguage {
    std::string country; // the storefront on the App Store; a group's first country on Google Play
    std::string locale;  // an App Store locale, or a Google Play language with its region
    std::vector<std::string> countries; // `country` first

    ProposalLanguage() = default;
    // Serving the one country.
    ProposalLanguage(std::string country, std::string locale);
    ProposalLanguage(std::string country, std::string locale, std::vector<std::string> countries);

    // The languages a listing can be proposed in for the app, in the shared country order: one
    // per storefront on the App Store stores (never merged, even with one locale), one per group
    // of identical live listings on Google Play. Throws what the database throws.
    static std::vector<ProposalLanguage> choices(const TalliskDatabase& db, const TrackedApp& app,
                                                 Day today);
    // One language per country of the markets on `store` (the first market of a country wins);
    // an App Store country missing from the storefront table gives none.
    static std::vector<ProposalLanguage> tabs(Store store, const std::vector<Market>& markets);
    // The one language a caller names by locale and/or country; none when it names nothing the
    // store has.
    static std::optional<ProposalLanguage> resolve(Store store,
                                                   const std::optional<std::string>& locale,
                                                   const std::optional<std::string>& country,
                                                   const std::vector<Market>& markets);
    // `resolve` over the app's markets; on Google Play, the listing group that holds the result.
    static std::optional<ProposalLanguage> choose(const TalliskDatabase& db, const TrackedApp& app,
                                                  Day today,
                                                  const std::optional<std::string>& locale,
                                                  const std::optional<std::string>& country);

    // On a language serving two or more countries, the sentence saying one proposal serves them.
    std::optional<std::string> sharedNote() const;

    bool operator==(const ProposalLanguage&) const = default;
};

// Google Play countries whose live listings (name and short description) are identical share one
// listing text, hence one proposal.
namespace ListingGroups {

// The app's Google Play countries grouped by live listing (today's snapshot, else the latest
// before); a country without a listing stands alone. Empty for an app without id.
std::vector<ProposalLanguage> play(const TalliskDatabase& db, const TrackedApp& app, Day today);

} // namespace ListingGroups

} // namespace tallisk
