#pragma once

namespace tallisk {

// Every screen the page area can show. A screen the window does not have yet is built as the
// still page placeholder (see `PageScreenFactory`).
enum class PageScreen {
    overview,
    overviewSkeleton,
    keyword,
    market,
    nameWatch,
    nameWatchSkeleton,
    keywords,
    ideas,
    nextSteps,
    proposer,
    storeHistory,
    competitors,
    apps,
    settings,
    reviews,
    launchPlan,
    launchPlanSkeleton,
    niche,
};

} // namespace tallisk
