#pragma once

#include "Records/TrackedApp.h"
#include "Screen/PageScreen.h"

#include <cstdint>
#include <optional>

namespace tallisk {

class AppModel;

// What one place of the page area holds: nothing, the placeholder (spinner or problem text), the
// no-app view, the day-page stack or a screen.
struct PageView {
    enum class Kind { nothing, placeholder, noApp, dayStack, screen };
    Kind kind = Kind::nothing;
    PageScreen screen = PageScreen::overview; // Kind::screen only
    // Kind::placeholder: the screen it stands in for until the page's read comes; none while the
    // whole window waits (no database yet).
    std::optional<PageScreen> awaited;

    static PageView nothing() { return {Kind::nothing, PageScreen::overview, std::nullopt}; }
    static PageView placeholder()
    {
        return {Kind::placeholder, PageScreen::overview, std::nullopt};
    }
    static PageView waitingFor(PageScreen screen)
    {
        return {Kind::placeholder, PageScreen::overview, screen};
    }
    static PageView noApp() { return {Kind::noApp, PageScreen::overview, std::nullopt}; }
    static PageView dayStack() { return {Kind::dayStack, PageScreen::overview, std::nullopt}; }
    static PageView of(PageScreen screen) { return {Kind::screen, screen, std::nullopt}; }

    bool operator==(const PageView&) const = default;
};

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
