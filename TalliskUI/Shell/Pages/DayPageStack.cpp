#include "Pages/DayPageStack.h"

#include "AppModel/AppModel.h"
#include "Theme/Palette.h"

#include <QPainter>

#include <utility>

namespace tallisk {

DayPageStack::DayPageStack(const ScreenContext& context, PageScreenFactory factory, QWidget* parent)
    : QWidget(parent), m_context(context), m_model(context.model), m_factory(std::move(factory))
{
    refresh();
}

void DayPageStack::refresh()
{
    const auto dayView = PageRoute::dayPage(m_model);
    if (dayView != m_dayView) {
        m_dayView = dayView;
        m_day = replace(std::exchange(m_day, nullptr), dayView);
    }

    const auto subView = PageRoute::subPage(m_model);
    const auto page = m_model.page();
    if (subView != m_subView || page != m_subPage) {
        m_subView = subView;
        m_subPage = page;
        m_sub = replace(std::exchange(m_sub, nullptr), subView);
    }

    const bool onToday = page && page->is<Page::Today>();
    if (m_day != nullptr) {
        // Hidden rather than removed: the day page keeps its state for the way back. Disabled as
        // well, so nothing reaches it, focus included, even while a parent is being shown.
        m_day->setEnabled(onToday);
        m_day->setVisible(onToday);
    }
    if (m_sub != nullptr) {
        m_sub->raise();
        m_sub->show();
    }
}

QWidget* DayPageStack::replace(QWidget* old, const PageView& view)
{
    if (old != nullptr) {
        // Later: the old layer may be the sender of the click that changed the page.
        old->hide();
        old->deleteLater();
    }
    QWidget* layer = buildPageLayer(view, m_context, m_factory, this);
    if (layer != nullptr) layer->setGeometry(rect());
    return layer;
}

void DayPageStack::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The hidden day page follows too, so that its scroll range is the same on the way back.
    if (m_day != nullptr) m_day->setGeometry(rect());
    if (m_sub != nullptr) m_sub->setGeometry(rect());
}

void DayPageStack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
