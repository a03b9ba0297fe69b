/*
 * Registers the apps page with the window: its static lists hide the empty ones of the base, and
 * the page shows at once, without waiting for a read.
 */
#pragma once

#include "AppsScreen/AppsGallery.h"
#include "AppsScreen/AppsPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The apps page: its screen and its pictures.
struct AppsModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::apps, screenInContext<AppsPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::atOnce<Page::Apps, PageScreen::apps>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"apps", appsGalleryPage}, {"appsList", appsListGalleryPage}};
    }
};

} // namespace tallisk
