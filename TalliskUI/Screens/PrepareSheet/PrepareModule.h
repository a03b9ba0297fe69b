#pragma once

#include "PrepareSheet/PrepareSheetGallery.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The prepare sheet's picture; the proposer opens the sheet itself.
struct PrepareModule : ScreenModule {
    static std::vector<GalleryEntry> gallery()
    {
        return {{"prepareSheet", prepareSheetGalleryPage}};
    }
};

} // namespace tallisk
