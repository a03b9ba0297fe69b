#pragma once

#include "PageInputs/PageInputs.h"
#include "ProposerScreen/ListingBlocksGallery.h"
#include "ProposerScreen/ProposerGallery.h"
#include "ProposerScreen/ProposerPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The proposer, which for a product not out yet is the write-your-listing page, and its pictures.
struct ProposerModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {
            {PageScreen::proposer, [](const ScreenContext& context, QWidget* parent) -> QWidget* {
                 return ProposerPage::inWindow(context.model,
                                               PageInputs::proposerNotOut(context.model), parent);
             }}};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"fieldBoxes", fieldBoxesGalleryPage},
                {"wordChips", wordChipsGalleryPage},
                {"proposer", proposerGalleryPage},
                {"listingLayouts", listingLayoutsGalleryPage}};
    }
};

} // namespace tallisk
