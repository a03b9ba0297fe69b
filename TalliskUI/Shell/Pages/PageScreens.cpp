#include "Pages/PageScreens.h"

#include "Pages/PagePlaceholder.h"

namespace tallisk {

QWidget* buildPageScreen(PageScreen screen, AppModel& model, QWidget* parent)
{
    static_cast<void>(model);
    static_cast<void>(parent);
    switch (screen) {
    case PageScreen::overview:
    case PageScreen::overviewSkeleton:
    case PageScreen::keyword:
    case PageScreen::market:
    case PageScreen::nameWatch:
    case PageScreen::nameWatchSkeleton:
    case PageScreen::keywords:
    case PageScreen::ideas:
    case PageScreen::nextSteps:
    case PageScreen::proposer:
    case PageScreen::storeHistory:
    case PageScreen::competitors:
    case PageScreen::apps:
    case PageScreen::settings:
    case PageScreen::reviews:
    case PageScreen::launchPlan:
    case PageScreen::launchPlanSkeleton:
    case PageScreen::niche:
        return nullptr;
    }
    return nullptr;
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
    return new PagePlaceholder(model, parent);
}

} // namespace tallisk
