#include "Working/WaitingSpinner.h"

#include "Motion/Motion.h"
#include "Working/Spinner.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace tallisk {

WaitingSpinner::WaitingSpinner(double size, QWidget* parent)
    : QWidget(parent), m_spinner(new Spinner(size, this)), m_fade(new QGraphicsOpacityEffect(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_fade->setOpacity(0);
    setGraphicsEffect(m_fade);
}

double WaitingSpinner::opacity() const
{
    return m_fade->opacity();
}

void WaitingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started) return;
    m_started = true;
    // The wait and the fade are one animation on the window's animation clock; it goes with the
    // spinner, so a load that ends first leaves nothing behind.
    Motion::animate(*this, {m_fade}, kDelaySeconds, kFadeMilliseconds, [this](double progress) {
        m_fade->setOpacity(progress);
        // Fully shown, the spinner draws without the effect: a widget rendered into an image
        // draws an effect's children off their place (twice their offset).
        if (progress >= 1) m_fade->setEnabled(false);
    });
}

} // namespace tallisk
