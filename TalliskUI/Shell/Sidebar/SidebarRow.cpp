/*
 * Draws one clickable sidebar row by hand and picks the glyph for a sidebar item. The setters only
 * store state and ask for a repaint; paintEvent reads that state back and works out every position
 * afresh from the current size. figureRect() tells the title where to stop, so a long title is
 * elided before it reaches the count. wash() folds the chosen, pressed and hover states into one
 * opacity, and m_hover calls for a repaint as its level eases.
 */
#include "Sidebar/SidebarRow.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace tallisk {

namespace {

constexpr double kRowGlyphSize = 17;
constexpr double kRowGlyphColumn = 20;
constexpr double kRowSpacing = 10;
constexpr double kRowCapsuleHeight = 18;
constexpr double kRowCapsuleMinWidth = 20;
constexpr double kRowCapsulePadding = 6;

QFont rowTitleFont(bool chosen)
{
    return Typeface::system(13.5, chosen ? QFont::DemiBold : QFont::Medium);
}

QFont rowFigureFont(SidebarRow::Figure figure)
{
    QFont font = figure == SidebarRow::Figure::capsule ? Typeface::system(11, QFont::Bold)
                                                       : Typeface::system(12, QFont::Medium);
    return font;
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// item. The return after it covers only a value outside the cases.
Ph sidebarGlyph(SidebarLayout::Item item)
{
    using Item = SidebarLayout::Item;
    switch (item) {
    case Item::launchPlan:
        return Ph::mapTrifold;
    case Item::overview:
        return Ph::gauge;
    case Item::keywords:
        return Ph::listMagnifyingGlass;
    case Item::competitors:
        return Ph::ranking;
    case Item::reviews:
        return Ph::chatCircleText;
    case Item::traffic:
        return Ph::chartLineUp;
    case Item::toDo:
        return Ph::listChecks;
    case Item::listing:
        return Ph::pencilSimpleLine;
    case Item::findKeywords:
        return Ph::magnifyingGlassPlus;
    case Item::niche:
        return Ph::compass;
    case Item::planApp:
        return Ph::plusSquare;
    case Item::apps:
        return Ph::stack;
    case Item::settings:
        return Ph::gearSix;
    }
    return Ph::gauge;
}

SidebarRow::SidebarRow(Ph glyph, const QString& title, QWidget* parent)
    : QAbstractButton(parent), m_glyph(glyph), m_title(title),
      m_hover(new EasedSwitch(*this, Motion::kFeedbackMilliseconds, Motion::easeOut(),
                              [this] { update(); }))
{
    setAttribute(Qt::WA_Hover);
    setText(title);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // paintEvent reads isDown(), so the row has to repaint at both ends of a press. qOverload<>
    // picks the update() that takes no arguments.
    connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
    PointingHand::apply(*this, true);
}

void SidebarRow::setChosen(bool chosen)
{
    if (m_chosen == chosen) return;
    m_chosen = chosen;
    update();
}

void SidebarRow::setFigure(Figure figure, std::optional<int> count)
{
    m_figure = figure;
    m_count = count;
    update();
}

// Zero and negative counts give an empty text, which in turn empties figureRect() and lets the
// title run to the trailing padding.
QString SidebarRow::figureText() const
{
    if (!m_count || *m_count < 1) return {};
    return QString::number(*m_count);
}

QRectF SidebarRow::figureRect() const
{
    const QString text = figureText();
    if (text.isEmpty()) return {};
    const QFontMetricsF metrics(rowFigureFont(m_figure));
    const double right = width() - kPadding;
    if (m_figure == Figure::capsule) {
        // The minimum keeps short numbers in a pill of steady width: digits 7 wide need 7 + 12 =
        // 19 and get 20, while digits 14 wide get 26.
        const double w =
            std::max(kRowCapsuleMinWidth, metrics.horizontalAdvance(text) + 2 * kRowCapsulePadding);
        return {right - w, (height() - kRowCapsuleHeight) / 2, w, kRowCapsuleHeight};
    }
    const double w = metrics.horizontalAdvance(text);
    return {right - w, (height() - metrics.height()) / 2, w, metrics.height()};
}

// The order matters: a chosen row never washes, even while pressed, because the raised tab already
// marks it. A press outranks hover and takes its full 0.08 at once, without easing.
double SidebarRow::wash() const
{
    if (m_chosen) return 0;
    if (isDown()) return kPressedWash;
    return kHoverWash * m_hover->level();
}

QSize SidebarRow::sizeHint() const
{
    // Measured in the semibold font even when the row is not chosen, so the hint stays the same
    // when the choice moves.
    const QFontMetricsF metrics(rowTitleFont(true));
    return {int(std::ceil(2 * kPadding + kRowGlyphColumn + kRowSpacing +
                          metrics.horizontalAdvance(m_title) + 4 + 24)),
            kHeight};
}

QSize SidebarRow::minimumSizeHint() const
{
    return {int(2 * kPadding + kRowGlyphColumn), kHeight};
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed feedback shrinks the row a little about its centre.
    if (isDown()) {
        // Scaling works about the origin, so the centre is moved there first and back afterwards.
        // Everything painted below shrinks with it.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(0.985, 0.985);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    if (const double opacity = wash(); opacity > 0) {
        QColor ink = resolve(Palette::ink, *this);
        ink.setAlphaF(float(opacity));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        painter.fillPath(shape, ink);
    }

    painter.setPen(resolve(m_chosen ? Palette::ink : Palette::graphite, *this));
    const QPointF glyphOrigin(kPadding + (kRowGlyphColumn - kRowGlyphSize) / 2,
                              (height() - kRowGlyphSize) / 2);
    Glyphs::draw(painter, m_glyph, glyphOrigin, kRowGlyphSize,
                 m_chosen ? PhWeight::fill : PhWeight::regular);

    const QRectF figure = figureRect();
    const double titleLeft = kPadding + kRowGlyphColumn + kRowSpacing;
    // Without a figure the title may use the room up to the padding; with one it stops 4 points
    // short of it.
    const double titleRight = figure.isEmpty() ? width() - kPadding : figure.left() - 4;
    painter.setFont(rowTitleFont(m_chosen));
    painter.setPen(resolve(Palette::ink, *this));
    // At the minimum width of 40 the title would start at 40 and end at 30, so the width is held
    // at 0 instead of going negative.
    const QRectF titleRect(titleLeft, 0, std::max(0.0, titleRight - titleLeft), height());
    painter.drawText(
        titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(painter.font()).elidedText(m_title, Qt::ElideRight, titleRect.width()));

    if (figure.isEmpty()) return;
    painter.setFont(rowFigureFont(m_figure));
    // Half the height as corner radius gives fully round ends. The digits take the paper colour
    // here because they stand on ink.
    if (m_figure == Figure::capsule) {
        QPainterPath capsule;
        capsule.addRoundedRect(figure, figure.height() / 2, figure.height() / 2);
        painter.fillPath(capsule, resolve(Palette::ink, *this));
        painter.setPen(resolve(Palette::paper, *this));
    } else {
        painter.setPen(resolve(Palette::graphite, *this));
    }
    painter.drawText(figure, Qt::AlignCenter, figureText());
}

void SidebarRow::enterEvent(QEnterEvent* event)
{
    m_hover->set(true);
    QAbstractButton::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent* event)
{
    m_hover->set(false);
    QAbstractButton::leaveEvent(event);
}

} // namespace tallisk
