#include "Pages/PageRoute.h"

#include "AppModel/AppModel.h"
#include "AppModel/PageTable.h"
#include "Pages/ScreenModules.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace tallisk {

namespace PageRoute {

namespace {

// A page about an app, with the database open and no product to be about.
bool lacksItsApp(const AppModel& model, const Page& page)
{
    return pageDescriptor(page).app != PageDescriptor::App::none && model.runtime() != nullptr &&
           !model.currentProduct();
}

const std::vector<PageRouteRow>& routeRows()
{
    static const std::vector<PageRouteRow> rows = ScreenModules::routes();
    return rows;
}

} // namespace

const PageRouteRow* route(const Page& page)
{
    const auto& rows = routeRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&page](const PageRouteRow& each) { return each.matches(page); });
    return row == rows.end() ? nullptr : &*row;
}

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
    const PageRouteRow* row = route(*page);
    // Every page has its route (the page routes test walks them all): none is a fault, shown as
    // nothing rather than as another page's screen.
    assert(row != nullptr && "every page case has a route");
    return row != nullptr ? row->area(model, *page) : PageView::nothing();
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
    const PageRouteRow* row = route(*page);
    return row != nullptr && row->sub != nullptr ? row->sub(model, *page) : PageView::nothing();
}

} // namespace PageRoute

} // namespace tallisk
