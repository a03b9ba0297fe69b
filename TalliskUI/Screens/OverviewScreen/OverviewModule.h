#pragma once

#include "OverviewScreen/OverviewPage.h"
#include "OverviewScreen/OverviewPanelsGallery.h"
#include "Screen/ScreenModule.h"
#include "Working/OverviewSkeleton.h"

namespace tallisk {

// The overview: its screen, the skeleton that stands in while its read is on its way (the shape
// of the overview, not a spinner), and its pictures.
struct OverviewModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {
            {PageScreen::overview, screenInContext<OverviewPage>},
            {PageScreen::overviewSkeleton, [](const ScreenContext&, QWidget* parent) -> QWidget* {
                 return new OverviewSkeleton(parent);
             }}};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"overviewPanels", overviewPanelsGalleryPage}, {"overview", overviewGalleryPage}};
    }
};

} // namespace tallisk
