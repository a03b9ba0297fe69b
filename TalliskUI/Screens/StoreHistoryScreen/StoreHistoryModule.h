/*
 * Gathers the tables that tie the traffic page into the program: the row that builds
 * StoreHistoryPage over the model, the route that leads to it, and the gallery entries, each a
 * name paired with a page function.
 */
#pragma once

#include "Screen/ScreenModule.h"
#include "StoreHistoryScreen/StoreHistoryGallery.h"
#include "StoreHistoryScreen/StoreHistoryPage.h"

namespace tallisk {

// The traffic page: its screen and its pictures.
struct StoreHistoryModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::storeHistory, screenOverModel<StoreHistoryPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::waiting<Page::StoreHistory, PageScreen::storeHistory>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"traffic", storeHistoryGalleryPage},
                {"trafficPlay", storeHistoryPlayGalleryPage},
                {"trafficRival", storeHistoryRivalGalleryPage}};
    }
};

} // namespace tallisk
