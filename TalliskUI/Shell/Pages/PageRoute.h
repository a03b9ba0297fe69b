#pragma once

#include "Navigation/Page.h"
#include "Records/TrackedApp.h"
#include "Screen/PageView.h"

#include <cstdint>
#include <optional>

namespace tallisk {

class AppModel;
struct PageRouteRow;

// The rules by which the page area chooses what to show, read from the window model alone so that
// every screen inherits them: a read model is shown only when it belongs to the page's app, and a
// page whose read model is missing shows the placeholder (or its skeleton) instead.
namespace PageRoute {

// The app the page is about: the current product's app on the shown store; none without a
// current product or when the product has no app there.
std::optional<TrackedApp> pagesApp(const AppModel& model);
// Whether a read model of the app with `id` belongs to the page's app. An absent id matches only
// an absent one, and a missing page's app counts as an absent id.
bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id);

// The route of a page, from the module of the screen that shows it; none for a page no module
// routes, which the page routes test refuses.
const PageRouteRow* route(const Page& page);

// The whole page area. Not const: the niche finder's model is made on its first use. A page
// about an app shows the no-app view while the database is open and there is no product at all:
// nothing will ever come for it.
PageView area(AppModel& model);

// The day page under the day-page stack: the overview once the today and overview read models of
// the page's app are both there; on the today page, the problem text or the overview's skeleton
// until then; under a sub page, nothing until then.
bool dayPageReady(const AppModel& model);
PageView dayPage(const AppModel& model);
// The sub page over it on the keyword, market and name-watch pages; nothing on the others.
PageView subPage(const AppModel& model);

} // namespace PageRoute

} // namespace tallisk
