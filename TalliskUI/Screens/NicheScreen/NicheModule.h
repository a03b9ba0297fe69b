#pragma once

#include "NicheScreen/NicheGallery.h"
#include "NicheScreen/NichePage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The niche finder: its screen and its pictures.
struct NicheModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::niche, screenOverModel<NichePage>}};
    }
    // The niche finder shows once its model is made, which needs the database.
    static std::vector<PageRouteRow> routes()
    {
        return {{PageDescriptor::is<Page::Niche>, [](AppModel& model, const Page&) {
                     return model.niche() != nullptr ? PageView::of(PageScreen::niche)
                                                     : PageView::placeholder();
                 }}};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"nicheMap", nicheMapGalleryPage},
                {"nichePanels", nichePanelsGalleryPage},
                {"niche", nicheScreenGalleryPage}};
    }
};

} // namespace tallisk
