#include "Controls/CharterField.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace tallisk {

namespace {

QColor mix(const QColor& from, const QColor& to, double t)
{
    const auto channel = [t](double a, double b) { return a + (b - a) * t; };
    QColor colour;
    colour.setRgbF(
        float(channel(from.redF(), to.redF())), float(channel(from.greenF(), to.greenF())),
        float(channel(from.blueF(), to.blueF())), float(channel(from.alphaF(), to.alphaF())));
    return colour;
}

} // namespace

CharterField::CharterField(QWidget* parent)
    : QLineEdit(parent), m_focus(new EasedSwitch(*this, Motion::kFeedbackMilliseconds,
                                                 Motion::easeOut(), [this] { update(); }))
{
    // The field draws its own frame; the line edit draws only the text.
    setFrame(false);
    setTextMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    // The base clear, kept so through appearance changes: only the role set here is the field's
    // own, the rest comes from the window.
    QPalette clearBase;
    clearBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(clearBase);
}

double CharterField::borderWidth() const
{
    return kRestingBorder + (kFocusedBorder - kRestingBorder) * m_focus->level();
}

QColor CharterField::borderColour() const
{
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(kFocusedInkOpacity));
    return mix(resolve(Palette::rule, *this), ink, m_focus->level());
}

void CharterField::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(rect());
        QPainterPath shape;
        shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
        painter.fillPath(shape, resolve(Palette::paper, *this));
        // Inside the edge: the path is inset by half the line, so the frame never grows.
        const double line = borderWidth();
        const double inset = line / 2;
        QPainterPath edge;
        edge.addRoundedRect(frame.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset,
                            kCornerRadius - inset);
        QPen pen(borderColour(), line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(edge, pen);
    }
    QLineEdit::paintEvent(event);
}

void CharterField::focusInEvent(QFocusEvent* event)
{
    setFocused(true);
    QLineEdit::focusInEvent(event);
}

void CharterField::focusOutEvent(QFocusEvent* event)
{
    setFocused(false);
    QLineEdit::focusOutEvent(event);
}

void CharterField::setFocused(bool focused)
{
    m_focus->set(focused);
}

} // namespace tallisk
