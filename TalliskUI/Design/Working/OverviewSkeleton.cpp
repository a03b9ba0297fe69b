/*
 * Builds a still placeholder page out of painted blocks. The constructor stacks a header, a bar, a
 * full panel and a pair of panels in a column of limited width, using the same bar and panel
 * helpers that are open to other callers. The blocks paint themselves over the background that
 * paintEvent fills.
 */
#include "Working/OverviewSkeleton.h"

#include "Layouts/WeightedColumns.h"
#include "Strings/Work.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// One grey shape of the skeleton: a rounded rectangle in the rule colour at some opacity.
class SkeletonBlock final : public QWidget {
public:
    SkeletonBlock(double radius, double opacity, QWidget* parent)
        : QWidget(parent), m_radius(radius), m_opacity(opacity)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Resolved at every paint rather than kept, then given the block's own opacity so that the
        // surface behind shows through.
        QColor colour = resolve(Palette::rule, *this);
        colour.setAlphaF(float(m_opacity));
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        painter.fillPath(shape, colour);
    }

private:
    double m_radius;
    double m_opacity;
};

constexpr double kSkeletonBarOpacity = 0.6;
constexpr double kSkeletonBlockOpacity = 0.35;

QWidget* skeletonShape(int width, int height, double radius, QWidget* parent)
{
    auto* block = new SkeletonBlock(radius, kSkeletonBarOpacity, parent);
    block->setFixedSize(width, height);
    return block;
}

} // namespace

QWidget* OverviewSkeleton::bar(int width, int height, QWidget* parent)
{
    return skeletonShape(width, height, 4, parent);
}

Panel* OverviewSkeleton::panel(int height, QWidget* parent)
{
    auto* panel = new Panel(20, parent);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The bar has a fixed width; without the left alignment the layout would centre it in the
    // wider column.
    column->addWidget(bar(180, 10, body), 0, Qt::AlignLeft);
    auto* block = new SkeletonBlock(6, kSkeletonBlockOpacity, body);
    // Expanding with stretch 1, the block takes the height the bar leaves: at a height of 250 that
    // is 250 - 10 - 12 = 228.
    block->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    column->addWidget(block, 1);
    body->setMinimumHeight(height);
    panel->setContent(body);
    return panel;
}

OverviewSkeleton::OverviewSkeleton(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(kMargin, kMargin, kMargin, 0);
    // Keeps the layout from imposing its own minimum size on the skeleton, which would work
    // against the zero minimumSizeHint.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    auto* page = new QWidget(this);
    page->setMaximumWidth(kMaxWidth);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    outer->addWidget(page, 1, Qt::AlignHCenter | Qt::AlignTop);

    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(skeletonShape(44, 44, 10, page), 0, Qt::AlignVCenter);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(8);
    lines->addWidget(bar(220, 22, page));
    lines->addWidget(bar(260, 11, page));
    header->addLayout(lines);
    // Takes up the rest of the row, so the square and the two bars stay together at the left.
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(bar(520, 14, page), 0, Qt::AlignLeft);
    column->addWidget(panel(250, page));
    auto* lower = new WeightedColumns({3, 2}, 20);
    lower->addWidget(panel(330, page));
    lower->addWidget(panel(330, page));
    column->addLayout(lower);
    // Spare height can gather below the last panels.
    column->addStretch(1);

    setAccessibleName(toQString(Strings::Work::working()));
    setFocusPolicy(Qt::NoFocus);
}

void OverviewSkeleton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
