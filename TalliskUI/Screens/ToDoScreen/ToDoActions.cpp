#include "ToDoScreen/ToDoActions.h"

#include "Motion/Motion.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tallisk {

ToDoAnimation toDoAnimation(bool reduceMotion)
{
    if (reduceMotion) return {150, Motion::easeOut()};
    return {Motion::springMilliseconds(), Motion::springCurve()};
}

ToDoFold::ToDoFold(QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content), m_fade(new QGraphicsOpacityEffect(this))
{
    m_content->setParent(this);
    m_content->move(0, 0);
    m_content->show();
    m_fade->setOpacity(1);
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int ToDoFold::contentHeight(int width) const
{
    if (m_content->hasHeightForWidth()) return m_content->heightForWidth(width);
    return m_content->sizeHint().height();
}

int ToDoFold::heightForWidth(int width) const
{
    if (m_fadeOnly) return m_folded >= 1 ? 0 : contentHeight(width);
    return static_cast<int>(std::lround(contentHeight(width) * (1 - m_folded)));
}

QSize ToDoFold::sizeHint() const
{
    const QSize content = m_content->sizeHint();
    return {content.width(), heightForWidth(width() > 0 ? width() : content.width())};
}

QSize ToDoFold::minimumSizeHint() const
{
    return {0, 0};
}

void ToDoFold::setFolded(double folded)
{
    m_folded = std::clamp(folded, 0.0, 1.0);
    apply();
}

void ToDoFold::apply()
{
    m_fade->setOpacity(1 - m_folded);
    m_fade->setEnabled(m_folded > 0);
    updateGeometry();
    if (auto* above = parentWidget(); above && above->layout()) above->layout()->activate();
}

void ToDoFold::foldTo(double folded, bool reduceMotion, std::function<void()> done)
{
    m_fadeOnly = reduceMotion;
    const auto animation = toDoAnimation(reduceMotion);
    const double from = m_folded;
    auto* run = Motion::animate(
        *this, 0, animation.milliseconds,
        [this, from, folded](double progress) { setFolded(from + (folded - from) * progress); },
        animation.curve);
    // The spring's curve stops within a thousandth of its end: land on the end exactly.
    connect(run, &QVariantAnimation::finished, this, [this, folded, done = std::move(done)] {
        setFolded(folded);
        if (done) done();
    });
}

bool ToDoFold::event(QEvent* event)
{
    // The content asks for another height (a row opened, a card's figures changed): the fold
    // follows it, keeping its own share of it while it folds.
    if (event->type() == QEvent::LayoutRequest) {
        m_content->setGeometry(0, 0, width(), contentHeight(width()));
        updateGeometry();
    }
    return QWidget::event(event);
}

void ToDoFold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content keeps its own height; the fold cuts it from the bottom.
    m_content->setGeometry(0, 0, event->size().width(), contentHeight(event->size().width()));
}

} // namespace tallisk
