#include "Pages/PageSwitch.h"

#include "AppModel/AppModel.h"
#include "Pages/DayPageStack.h"

#include <QVBoxLayout>

#include <utility>

namespace tallisk {

PageSwitch::PageSwitch(const ScreenContext& context, QWidget* parent)
    : PageSwitch(context, windowPageScreens(), parent)
{
}

PageSwitch::PageSwitch(AppModel& model, QWidget* parent)
    : PageSwitch(ScreenContext{model}, windowPageScreens(), parent)
{
}

PageSwitch::PageSwitch(AppModel& model, PageScreenFactory factory, QWidget* parent)
    : PageSwitch(ScreenContext{model}, std::move(factory), parent)
{
}

PageSwitch::PageSwitch(const ScreenContext& context, PageScreenFactory factory, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(context.model), m_factory(std::move(factory))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    refresh();
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop) { refresh(); });
}

DayPageStack* PageSwitch::dayStack() const
{
    return dynamic_cast<DayPageStack*>(m_shown);
}

void PageSwitch::refresh()
{
    const auto view = PageRoute::area(m_model);
    const bool stack = view.kind == PageView::Kind::dayStack;
    auto builtFor = stack ? std::nullopt : m_model.page();
    if (m_built && view == m_view && builtFor == m_builtFor) {
        if (DayPageStack* shown = dayStack()) shown->refresh();
        return;
    }

    m_built = true;
    m_view = view;
    m_builtFor = std::move(builtFor);
    // Cleared before the new screen is built: a screen that touches the model while it is made
    // brings this function back, which must not take the old widget for the new one.
    if (QWidget* old = std::exchange(m_shown, nullptr)) {
        // Later: the old screen may be the sender of the click that changed the page.
        layout()->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    QWidget* shown = stack ? new DayPageStack(m_context, m_factory, this)
                           : buildPageLayer(view, m_context, m_factory, this);
    if (shown == nullptr) shown = new QWidget(this);
    m_shown = shown;
    layout()->addWidget(shown);
    shown->show();
}

} // namespace tallisk
