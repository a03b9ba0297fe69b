/*
 * Paints single icon-font glyphs as small widgets and pairs them with a line of text. The icon's
 * setters only store state and ask for a repaint; colour, opacity and rotation come together at
 * paint time, the rotation through a virtual method that the turning variant overrides. That
 * variant keeps its ticker running while it is active, and both kinds of label share one
 * constructor that settles which side the glyph takes.
 */
#include "Glyphs/PhIcon.h"

#include "Motion/FrameTicker.h"
#include "Motion/Motion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tallisk {

PhIcon::PhIcon(Ph glyph, double size, PhWeight weight, QWidget* parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_weight(weight)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PhIcon::setGlyph(Ph glyph)
{
    m_glyph = glyph;
    update();
}

void PhIcon::setTone(std::optional<Tone> tone)
{
    m_tone = tone;
    update();
}

void PhIcon::setOpacity(double opacity)
{
    if (opacity == m_opacity) return;
    m_opacity = opacity;
    update();
}

QSize PhIcon::sizeHint() const
{
    // Rounded up so that a fractional size is not clipped: 13.5 gives a side of 14.
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void PhIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(m_tone ? resolve(*m_tone, *this) : palette().color(foregroundRole()));
    // The glyph's square sits in the middle of whatever the layout gave the widget.
    const QPointF centre = QRectF(rect()).center();
    // The origin moves to the centre first, so the rotation turns about it and the glyph's square
    // starts half a side up and left.
    painter.translate(centre);
    painter.rotate(angle());
    Glyphs::draw(painter, m_glyph, QPointF(-m_size / 2, -m_size / 2), m_size, m_weight);
}

TurningIcon::TurningIcon(Ph glyph, double size, bool active, QWidget* parent)
    : PhIcon(glyph, size, PhWeight::regular, parent), m_active(active),
      m_ticker(new FrameTicker(*this))
{
    m_ticker->setRunning(active);
}

void TurningIcon::setActive(bool active)
{
    m_active = active;
    m_ticker->setRunning(active);
}

double TurningIcon::angle() const
{
    if (!m_active || Motion::reduceMotion()) return 0;
    // The fraction of a turn becomes degrees: 0.3 s into a turn of 1.2 s is 0.25, hence 90.
    return Motion::turnAt(Motion::frameSeconds(), kTurnSeconds) * 360;
}

PhLabel::PhLabel(const QString& title, Ph glyph, double size, PhWeight weight, QWidget* parent)
    : PhLabel(title, glyph, size, weight, Side::leading, parent)
{
}

TrailingIconLabel::TrailingIconLabel(const QString& title, Ph glyph, double size, PhWeight weight,
                                     QWidget* parent)
    : PhLabel(title, glyph, size, weight, Side::trailing, parent)
{
}

PhLabel::PhLabel(const QString& title, Ph glyph, double size, PhWeight weight, Side side,
                 QWidget* parent)
    : QWidget(parent), m_icon(new PhIcon(glyph, size, weight, this)), m_title(new QLabel(this))
{
    // Set before the text, so that markup in a title shows as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kSpacing);
    if (side == Side::trailing) {
        row->addWidget(m_title, 0, Qt::AlignVCenter);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        // The stretch takes the spare width, which keeps the glyph next to the text.
        row->addStretch(1);
        return;
    }
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
}

} // namespace tallisk
