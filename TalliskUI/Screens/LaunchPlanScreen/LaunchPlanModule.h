/*
 * Declares how the launch plan plugs into the application: screens() pairs its screen ids with
 * functions that create the widgets, routes() joins the page to its screen and skeleton, and
 * gallery() names the sample pages. The functions are static and hold no state.
 */
#pragma once

#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanGallery.h"
#include "LaunchPlanScreen/LaunchPlanPage.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The launch plan: its screen, its skeleton and its pictures.
struct LaunchPlanModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {
            {PageScreen::launchPlan, screenInContext<LaunchPlanPage>},
            {PageScreen::launchPlanSkeleton, [](const ScreenContext&, QWidget* parent) -> QWidget* {
                 // The skeleton draws without a model, so the context goes unused.
                 return new LaunchPlanSkeleton(parent);
             }}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::onSkeleton<Page::LaunchPlan, PageScreen::launchPlan,
                                       PageScreen::launchPlanSkeleton>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"launchPlan", launchPlanGalleryPage},
                {"launchPlanLower", launchPlanLowerGalleryPage},
                {"launchPlanNarrow", launchPlanNarrowGalleryPage},
                {"launchPlanEmpty", launchPlanEmptyGalleryPage},
                {"launchPlanEditors", launchPlanEditorsGalleryPage}};
    }
};

} // namespace tallisk
