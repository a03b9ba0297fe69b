/*
 * Draws a bordered button whose face is its text, its text with a glyph, or a widget handed in by
 * the caller. Size and painting rely on the same font and padding, so a change to either must
 * reach both. The button paints text and glyph itself, while a label paints itself and only has
 * its colour kept in step. That happens when the label is set, on enabled or palette changes, and
 * again at each paint.
 */
#include "Controls/OutlineButton.h"

#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Working.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tallisk {

OutlineButton::OutlineButton(const QString& text, bool compact, QWidget* parent)
    : ButtonBase(parent), m_compact(compact)
{
    setText(text);
    setFont(Typeface::system(compact ? 12 : 13, QFont::Medium));
}

namespace {

constexpr double kGlyphSpacing = 6;

} // namespace

void OutlineButton::setTrailingGlyph(Ph glyph, double size)
{
    m_glyph = glyph;
    m_glyphSize = size;
    // The size hint grows by the glyph's size and its spacing, so the layout has to ask for it
    // again.
    updateGeometry();
    update();
}

void OutlineButton::setLabel(QWidget* label)
{
    // lifetime: a button's label takes no event of its own (transparent for the mouse, never
    // focused), so no handler can be running inside it.
    delete m_label;
    m_label = label;
    if (label != nullptr) {
        // The row is made for the first label and kept for later ones; deleting a label takes it
        // out of the row. Its margins are read just once, which holds because m_compact is set
        // only in the constructor.
        if (layout() == nullptr) {
            auto* row = new QHBoxLayout(this);
            const QMarginsF pad = padding();
            row->setContentsMargins(static_cast<int>(pad.left()), static_cast<int>(pad.top()),
                                    static_cast<int>(pad.right()), static_cast<int>(pad.bottom()));
            row->setSpacing(0);
        }
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(font());
        layout()->addWidget(label);
        layout()->setAlignment(label, Qt::AlignCenter);
        // Reparenting hides a widget until its new parent shows it.
        label->show();
        recolourLabel();
    }
    updateGeometry();
    update();
}

namespace {

QMarginsF paddingOf(bool compact)
{
    return compact ? QMarginsF(12, 4, 12, 4) : QMarginsF(16, 7, 16, 7);
}

} // namespace

QMarginsF OutlineButton::padding() const
{
    return paddingOf(m_compact);
}

int OutlineButton::compactHeight()
{
    const QMarginsF pad = paddingOf(true);
    // Font and padding repeat the compact case of the constructor and sizeHint: change one alone
    // and the heights part.
    return static_cast<int>(std::ceil(QFontMetricsF(Typeface::system(12, QFont::Medium)).height() +
                                      pad.top() + pad.bottom()));
}

QSize OutlineButton::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMarginsF pad = padding();
    if (m_label != nullptr) {
        const QSize inner = m_label->sizeHint();
        // A label lower than a line of the button's font still gets that line's height: 12 against
        // 15.2 in a compact button makes ceil(15.2 + 8) = 24.
        return {static_cast<int>(std::ceil(inner.width() + pad.left() + pad.right())),
                static_cast<int>(std::ceil(std::max<double>(inner.height(), metrics.height()) +
                                           pad.top() + pad.bottom()))};
    }
    const double glyph = m_glyph ? kGlyphSpacing + m_glyphSize : 0;
    return {static_cast<int>(
                std::ceil(metrics.horizontalAdvance(text()) + glyph + pad.left() + pad.right())),
            static_cast<int>(std::ceil(metrics.height() + pad.top() + pad.bottom()))};
}

void OutlineButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) painter.setOpacity(kPressedOpacity);
    const QRectF frame(rect());
    QPainterPath shape;
    shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    painter.fillPath(shape, resolve(Palette::surface, *this));

    const QColor rule = resolve(Palette::rule, *this);
    QColor hovered = resolve(Palette::ink, *this);
    hovered.setAlphaF(0.45f);
    // Pressed or disabled, the border goes back to the plain rule colour, even under the pointer.
    const double level = isEnabled() && !isDown() ? hoverLevel() : 0;
    // Blends each channel by the hover level: from 200 to 20 at level 0.5 gives 110. Alpha starts
    // at 255 and falls to about 114.
    const auto mix = [level](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * level));
    };
    const QColor border(mix(rule.red(), hovered.red()), mix(rule.green(), hovered.green()),
                        mix(rule.blue(), hovered.blue()),
                        mix(255, static_cast<int>(hovered.alphaF() * 255)));
    QPainterPath edge;
    // Half a point inside the frame, the 1-wide stroke lies wholly within the widget; the radius
    // shrinks by the same half to follow the fill's corner.
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius - 0.5,
                        kCornerRadius - 0.5);
    painter.strokePath(edge, QPen(border, 1));

    if (m_label != nullptr) {
        // The working mark can change on an ancestor without telling the button: read afresh.
        recolourLabel();
        return;
    }
    painter.setPen(textColour());
    painter.setFont(font());
    if (!m_glyph) {
        painter.drawText(frame, Qt::AlignCenter, text());
        return;
    }
    const QFontMetricsF metrics(font());
    const double textWidth = metrics.horizontalAdvance(text());
    // Text, gap and glyph are centred as one group: in a frame 120 wide, text of 60 and a glyph of
    // 14 make 80, so the text starts at 20 and the glyph at 86.
    const double left = frame.center().x() - (textWidth + kGlyphSpacing + m_glyphSize) / 2;
    painter.drawText(QRectF(left, frame.top(), textWidth, frame.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
    Glyphs::draw(painter, *m_glyph,
                 QPointF(left + textWidth + kGlyphSpacing, frame.center().y() - m_glyphSize / 2),
                 m_glyphSize, PhWeight::regular);
}

QColor OutlineButton::textColour() const
{
    QColor ink = resolve(Palette::ink, *this);
    if (!isEnabled() && !isWorking(*this)) ink.setAlphaF(0.4f);
    return ink;
}

void OutlineButton::recolourLabel()
{
    if (m_label == nullptr) return;
    // The label is a widget of its own, beyond the painter's opacity: it takes the press's
    // dimming in its colour.
    QColor colour = textColour();
    if (isDown()) colour.setAlphaF(colour.alphaF() * float(kPressedOpacity));
    // Every group: a disabled button draws its label in the disabled group.
    const QPalette& palette = m_label->palette();
    // Recolouring from paintEvent can ask for another repaint, so a colour that already matches
    // must be left alone or painting would never settle.
    if (palette.color(QPalette::Disabled, QPalette::WindowText) != colour ||
        palette.color(QPalette::Active, QPalette::WindowText) != colour)
        setForeground(*m_label, colour);
}

void OutlineButton::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        recolourLabel();
        break;
    default:
        break;
    }
    ButtonBase::changeEvent(event);
}

} // namespace tallisk
