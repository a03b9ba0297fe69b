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
    static std::vector<GalleryEntry> gallery()
    {
        return {{"nicheMap", nicheMapGalleryPage},
                {"nichePanels", nichePanelsGalleryPage},
                {"niche", nicheScreenGalleryPage}};
    }
};

} // namespace tallisk
