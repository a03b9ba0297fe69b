#include "Pages/PageRoute.h"

#include "AppModel/AppModel.h"

namespace tallisk {

namespace PageRoute {

namespace {

std::optional<std::int64_t> pagesAppID(const AppModel& model)
{
    const auto app = pagesApp(model);
    return app ? app->id : std::nullopt;
}

// A screen that needs a read model: the screen once it is there, else the placeholder.
PageView pageScreenWhen(bool ready, PageScreen screen)
{
    return ready ? PageView::of(screen) : PageView::placeholder();
}

} // namespace

std::optional<TrackedApp> pagesApp(const AppModel& model)
{
    const auto product = model.currentProduct();
    return product ? product->app(model.store()) : std::nullopt;
}

bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id)
{
    return id == pagesAppID(model);
}

PageView area(AppModel& model)
{
    const auto& page = model.page();
    if (!page) return model.runtime() != nullptr ? PageView::noApp() : PageView::placeholder();
    if (page->is<Page::Today>() || page->isUnderDayPage() || page->is<Page::Experiment>())
        return PageView::dayStack();

    if (page->is<Page::KeywordTable>()) {
        const auto overview = model.overview();
        return pageScreenWhen(overview && belongsToPagesApp(model, overview->app.id),
                              PageScreen::keywords);
    }
    if (page->is<Page::StoreHistory>()) {
        const auto history = model.storeHistory();
        return pageScreenWhen(history && belongsToPagesApp(model, history->app.id),
                              PageScreen::storeHistory);
    }
    if (page->is<Page::Competitors>()) {
        const auto competitors = model.competitors();
        return pageScreenWhen(competitors && belongsToPagesApp(model, competitors->app.id),
                              PageScreen::competitors);
    }
    // TODO: also require the reviews model's app to be the page's app's holder once the reviews
    // model carries the app it loaded.
    if (page->is<Page::Reviews>())
        return pageScreenWhen(pagesApp(model).has_value(), PageScreen::reviews);
    // TODO: show the plan once the window model holds the launch plan's read model (for the page's
    // app, both ids present); until then the skeleton, or the problem text.
    if (page->is<Page::LaunchPlan>())
        return model.problem() ? PageView::placeholder()
                               : PageView::of(PageScreen::launchPlanSkeleton);
    if (page->is<Page::Niche>()) return pageScreenWhen(model.niche() != nullptr, PageScreen::niche);

    if (page->is<Page::Ideas>()) return PageView::of(PageScreen::ideas);
    if (page->is<Page::NextSteps>()) return PageView::of(PageScreen::nextSteps);
    if (page->is<Page::Proposer>()) return PageView::of(PageScreen::proposer);
    if (page->is<Page::Apps>()) return PageView::of(PageScreen::apps);
    return PageView::of(PageScreen::settings);
}

bool dayPageReady(const AppModel& model)
{
    const auto today = model.today();
    const auto overview = model.overview();
    return today && overview && overview->app.id == today->app.id &&
           belongsToPagesApp(model, today->app.id);
}

PageView dayPage(const AppModel& model)
{
    if (dayPageReady(model)) return PageView::of(PageScreen::overview);
    const auto& page = model.page();
    if (!page || !page->is<Page::Today>()) return PageView::nothing();
    return model.problem() ? PageView::placeholder() : PageView::of(PageScreen::overviewSkeleton);
}

PageView subPage(const AppModel& model)
{
    const auto& page = model.page();
    if (!page) return PageView::nothing();
    if (page->is<Page::Keyword>())
        return pageScreenWhen(model.keyword().has_value(), PageScreen::keyword);
    if (page->is<Page::Market>())
        return pageScreenWhen(model.market().has_value(), PageScreen::market);
    if (const auto* watch = page->as<Page::NameWatch>()) {
        const auto detail = model.nameWatch();
        if (detail && detail->app.id == watch->appID && detail->storeID == watch->storeID)
            return PageView::of(PageScreen::nameWatch);
        return model.problem() ? PageView::placeholder()
                               : PageView::of(PageScreen::nameWatchSkeleton);
    }
    return PageView::nothing();
}

} // namespace PageRoute

} // namespace tallisk
