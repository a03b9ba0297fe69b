#pragma once

#include "Pages/PageRoute.h"
#include "Screen/ScreenContext.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace tallisk {

class AppModel;

// Builds the screens of the page area in the window's context, and says which screens it has. A
// screen it does not have is not built yet: the page area shows the still not-available
// placeholder in its place at once, rather than waiting for a read it could never show.
//
// A build may take the whole context or the window model alone.
class PageScreenFactory {
public:
    using Build =
        std::function<QWidget*(PageScreen screen, const ScreenContext& context, QWidget* parent)>;
    using Has = std::function<bool(PageScreen screen)>;

    template <typename F>
    requires std::is_invocable_r_v<QWidget*, F&, PageScreen, const ScreenContext&, QWidget*> ||
        std::is_invocable_r_v<QWidget*, F&, PageScreen, AppModel&, QWidget*>
        PageScreenFactory(F build, Has has)
        : m_build(adapt(std::move(build))), m_has(std::move(has))
    {
    }
    // A factory that claims every screen; it may still answer null for one it lacks after all.
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, PageScreenFactory> &&
             (std::is_invocable_r_v<QWidget*, F&, PageScreen, const ScreenContext&, QWidget*> ||
              std::is_invocable_r_v<QWidget*, F&, PageScreen, AppModel&, QWidget*>))
        PageScreenFactory(F build)
        : m_build(adapt(std::move(build)))
    {
    }

    // The screen, or null when the factory has none.
    QWidget* operator()(PageScreen screen, const ScreenContext& context, QWidget* parent) const
    {
        return m_build ? m_build(screen, context, parent) : nullptr;
    }
    // The screen over the window model alone, without the window's services.
    QWidget* operator()(PageScreen screen, AppModel& model, QWidget* parent) const
    {
        return (*this)(screen, ScreenContext{model}, parent);
    }
    bool has(PageScreen screen) const { return m_build && (!m_has || m_has(screen)); }

private:
    template <typename F> static Build adapt(F build)
    {
        if constexpr (std::is_invocable_r_v<QWidget*, F&, PageScreen, const ScreenContext&,
                                            QWidget*>) {
            return Build(std::move(build));
        } else {
            return [build = std::move(build)](PageScreen screen, const ScreenContext& context,
                                              QWidget* parent) mutable -> QWidget* {
                return build(screen, context.model, parent);
            };
        }
    }

    Build m_build;
    Has m_has;
};

// The window's one map from a screen to the widget that shows it: the screen rows of the module
// list (`ScreenModules`). The page switch decides when a screen shows.
PageScreenFactory windowPageScreens();

// The widget of one place of the page area other than the day-page stack: the placeholder, the
// no-app view, or a screen from `factory` (the still placeholder when it has none). Null for
// nothing.
QWidget* buildPageLayer(const PageView& view, const ScreenContext& context,
                        const PageScreenFactory& factory, QWidget* parent);

} // namespace tallisk
