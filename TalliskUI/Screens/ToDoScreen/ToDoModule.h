/*
 * Registers the to-do page: the nextSteps screen key leads to NextStepsScreen, the route sends the
 * page to that same key, and the gallery names the two functions that build its pictures.
 */
#pragma once

#include "Screen/ScreenModule.h"
#include "ToDoScreen/NextStepsScreen.h"
#include "ToDoScreen/ToDoGallery.h"

namespace tallisk {

// The to-do page: its screen and its pictures.
struct ToDoModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {{PageScreen::nextSteps, screenOverModel<NextStepsScreen>}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::atOnce<Page::NextSteps, PageScreen::nextSteps>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        return {{"toDo", toDoGalleryPage}, {"toDoAnswered", toDoAnsweredGalleryPage}};
    }
};

} // namespace tallisk
