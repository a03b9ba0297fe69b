/*
 * Turns the page area's decision, a PageView, into the widget that shows it. The screen rows of
 * the module list back both halves of the window's factory, so what it can build and what it
 * claims to have come from one table. buildPageLayer goes by the view's kind and turns to the
 * factory just for a screen, or to learn whether an awaited screen exists at all.
 */
#include "Pages/PageScreens.h"

#include "Pages/PagePlaceholder.h"
#include "Pages/ScreenModules.h"

#include <algorithm>

namespace tallisk {

namespace {

const std::vector<ScreenRow>& screenRows()
{
    // Gathered on the first call and then kept unchanged, so the row pointers that screenRow hands
    // out stay valid.
    static const std::vector<ScreenRow> rows = ScreenModules::screens();
    return rows;
}

const ScreenRow* screenRow(PageScreen screen)
{
    const auto& rows = screenRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [screen](const ScreenRow& each) {
        return each.screen == screen;
    });
    return row == rows.end() ? nullptr : &*row;
}

} // namespace

PageScreenFactory windowPageScreens()
{
    return {[](PageScreen screen, const ScreenContext& context, QWidget* parent) -> QWidget* {
                const ScreenRow* row = screenRow(screen);
                return row != nullptr ? row->make(context, parent) : nullptr;
            },
            [](PageScreen screen) { return screenRow(screen) != nullptr; }};
}

QWidget* buildPageLayer(const PageView& view, const ScreenContext& context,
                        const PageScreenFactory& factory, QWidget* parent)
{
    switch (view.kind) {
    // PageSwitch builds the day stack itself before it would come here, and puts an empty widget
    // in the place of a null.
    case PageView::Kind::nothing:
    case PageView::Kind::dayStack:
        return nullptr;
    case PageView::Kind::noApp:
        return new NoAppView(context.model, parent);
    case PageView::Kind::placeholder:
        // Waiting for a read is worth a spinner only when its screen can show it.
        return new PagePlaceholder(context.model, parent,
                                   view.awaited && !factory.has(*view.awaited)
                                       ? PagePlaceholder::Stand::notBuilt
                                       : PagePlaceholder::Stand::waiting);
    case PageView::Kind::screen:
        break;
    }
    if (QWidget* screen = factory(view.screen, context, parent)) return screen;
    // Its read is here but the screen is not: nothing is on its way, so nothing spins.
    return new PagePlaceholder(context.model, parent, PagePlaceholder::Stand::notBuilt);
}

} // namespace tallisk
