#include "Pages/PageSwitch.h"

#include "AppModel/AppModel.h"
#include "Pages/DayPageStack.h"

#include <QVBoxLayout>

namespace tallisk {

PageSwitch::PageSwitch(AppModel& model, QWidget* parent)
    : PageSwitch(model, &buildPageScreen, parent)
{
}

PageSwitch::PageSwitch(AppModel& model, PageScreenFactory factory, QWidget* parent)
    : QWidget(parent), m_model(model), m_factory(std::move(factory))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    refresh();
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop) { refresh(); });
}

DayPageStack* PageSwitch::dayStack() const
{
    return m_view.kind == PageView::Kind::dayStack ? static_cast<DayPageStack*>(m_shown) : nullptr;
}

void PageSwitch::refresh()
{
    const auto view = PageRoute::area(m_model);
    const bool stack = view.kind == PageView::Kind::dayStack;
    auto builtFor = stack ? std::nullopt : m_model.page();
    if (m_built && view == m_view && builtFor == m_builtFor) {
        if (stack) static_cast<DayPageStack*>(m_shown)->refresh();
        return;
    }

    m_built = true;
    m_view = view;
    m_builtFor = std::move(builtFor);
    if (m_shown != nullptr) {
        // Later: the old screen may be the sender of the click that changed the page.
        layout()->removeWidget(m_shown);
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = stack ? new DayPageStack(m_model, m_factory, this)
                    : buildPageLayer(view, m_model, m_factory, this);
    if (m_shown == nullptr) m_shown = new QWidget(this);
    layout()->addWidget(m_shown);
    m_shown->show();
}

} // namespace tallisk
