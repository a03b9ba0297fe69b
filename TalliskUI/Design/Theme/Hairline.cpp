#include "Theme/Hairline.h"

#include "Theme/Palette.h"

#include <QEvent>
#include <QPainter>

namespace tallisk {

Hairline::Hairline(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Hairline* Hairline::over(QWidget& row)
{
    auto* line = new Hairline(&row);
    line->setGeometry(0, 0, row.width(), 1);
    line->raise();
    row.installEventFilter(line);
    return line;
}

bool Hairline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(0, 0, parentWidget()->width(), 1);
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void Hairline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor colour = resolve(Palette::rule, *this);
    colour.setAlphaF(float(kOpacity));
    painter.fillRect(rect(), colour);
}

} // namespace tallisk
