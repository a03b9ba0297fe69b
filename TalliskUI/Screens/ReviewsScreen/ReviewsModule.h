/*
 * Ties the reviews page into the program through three tables: the screen built over the model,
 * the route that leads to it, and the two gallery pages with their names.
 */
#pragma once

#include "ReviewsScreen/ReviewsGallery.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The reviews page: its screen and its pictures.
struct ReviewsModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::reviews, screenOverModel<ReviewsPage>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::waiting<Page::Reviews, PageScreen::reviews>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"reviews", reviewsGalleryPage}, {"reviewsPlay", reviewsPlayGalleryPage}};
    }
};

} // namespace tallisk
