/*
 * Registers the proposer with the app's screen system through three static tables: the screen's
 * factory, its route and its gallery pages. The factory builds the page from the context it is
 * handed, while the gallery entries are plain functions that need no model.
 */
#pragma once

#include "PageInputs/PageInputs.h"
#include "ProposerScreen/DraftListingGallery.h"
#include "ProposerScreen/ListingBlocksGallery.h"
#include "ProposerScreen/PrepareSheetGallery.h"
#include "ProposerScreen/ProposerGallery.h"
#include "ProposerScreen/ProposerPage.h"
#include "ProposerScreen/SearchResultsGallery.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The proposer, which for a product not out yet is the write-your-listing page, and its pictures,
// the prepare sheet's among them (the proposer opens the sheet itself).
struct ProposerModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        // Whether the product is out is asked when the factory runs, not when the table is made,
        // and the answer settles for that page's lifetime which of its two forms it takes.
        return {
            {PageScreen::proposer, [](const ScreenContext& context, QWidget* parent) -> QWidget* {
                 return ProposerPage::inWindow(context.model,
                                               PageInputs::proposerNotOut(context.model),
                                               context.icons, parent);
             }}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::atOnce<Page::Proposer, PageScreen::proposer>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        // Each name is paired with the function that builds its page, which takes just a parent
        // widget.
        return {{"fieldBoxes", fieldBoxesGalleryPage},
                {"wordChips", wordChipsGalleryPage},
                {"searchResults", searchResultsGalleryPage},
                {"draftListing", draftListingGalleryPage},
                {"draftListingAsk", draftListingAskGalleryPage},
                {"prepareSheet", prepareSheetGalleryPage},
                {"proposer", proposerGalleryPage},
                {"listingLayouts", listingLayoutsGalleryPage}};
    }
};

} // namespace tallisk
