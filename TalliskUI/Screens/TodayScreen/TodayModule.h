#pragma once

#include "Screen/ScreenModule.h"
#include "TodayScreen/TodayGallery.h"

namespace tallisk {

// The today page's pictures; the page itself is the day-page stack's.
struct TodayModule : ScreenModule {
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::dayStack<Page::Today>(), PageRoutes::dayStack<Page::Experiment>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"today", todayGalleryPage}, {"todayLower", todayGridGalleryPage}};
    }
};

} // namespace tallisk
