#include "Theme/SlimScrollBar.h"

#include "Theme/Palette.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace tallisk {

namespace {

// Drawn here rather than by a style sheet: a sheet resolves its colours once, and the handle
// must follow the appearance when it changes.
class SlimScrollBar final : public QScrollBar {
public:
    static constexpr int kWidth = 6;

    SlimScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal) return {QScrollBar::sizeHint().width(), kWidth};
        return {kWidth, QScrollBar::sizeHint().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Where the style would put the handle, so that dragging it grabs what is drawn.
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor tone = resolve(Palette::graphite, *this);
        tone.setAlphaF(0.4f);
        painter.setBrush(tone);
        const QRectF shape = QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = std::min(shape.width(), shape.height()) / 2;
        painter.drawRoundedRect(shape, radius, radius);
    }
};

} // namespace

void useSlimScrollBar(QAbstractScrollArea& area)
{
    area.setVerticalScrollBar(new SlimScrollBar(Qt::Vertical, &area));
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void useSlimHorizontalScrollBar(QAbstractScrollArea& area)
{
    area.setHorizontalScrollBar(new SlimScrollBar(Qt::Horizontal, &area));
}

} // namespace tallisk
