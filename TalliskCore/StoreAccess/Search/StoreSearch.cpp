/*
 * Routes a market's search to a store module and the answer to a reader of that same module.
 * request and read switch over the same stores, so a store moved to another module in one must be
 * moved in the other, or its body meets the wrong reader.
 */
#include "StoreAccess/Search/StoreSearch.h"

#include "StoreAccess/AppStore/AppStoreNativeSearch.h"
#include "StoreAccess/AppStore/AppStoreWebSearch.h"
#include "StoreAccess/GooglePlay/PlaySearch.h"

#include <optional>

namespace tallisk::StoreSearch {

HTTPRequest request(std::string_view term, const Market& market)
{
    switch (market.store) {
    case Store::appStore:
    case Store::iPad:
        return AppStoreNativeSearch::request(term, market);
    case Store::mac:
        return AppStoreWebSearch::request(term, market.country, Store::mac);
    case Store::googlePlay:
        return PlaySearch::request(term, market.playLanguage(), market.country);
    }
    // Reached only by a store value that no case names.
    return AppStoreNativeSearch::request(term, market);
}

SearchPage read(std::string_view body, std::string_view term, const Market& market)
{
    switch (market.store) {
    case Store::appStore:
    case Store::iPad: {
        std::optional<std::string_view> storefront;
        if (market.storefrontID) storefront = *market.storefrontID;
        return AppStoreNativeSearch::parse(body, term, storefront);
    }
    case Store::mac:
        // Uses page where webTop uses parse, because a ranked search needs a SearchPage rather
        // than bare app ids.
        return AppStoreWebSearch::page(body, term);
    case Store::googlePlay:
        return PlaySearch::parse(body, term);
    }
    return AppStoreNativeSearch::parse(body, term, std::nullopt);
}

} // namespace tallisk::StoreSearch
