/*
 * Sizes and places a glyph and a wrapping text inside a painted capsule, without a layout. All
 * measuring goes through textWidth(), which turns a pill width into the width left for the text,
 * so the height reported to the parent and the geometry set in resizeEvent follow the same line
 * breaks.
 */
#include "Seals/StatusPill.h"

#include "Glyphs/PhIcon.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

StatusPill::StatusPill(Ph glyph, Tone tint, const QString& text, QWidget* parent)
    : QWidget(parent), m_icon(new PhIcon(glyph, 15, PhWeight::fill, this)),
      m_text(new WrappedText(text, Typeface::system(12.5, QFont::Medium), Palette::ink, 0, this))
{
    m_icon->setTone(tint);
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

constexpr int kPillHorizontalPadding = 12;
constexpr int kPillVerticalPadding = 6;
// Must equal the size given to the icon in the constructor, or the widths and centring below no
// longer fit it.
constexpr int kPillGlyph = 15;
constexpr int kPillSpacing = 6;
// The width taken by everything but the text: 24 + 15 + 6 = 45.
constexpr int kPillAround = 2 * kPillHorizontalPadding + kPillGlyph + kPillSpacing;

} // namespace

int StatusPill::textWidth(int width) const
{
    // Asked at 300 with a maximum of 200, the text gets 200 - 45 = 155. The floor of 1 keeps the
    // width positive when the pill is narrower than its fixed parts.
    return std::max(1, std::min(width, maximumWidth()) - kPillAround);
}

int StatusPill::heightForWidth(int width) const
{
    return std::max(kPillGlyph, m_text->heightForWidth(textWidth(width))) +
           2 * kPillVerticalPadding;
}

QSize StatusPill::sizeHint() const
{
    // The text's ideal width is used until the maximum caps it; from there on the text wraps and
    // the height grows.
    const int width = std::min(maximumWidth(), kPillAround + m_text->idealWidth());
    return {width, heightForWidth(width)};
}

QSize StatusPill::minimumSizeHint() const
{
    // The height belongs to the preferred width, not to the minimum of 45, where the text would
    // wrap at a width of 1 and ask for a very tall pill.
    return {kPillAround, heightForWidth(sizeHint().width())};
}

void StatusPill::resizeEvent(QResizeEvent*)
{
    // Both centred on the capsule's height: the text may take several lines.
    const int inner = height() - 2 * kPillVerticalPadding;
    m_icon->setGeometry(kPillHorizontalPadding, kPillVerticalPadding + (inner - kPillGlyph) / 2,
                        kPillGlyph, kPillGlyph);
    const int textHeight = m_text->heightForWidth(textWidth(width()));
    m_text->setGeometry(kPillHorizontalPadding + kPillGlyph + kPillSpacing,
                        kPillVerticalPadding + (inner - textHeight) / 2, textWidth(width()),
                        textHeight);
}

void StatusPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline lies inside the capsule, so it adds nothing to the size.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = frame.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(frame, radius, radius);
    painter.fillPath(capsule, resolve(Palette::surface, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawPath(capsule);
}

} // namespace tallisk
