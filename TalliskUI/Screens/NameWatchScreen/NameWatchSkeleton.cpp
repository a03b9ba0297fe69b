#include "NameWatchScreen/NameWatchSkeleton.h"
#include "Theme/PageColumn.h"

#include "Glyphs/Ph.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "Strings/Work.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace tallisk {

namespace {

// Moves red, green and blue separately along a straight line: t 0 gives `from`, 1 gives `to`, and
// 0.25 takes a channel from 0.4 to 0.5 when the target is 0.8. Alpha is not carried over, so the
// result is opaque.
QColor backLinkMix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// A grey shape: a rounded rectangle in the rule colour at some opacity, or only its outline.
class NameWatchBar final : public QWidget {
public:
    NameWatchBar(double radius, bool outlined, QWidget* parent)
        : QWidget(parent), m_radius(radius), m_outlined(outlined)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        if (m_outlined) {
            // The half-unit inset centres the 1-wide pen inside the widget, which would otherwise
            // cut off the outer half of the stroke.
            shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
            painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
            return;
        }
        shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        QColor colour = resolve(Palette::rule, *this);
        colour.setAlphaF(0.6F);
        painter.fillPath(shape, colour);
    }

private:
    double m_radius;
    bool m_outlined;
};

} // namespace

BackLink::BackLink(const QString& text, QWidget* parent) : ButtonBase(parent)
{
    setText(text);
    setFont(Typeface::system(13));
    setToolTip(QString());
}

QColor BackLink::textColour() const
{
    // The hover level is the mixing weight, so the colour follows the hover easing without any
    // state kept here.
    return backLinkMix(resolve(Palette::graphite, *this), resolve(Palette::ink, *this),
                       hoverLevel());
}

double BackLink::textOpacity() const
{
    return isDown() ? kPressedOpacity : 1.0;
}

QSize BackLink::sizeHint() const
{
    const QFontMetricsF metrics(font());
    // The gap counts only when there is text, so an empty link is just the caret, 12 wide. A text
    // 40.3 wide gives 12 + 4 + 40.3 = 56.3, rounded up to 57 so that the text is not elided at its
    // own preferred size.
    const double textWidth = text().isEmpty() ? 0 : kSpacing + metrics.horizontalAdvance(text());
    return {static_cast<int>(std::ceil(kCaretSize + textWidth)),
            static_cast<int>(std::ceil(std::max(metrics.height(), kCaretSize)))};
}

void BackLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(textOpacity());
    painter.setPen(textColour());
    const double middle = height() / 2.0;
    Glyphs::draw(painter, Ph::caretLeft, QPointF(0, middle - kCaretSize / 2), kCaretSize,
                 PhWeight::bold);
    const QFontMetricsF metrics(font());
    // Below 16 wide the room for text would turn negative, so it is held at 0.
    const QString shown =
        metrics.elidedText(text(), Qt::ElideRight, std::max(0.0, width() - kCaretSize - kSpacing));
    painter.setFont(font());
    // The point given to drawText is the baseline, not the top. With an ascent of 12 and a descent
    // of 4 it lies 4 below the middle, and the line then reaches 8 up and 8 down.
    painter.drawText(
        QPointF(kCaretSize + kSpacing, middle + (metrics.ascent() - metrics.descent()) / 2), shown);
}

QWidget* NameWatchSkeleton::bar(int width, int height, QWidget* parent)
{
    auto* bar = new NameWatchBar(4, false, parent);
    // The maximum caps a bar whose policy asks for all the width on offer. With the minimum of 0
    // below, it also shrinks freely in a narrow window.
    bar->setMaximumWidth(width);
    bar->setFixedHeight(height);
    bar->setMinimumWidth(0);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return bar;
}

NameWatchSkeleton::NameWatchSkeleton(const QString& back, QWidget* parent) : QWidget(parent)
{
    auto* outer = BareLayout::row(this, 0);
    // Keeps the layout from forcing its own minimum size on the widget, in line with the minimum
    // size hint of 0 by 0.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_body = new QWidget(this);
    m_body->setMaximumWidth(kPageMaxWidth);
    // The body has the only stretch factor, so it takes the width first. Once it reaches its
    // maximum, the two spacers share what is left and keep it centred.
    outer->addStretch(0);
    outer->addWidget(m_body, 1);
    outer->addStretch(0);
    auto* column = BareLayout::column(m_body, 16);
    column->setContentsMargins(32, 20, 32, 0);

    auto* backRow = new QWidget(m_body);
    auto* backItems = BareLayout::row(backRow, 4);
    auto* caret = new PhIcon(Ph::caretLeft, 12, PhWeight::bold, backRow);
    caret->setTone(Palette::graphite);
    backItems->addWidget(caret, 0, Qt::AlignVCenter);
    if (!back.isEmpty()) {
        auto* text = new ToneLabel(back, Palette::graphite, backRow);
        text->setFont(Typeface::system(13));
        backItems->addWidget(text, 0, Qt::AlignVCenter);
    }
    backItems->addStretch(1);
    column->addWidget(backRow);

    auto* title = new QWidget(m_body);
    auto* titleColumn = BareLayout::column(title, 10);
    titleColumn->addWidget(bar(560, 26, title));
    titleColumn->addWidget(bar(420, 26, title));
    titleColumn->addSpacing(4);
    titleColumn->addWidget(bar(700, 12, title));
    titleColumn->addWidget(bar(520, 12, title));
    column->addWidget(title);

    auto* panel = new Panel(20, m_body);
    auto* results = new QWidget;
    auto* resultsColumn = BareLayout::column(results, 12);
    resultsColumn->addWidget(bar(90, 10, results));
    resultsColumn->addWidget(bar(320, 30, results));
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(10);
    for (int i = 0; i < 5; ++i) {
        auto* box = new NameWatchBar(10, true, results);
        box->setFixedHeight(104);
        box->setMinimumWidth(0);
        // With the preferred width ignored and the same stretch factor for each box, the five
        // share the row evenly.
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        boxes->addWidget(box, 1);
    }
    resultsColumn->addLayout(boxes);
    panel->setContent(results);
    column->addWidget(panel);
    column->addStretch(1);

    // The effect sits on the body rather than on this widget, so one value fades all the shapes
    // together and leaves the paper alone.
    m_fade = new QGraphicsOpacityEffect(m_body);
    m_fade->setOpacity(0);
    m_body->setGraphicsEffect(m_fade);
    setAccessibleName(toQString(Strings::Work::working()));
    setFocusPolicy(Qt::NoFocus);
}

double NameWatchSkeleton::opacity() const
{
    return m_fade->opacity();
}

void NameWatchSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the end of the hold sets m_shown. A hide and show within the hold therefore starts a
    // second timer, and the same test inside the callback makes the later one do nothing. Passing
    // `this` as the timer's context drops the callback if the skeleton is destroyed first.
    if (m_shown) return;
    QTimer::singleShot(kHoldMilliseconds, this, [this] {
        if (m_shown) return;
        m_shown = true;
        if (Motion::reduceMotion()) {
            m_fade->setOpacity(1);
            return;
        }
        Motion::animate(
            *this, {m_fade}, 0, kFadeMilliseconds, [this](double t) { m_fade->setOpacity(t); },
            Motion::easeOut());
    });
}

void NameWatchSkeleton::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
