#pragma once

#include "DraftListingScreen/DraftListingGallery.h"
#include "DraftListingScreen/SearchResultsGallery.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The write-your-listing page's pictures; the proposer's screen shows the page for an app not out
// yet.
struct DraftListingModule : ScreenModule {
    static std::vector<GalleryEntry> gallery()
    {
        return {{"searchResults", searchResultsGalleryPage},
                {"draftListing", draftListingGalleryPage},
                {"draftListingAsk", draftListingAskGalleryPage}};
    }
};

} // namespace tallisk
