/*
 * Lists what the keywords page adds to the app as static tables: a screen built from a context,
 * the route that leads to it, and two gallery entries pairing a name with a builder.
 */
#pragma once

#include "KeywordsScreen/KeywordsGallery.h"
#include "KeywordsScreen/KeywordsPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The keywords page: its screen and its pictures.
struct KeywordsModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::keywords, screenInContext<KeywordsPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::waiting<Page::KeywordTable, PageScreen::keywords>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"keywords", keywordsGalleryPage}, {"keywordsBand", keywordsBandGalleryPage}};
    }
};

} // namespace tallisk
