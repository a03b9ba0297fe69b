/*
 * Draws a text field with its own rounded background and a border that eases between a resting and
 * a focused look. Focus events go through setFocused, which runs m_ease; each step of it moves
 * m_progress between 0 and 1 and asks for a repaint. The border's width and colour are both worked
 * out from m_progress, so they change together.
 */
#include "Controls/CharterField.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace tallisk {

namespace {

// Blends alpha as well as the colours: a channel going from 0.2 to 0.6 is 0.4 at t = 0.5.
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

CharterField::CharterField(QWidget* parent) : QLineEdit(parent), m_ease(new QVariantAnimation(this))
{
    // The field draws its own frame; the line edit draws only the text.
    setFrame(false);
    setTextMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    // The base clear, kept so through appearance changes: only the role set here is the field's
    // own, the rest comes from the window.
    QPalette clearBase;
    clearBase.setColor(QPalette::Base, Qt::transparent);
    setPalette(clearBase);
    m_ease->setDuration(Motion::kFeedbackMilliseconds);
    m_ease->setEasingCurve(Motion::easeOut());
    connect(m_ease, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
}

double CharterField::borderWidth() const
{
    return kRestingBorder + (kFocusedBorder - kRestingBorder) * m_progress;
}

QColor CharterField::borderColour() const
{
    QColor ink = resolve(Palette::ink, *this);
    ink.setAlphaF(float(kFocusedInkOpacity));
    return mix(resolve(Palette::rule, *this), ink, m_progress);
}

void CharterField::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class paints the text, as a widget
        // takes only one active painter at a time.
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
        // The radius shrinks by the same inset, so the line's outer edge keeps the curve of the
        // fill.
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
    // A repeated focus event must not restart the easing.
    if (focused == m_focused) return;
    m_focused = focused;
    const double target = focused ? 1.0 : 0.0;
    m_ease->stop();
    if (Motion::reduceMotion()) {
        m_progress = target;
        update();
        return;
    }
    // Starts from the progress reached so far: focus lost at 0.4 eases from 0.4 to 0, without a
    // jump.
    m_ease->setStartValue(m_progress);
    m_ease->setEndValue(target);
    m_ease->start();
}

} // namespace tallisk
