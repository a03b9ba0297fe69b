#include "Theme/SlimScrollBar.h"

#include "Theme/Palette.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tallisk {

namespace {

// Drawn here rather than by a style sheet: a sheet resolves its colours once, and the handle
// must follow the appearance when it changes.
class SlimScrollBar final : public QScrollBar {
public:
    static constexpr int kWidth = 6;

    explicit SlimScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}

    QSize sizeHint() const override { return {kWidth, QScrollBar::sizeHint().height()}; }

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
        painter.drawRoundedRect(shape, shape.width() / 2, shape.width() / 2);
    }
};

} // namespace

void useSlimScrollBar(QAbstractScrollArea& area)
{
    area.setVerticalScrollBar(new SlimScrollBar(&area));
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

} // namespace tallisk
