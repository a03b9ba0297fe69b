#include "Pages/PageRoute.h"

#include "AppModel/AppModel.h"
#include "AppModel/PageTable.h"

namespace tallisk {

namespace PageRoute {

namespace {

// A screen that waits for its page's read: the screen once the page's descriptor says it is
// ready, else the placeholder.
PageView screenWhenReady(const AppModel& model, const Page& page, PageScreen screen)
{
    return pageDescriptor(page).ready(model) ? PageView::of(screen) : PageView::waitingFor(screen);
}

// A page about an app, with the database open and no product to be about.
bool lacksItsApp(const AppModel& model, const Page& page)
{
    return pageDescriptor(page).app != PageDescriptor::App::none && model.runtime() != nullptr &&
           !model.currentProduct();
}

} // namespace

std::optional<TrackedApp> pagesApp(const AppModel& model)
{
    return Pages::pagesApp(model);
}

bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id)
{
    return Pages::belongsToPagesApp(model, id);
}

PageView area(AppModel& model)
{
    const auto& page = model.page();
    if (!page) return model.runtime() != nullptr ? PageView::noApp() : PageView::placeholder();
    if (lacksItsApp(model, *page)) return PageView::noApp();
    if (page->is<Page::Today>() || page->isUnderDayPage() || page->is<Page::Experiment>())
        return PageView::dayStack();

    if (page->is<Page::KeywordTable>()) return screenWhenReady(model, *page, PageScreen::keywords);
    if (page->is<Page::StoreHistory>())
        return screenWhenReady(model, *page, PageScreen::storeHistory);
    if (page->is<Page::Competitors>())
        return screenWhenReady(model, *page, PageScreen::competitors);
    if (page->is<Page::Reviews>()) return screenWhenReady(model, *page, PageScreen::reviews);
    // Until the plan of the page's app is read: the skeleton, or the problem text.
    if (page->is<Page::LaunchPlan>()) {
        if (pageDescriptor(*page).ready(model)) return PageView::of(PageScreen::launchPlan);
        return model.problem() ? PageView::waitingFor(PageScreen::launchPlan)
                               : PageView::of(PageScreen::launchPlanSkeleton);
    }
    if (page->is<Page::Niche>())
        return model.niche() != nullptr ? PageView::of(PageScreen::niche) : PageView::placeholder();

    if (page->is<Page::Ideas>()) return PageView::of(PageScreen::ideas);
    if (page->is<Page::NextSteps>()) return PageView::of(PageScreen::nextSteps);
    if (page->is<Page::Proposer>()) return PageView::of(PageScreen::proposer);
    if (page->is<Page::Apps>()) return PageView::of(PageScreen::apps);
    return PageView::of(PageScreen::settings);
}

bool dayPageReady(const AppModel& model)
{
    return pageDescriptor(Page::today({})).ready(model);
}

PageView dayPage(const AppModel& model)
{
    if (dayPageReady(model)) return PageView::of(PageScreen::overview);
    const auto& page = model.page();
    if (!page || !page->is<Page::Today>()) return PageView::nothing();
    return model.problem() ? PageView::waitingFor(PageScreen::overview)
                           : PageView::of(PageScreen::overviewSkeleton);
}

PageView subPage(const AppModel& model)
{
    const auto& page = model.page();
    if (!page) return PageView::nothing();
    if (page->is<Page::Keyword>()) return screenWhenReady(model, *page, PageScreen::keyword);
    if (page->is<Page::Market>()) return screenWhenReady(model, *page, PageScreen::market);
    if (page->is<Page::NameWatch>()) {
        if (pageDescriptor(*page).ready(model)) return PageView::of(PageScreen::nameWatch);
        return model.problem() ? PageView::waitingFor(PageScreen::nameWatch)
                               : PageView::of(PageScreen::nameWatchSkeleton);
    }
    return PageView::nothing();
}

} // namespace PageRoute

} // namespace tallisk
