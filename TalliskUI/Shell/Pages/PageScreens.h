#pragma once

#include "Pages/PageRoute.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

namespace tallisk {

class AppModel;

// Builds the screens of the page area over the window model, and says which screens it has. A
// screen it does not have is not built yet: the page area shows the still not-available
// placeholder in its place at once, rather than waiting for a read it could never show.
class PageScreenFactory {
public:
    using Build = std::function<QWidget*(PageScreen screen, AppModel& model, QWidget* parent)>;
    using Has = std::function<bool(PageScreen screen)>;

    PageScreenFactory(Build build, Has has) : m_build(std::move(build)), m_has(std::move(has)) {}
    // A factory that claims every screen; it may still answer null for one it lacks after all.
    template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, PageScreenFactory> &&
             std::is_invocable_r_v<QWidget*, F&, PageScreen, AppModel&, QWidget*>)
        PageScreenFactory(F build)
        : m_build(std::move(build))
    {
    }

    // The screen, or null when the factory has none.
    QWidget* operator()(PageScreen screen, AppModel& model, QWidget* parent) const
    {
        return m_build ? m_build(screen, model, parent) : nullptr;
    }
    bool has(PageScreen screen) const { return m_build && (!m_has || m_has(screen)); }

private:
    Build m_build;
    Has m_has;
};

// The window's one map from a screen to the widget that shows it. A new screen joins here and
// nowhere else: the page switch already decides when it shows and feeds it nothing but the model.
PageScreenFactory windowPageScreens();

// The widget of one place of the page area other than the day-page stack: the placeholder, the
// no-app view, or a screen from `factory` (the still placeholder when it has none). Null for
// nothing.
QWidget* buildPageLayer(const PageView& view, AppModel& model, const PageScreenFactory& factory,
                        QWidget* parent);

} // namespace tallisk
