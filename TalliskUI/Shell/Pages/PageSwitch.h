#pragma once

#include "Navigation/Page.h"
#include "Pages/PageRoute.h"
#include "Pages/PageScreens.h"

#include <QWidget>

#include <optional>

namespace tallisk {

class AppModel;
class DayPageStack;

// The page area of the main window: shows the screen of the model's current page, following the
// model's changes itself. A screen shows only once its read model belongs to the page's app
// (`PageRoute`), else the placeholder stands in its place; the day page and its sub pages share
// one `DayPageStack`; with no page, the no-app view (or the placeholder without a database).
//
// Going to another page discards the screen with its view state and builds the new one; a screen
// whose page stays on screen is kept, and follows newer read models itself. The window rebuilds
// the whole switch when the shown product changes.
class PageSwitch final : public QWidget {
public:
    // The window's screens (`windowPageScreens`) in the window's context.
    explicit PageSwitch(const ScreenContext& context, QWidget* parent = nullptr);
    // Over the window model alone: the screens do without the window's services.
    explicit PageSwitch(AppModel& model, QWidget* parent = nullptr);
    // With the screens of `factory` in place of the window's own.
    PageSwitch(AppModel& model, PageScreenFactory factory, QWidget* parent = nullptr);
    PageSwitch(const ScreenContext& context, PageScreenFactory factory, QWidget* parent = nullptr);

    const PageView& view() const { return m_view; }
    // The widget shown: the placeholder, the no-app view, the day-page stack or a screen.
    QWidget* shown() const { return m_shown; }
    // The day-page stack while it is shown; null otherwise.
    DayPageStack* dayStack() const;

private:
    void refresh();

    ScreenContext m_context;
    AppModel& m_model;
    PageScreenFactory m_factory;
    PageView m_view = PageView::nothing();
    // The page the shown widget was built for; none for the day-page stack, which outlives its
    // pages.
    std::optional<Page> m_builtFor;
    bool m_built = false;
    QWidget* m_shown = nullptr;
};

} // namespace tallisk
