/*
 * Registers the market page through three one-row tables; the screen row and the route must name
 * the same PageScreen::market, since that key ties Page::Market to MarketPage.
 */
#pragma once

#include "MarketScreen/MarketGallery.h"
#include "MarketScreen/MarketPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The market page: its screen and its picture.
struct MarketModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::market, screenInContext<MarketPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::overDayPage<Page::Market, PageScreen::market>()};
    }
    static std::vector<GalleryEntry> gallery() { return {{"market", marketGalleryPage}}; }
};

} // namespace tallisk
