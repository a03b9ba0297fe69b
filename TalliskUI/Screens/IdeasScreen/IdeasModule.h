#pragma once

#include "IdeasScreen/IdeasGallery.h"
#include "IdeasScreen/IdeasPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The ideas page: its screen and its picture.
struct IdeasModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::ideas, screenOverModel<IdeasPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::atOnce<Page::Ideas, PageScreen::ideas>()};
    }
    static std::vector<GalleryEntry> gallery() { return {{"ideas", ideasGalleryPage}}; }
};

} // namespace tallisk
