#include "Pages/PageScreens.h"

#include "AppsScreen/AppsPage.h"
#include "CompetitorsScreen/CompetitorsPage.h"
#include "IdeasScreen/IdeasPage.h"
#include "NameWatchScreen/NameWatchDetailPage.h"
#include "NameWatchScreen/NameWatchSkeleton.h"
#include "PageInputs/PageInputs.h"
#include "KeywordScreen/KeywordPage.h"
#include "KeywordsScreen/KeywordsPage.h"
#include "MarketScreen/MarketPage.h"
#include "NicheScreen/NichePage.h"
#include "OverviewScreen/OverviewPage.h"
#include "Pages/PagePlaceholder.h"
#include "ProposerScreen/ProposerPage.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "SettingsScreen/SettingsScreen.h"
#include "StoreHistoryScreen/StoreHistoryPage.h"
#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanPage.h"
#include "Theme/QtText.h"
#include "ToDoScreen/NextStepsScreen.h"
#include "Working/OverviewSkeleton.h"

#include <algorithm>
#include <array>

namespace tallisk {

namespace {

template <typename Screen> QWidget* make(AppModel& model, QWidget* parent)
{
    return new Screen(model, parent);
}

// The day page's stand-in while its read is on its way: the shape of the overview, not a spinner.
QWidget* makeSkeleton(AppModel&, QWidget* parent)
{
    return new OverviewSkeleton(parent);
}

// The name-watch page's stand-in, with the way back the page will carry.
QWidget* makeNameWatchSkeleton(AppModel& model, QWidget* parent)
{
    return new NameWatchSkeleton(toQString(PageInputs::nameWatchBack(model)), parent);
}

// The settings page over the window model's own runtime.
QWidget* makeSettings(AppModel& model, QWidget* parent)
{
    return new SettingsScreen(model, SettingsServices::live(model), parent);
}

QWidget* makeLaunchPlanSkeleton(AppModel&, QWidget* parent)
{
    return new LaunchPlanSkeleton(parent);
}

// The proposer of a product not out yet is the write-your-listing page.
QWidget* makeProposer(AppModel& model, QWidget* parent)
{
    return ProposerPage::inWindow(model, PageInputs::proposerNotOut(model), parent);
}

struct ScreenRow {
    PageScreen screen;
    QWidget* (*make)(AppModel& model, QWidget* parent);
};

// The screens the window has, one row each; a screen without a row is not built yet.
constexpr std::array kScreens{
    ScreenRow{PageScreen::storeHistory, make<StoreHistoryPage>},
    ScreenRow{PageScreen::overviewSkeleton, makeSkeleton},
    ScreenRow{PageScreen::reviews, make<ReviewsPage>},
    ScreenRow{PageScreen::apps, make<AppsPage>},
    ScreenRow{PageScreen::competitors, make<CompetitorsPage>},
    ScreenRow{PageScreen::nameWatch, make<NameWatchDetailPage>},
    ScreenRow{PageScreen::nameWatchSkeleton, makeNameWatchSkeleton},
    ScreenRow{PageScreen::keywords, make<KeywordsPage>},
    ScreenRow{PageScreen::keyword, make<KeywordPage>},
    ScreenRow{PageScreen::overview, make<OverviewPage>},
    ScreenRow{PageScreen::market, make<MarketPage>},
    ScreenRow{PageScreen::ideas, make<IdeasPage>},
    ScreenRow{PageScreen::settings, makeSettings},
    ScreenRow{PageScreen::launchPlan, make<LaunchPlanPage>},
    ScreenRow{PageScreen::launchPlanSkeleton, makeLaunchPlanSkeleton},
    ScreenRow{PageScreen::niche, make<NichePage>},
    ScreenRow{PageScreen::nextSteps, make<NextStepsScreen>},
    ScreenRow{PageScreen::proposer, makeProposer},
};

const ScreenRow* screenRow(PageScreen screen)
{
    const auto row =
        std::find_if(kScreens.begin(), kScreens.end(),
                     [screen](const ScreenRow& each) { return each.screen == screen; });
    return row == kScreens.end() ? nullptr : &*row;
}

} // namespace

PageScreenFactory windowPageScreens()
{
    return {[](PageScreen screen, AppModel& model, QWidget* parent) -> QWidget* {
                const ScreenRow* row = screenRow(screen);
                return row != nullptr ? row->make(model, parent) : nullptr;
            },
            [](PageScreen screen) { return screenRow(screen) != nullptr; }};
}

QWidget* buildPageLayer(const PageView& view, AppModel& model, const PageScreenFactory& factory,
                        QWidget* parent)
{
    switch (view.kind) {
    case PageView::Kind::nothing:
    case PageView::Kind::dayStack:
        return nullptr;
    case PageView::Kind::noApp:
        return new NoAppView(model, parent);
    case PageView::Kind::placeholder:
        // Waiting for a read is worth a spinner only when its screen can show it.
        return new PagePlaceholder(model, parent,
                                   view.awaited && !factory.has(*view.awaited)
                                       ? PagePlaceholder::Stand::notBuilt
                                       : PagePlaceholder::Stand::waiting);
    case PageView::Kind::screen:
        break;
    }
    if (QWidget* screen = factory(view.screen, model, parent)) return screen;
    // Its read is here but the screen is not: nothing is on its way, so nothing spins.
    return new PagePlaceholder(model, parent, PagePlaceholder::Stand::notBuilt);
}

} // namespace tallisk
