#pragma once

#include "CompetitorsScreen/CompetitorsGallery.h"
#include "CompetitorsScreen/CompetitorsPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The competitors page: its screen and its pictures, the rival's history sheet among them.
struct CompetitorsModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::competitors, screenInContext<CompetitorsPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::waiting<Page::Competitors, PageScreen::competitors>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"competitors", competitorsGalleryPage},
                {"competitorsList", competitorsListGalleryPage},
                {"rivalHistory", rivalHistoryGalleryPage}};
    }
};

} // namespace tallisk
