#include "Pages/PageScreens.h"

#include "AppsScreen/AppsPage.h"
#include "CompetitorsScreen/CompetitorsPage.h"
#include "Pages/PagePlaceholder.h"
#include "ReviewsScreen/ReviewsPage.h"
#include "StoreHistoryScreen/StoreHistoryPage.h"

#include <algorithm>
#include <array>

namespace tallisk {

namespace {

template <typename Screen> QWidget* make(AppModel& model, QWidget* parent)
{
    return new Screen(model, parent);
}

struct ScreenRow {
    PageScreen screen;
    QWidget* (*make)(AppModel& model, QWidget* parent);
};

// The screens the window has, one row each; a screen without a row is not built yet.
constexpr std::array kScreens{
    ScreenRow{PageScreen::storeHistory, make<StoreHistoryPage>},
    ScreenRow{PageScreen::reviews, make<ReviewsPage>},
    ScreenRow{PageScreen::apps, make<AppsPage>},
    ScreenRow{PageScreen::competitors, make<CompetitorsPage>},
};

} // namespace

QWidget* buildPageScreen(PageScreen screen, AppModel& model, QWidget* parent)
{
    const auto row =
        std::find_if(kScreens.begin(), kScreens.end(),
                     [screen](const ScreenRow& each) { return each.screen == screen; });
    return row == kScreens.end() ? nullptr : row->make(model, parent);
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
        return new PagePlaceholder(model, parent);
    case PageView::Kind::screen:
        break;
    }
    if (QWidget* screen = factory ? factory(view.screen, model, parent) : nullptr) return screen;
    // Its read is here but the screen is not: nothing is on its way, so nothing spins.
    return new PagePlaceholder(model, parent, PagePlaceholder::Stand::notBuilt);
}

} // namespace tallisk
