#pragma once

// Every screen folder's module file, gathered by the build (TalliskUI/CMakeLists.txt): a new
// folder's module is found without a line here.
#include "ScreenModuleFiles.h"

#include "Screen/ScreenModule.h"

namespace tallisk {

// The window's screen folders, one module a line: their screens, their sheets and their gallery
// pictures, in this order. A new screen is its folder and its line here.
// clang-format off
using ScreenModules = ScreenModuleList<
    StoreHistoryModule,
    OverviewModule,
    ReviewsModule,
    AppsModule,
    CompetitorsModule,
    TheirKeywordsModule,
    LocalWordsModule,
    TodayModule,
    NameWatchModule,
    KeywordsModule,
    KeywordModule,
    MarketModule,
    IdeasModule,
    ToDoModule,
    NicheModule,
    ProposerModule,
    LaunchPlanModule,
    SettingsModule,
    OnboardingModule,
    MoveSheetModule,
    PlanAppSheetModule>;
// clang-format on

} // namespace tallisk
