/*
 * Lists what the name-watch page adds to the program as tables: which widget to build for each of
 * its two screens, the route that leads to them, and the gallery pages by name. The functions only
 * return rows; a widget is made when a row's function is called.
 */
#pragma once

#include "NameWatchScreen/NameWatchDetailPage.h"
#include "NameWatchScreen/NameWatchGallery.h"
#include "NameWatchScreen/NameWatchSkeleton.h"
#include "PageInputs/PageInputs.h"
#include "Screen/ScreenModule.h"
#include "Theme/QtText.h"

namespace tallisk {

// The name-watch page: its screen, its stand-in with the way back the page will carry, and its
// pictures.
struct NameWatchModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::nameWatch, screenInContext<NameWatchDetailPage>},
                {PageScreen::nameWatchSkeleton,
                 [](const ScreenContext& context, QWidget* parent) -> QWidget* {
                     // The text of the way back is read from the model when the placeholder is
                     // built and does not follow later changes.
                     return new NameWatchSkeleton(
                         toQString(PageInputs::nameWatchBack(context.model)), parent);
                 }}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::overDayPageOnSkeleton<Page::NameWatch, PageScreen::nameWatch,
                                                  PageScreen::nameWatchSkeleton>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"nameWatch", nameWatchGalleryPage},
                {"nameWatchEmpty", nameWatchEmptyGalleryPage},
                {"nameSkeleton", nameWatchSkeletonGalleryPage}};
    }
};

} // namespace tallisk
