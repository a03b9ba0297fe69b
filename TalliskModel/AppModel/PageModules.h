#pragma once

// Every page folder's row header (`Pages/<Page>/<Page>Row.h`), gathered by the build
// (TalliskModel/CMakeLists.txt): a new folder's row is found without a line here.
#include "PageRowFiles.h"

#include "Navigation/Page.h"
#include "Navigation/PageDescriptor.h"

// The page modules, one line per page in the order of the `Page` cases, and all that the window
// model learns of a page:
//   ROW(C, row)  the page's row, from its folder; a page that reads nothing and always shows gives
//                only its case (`PageDescriptor::of<Page::X>()`);
//   READ(C, getter, Model, property, setter, rule)  after the row, each read model the page's row
//                stores in the window model: the window model holds it in the property `property`
//                (assigned with `setter`, told by `rule` as in the property table of
//                AppModelState.h), answers it with `getter` while it is held for the page on
//                screen, and gives the row its slot (`PageHost::slot<Model>()`);
//   KEEPS(C, Slots)  after the row of a page whose state lives in a page model, the interface of
//                the page's folder through which the row reaches it (`PageHost::as<Slots>()`): the
//                window model implements it with its members of the same names.
// The users of the list give their own ROW, READ and KEEPS, and C, which the list hands on to
// them.
// clang-format off
#define TALLISK_PAGE_MODULES(ROW, READ, KEEPS, C)                                                  \
    ROW(C, PageRows::today())                                                                      \
        READ(C, today, TodayModel, todayRead, setTodayRead, compared)                              \
        READ(C, overview, OverviewModel, overviewRead, setOverviewRead, compared)                  \
        READ(C, categoryCharts, CategoryChartsCard, chartsRead, setChartsRead, compared)           \
        READ(C, overviewTrends, OverviewTrends, trendsRead, setTrendsRead, compared)               \
    ROW(C, PageRows::keywordTable())                                                               \
    ROW(C, PageRows::keyword()) READ(C, keyword, KeywordDetailModel, keywordRead, setKeywordRead, compared) \
    ROW(C, PageRows::market()) READ(C, market, MarketModel, marketRead, setMarketRead, compared)   \
    ROW(C, PageRows::nameWatch()) READ(C, nameWatch, NameWatchDetail, nameWatchRead, setNameWatchRead, compared) \
    ROW(C, PageRows::ideas()) KEEPS(C, IdeasSlots)                                                 \
    ROW(C, PageRows::nextSteps()) KEEPS(C, NextStepsSlots)                                         \
    ROW(C, PageRows::proposer()) KEEPS(C, ProposerSlots)                                           \
    ROW(C, PageRows::storeHistory()) READ(C, storeHistory, StoreHistoryModel, storeHistoryRead, setStoreHistoryRead, compared) \
    ROW(C, PageRows::competitors()) READ(C, competitors, MeasuredCompetitors, competitorsRead, setCompetitorsRead, everyAssignment) \
    ROW(C, PageDescriptor::of<Page::Apps>())                                                       \
    ROW(C, PageRows::settings()) KEEPS(C, SettingsSlots)                                           \
    ROW(C, PageDescriptor::of<Page::Experiment>())                                                 \
    ROW(C, PageRows::reviews()) KEEPS(C, ReviewsSlots)                                             \
    ROW(C, PageRows::launchPlan()) READ(C, launchPlan, LaunchPlanModel, launchPlanRead, setLaunchPlanRead, compared) \
    ROW(C, PageRows::niche()) KEEPS(C, NicheSlots)
// clang-format on

// For a user of the list that takes only some kinds of line.
#define TALLISK_PAGE_MODULES_SKIP(...)
