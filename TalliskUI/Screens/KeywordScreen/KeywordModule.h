/*
 * Static tables that tie PageScreen::keyword to KeywordPage, route Page::Keyword to that same
 * screen, and list the sample page in the gallery under the name "keyword".
 */
#pragma once

#include "KeywordScreen/KeywordGallery.h"
#include "KeywordScreen/KeywordPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The keyword page: its screen and its picture.
struct KeywordModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::keyword, screenInContext<KeywordPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::overDayPage<Page::Keyword, PageScreen::keyword>()};
    }
    static std::vector<GalleryEntry> gallery() { return {{"keyword", keywordGalleryPage}}; }
};

} // namespace tallisk
