/*
 * Fetches one app's store page for a market and keeps just the name. The store picks both the
 * request and the parser, so the two choices must stay paired. No response, or a ParseError from
 * either parser, comes back as nothing.
 */
#include "StoreAccess/ListingNames.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"

namespace tallisk::ListingNames {

std::optional<std::string> localized(const TrackedApp& app, const Market& market,
                                     const Fetcher& fetcher, const FetchScope& scope)
{
    const bool play = app.store == Store::googlePlay;
    const auto request =
        play ? PlayDetails::request(app.storeID, market.playLanguage(), market.country)
             : AppStoreProductPage::request(app.storeID, market.country);
    const auto outcome = fetcher.fetch(request, std::nullopt, Fetcher::Patience::background, scope);
    const HTTPResponse* answer = outcome.response();
    if (!answer) return std::nullopt;
    try {
        if (!play) return AppStoreProductPage::parse(answer->body).name;
        const auto listing = PlayDetails::parse(answer->body);
        // Looked up with find, because the listing is const and the subscript operator would
        // insert a missing field.
        const auto name = listing.fields.find(ListingField::name);
        if (name == listing.fields.end()) return std::nullopt;
        return name->second;
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

} // namespace tallisk::ListingNames
