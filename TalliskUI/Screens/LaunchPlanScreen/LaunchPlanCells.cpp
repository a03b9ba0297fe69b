/*
 * Turns ready-made launch plan lines into small widgets and draws the page's placeholder. The
 * cells choose their children once, in the constructor, from the optional data and the compact
 * flag; they have no setters, so changed data needs a new cell. The track keeps a fraction and
 * works out its marker when painted, and the painted colours are resolved against the widget at
 * that moment too. The placeholder builds its blocks up front under an effect with opacity 0, and
 * its first show event starts the fade that reveals them.
 */
#include "LaunchPlanScreen/LaunchPlanCells.h"

#include "AppsViews/AppsViews.h"
#include "Figures/Hatching.h"
#include "Icons/AppIconView.h"
#include "Motion/Motion.h"
#include "Strings/Plan.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace {

using AppsViews::text;

constexpr int kPlanMaxWidth = 1180;

// A word beside a figure, kept at its natural width; in a compact row it may wrap over two
// lines, the second cut with "…" when even they are too narrow.
QWidget* sideWord(const QString& word, bool compact, QWidget* parent)
{
    if (!compact) return text(word, Palette::graphite, Typeface::system(12), parent);
    // The compact word has to wrap and be cut, which SelectableText does through setMaxLines;
    // without interaction and with the arrow cursor it behaves like a plain label.
    auto* wrapped = new SelectableText(word, Typeface::system(12), Palette::graphite, {}, parent);
    wrapped->setTextInteractionFlags(Qt::NoTextInteraction);
    wrapped->viewport()->setCursor(Qt::ArrowCursor);
    wrapped->setMaxLines(2);
    return wrapped;
}

// One grey bar of the placeholder; without a width it takes the row's.
class SkeletonBar final : public QWidget {
public:
    SkeletonBar(std::optional<int> width, int height, QWidget* parent) : QWidget(parent)
    {
        if (width)
            setFixedSize(*width, height);
        else {
            // Here the height alone is fixed; the expanding horizontal policy lets the surrounding
            // layout stretch the bar.
            setFixedHeight(height);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = resolve(Palette::rule, *this);
        colour.setAlphaF(0.6f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(shape, colour);
    }
};

QWidget* block(std::optional<int> width, int height, QWidget* parent)
{
    return new SkeletonBar(width, height, parent);
}

} // namespace

DorrelTrack::DorrelTrack(double fraction, QWidget* parent) : QWidget(parent), m_fraction(fraction)
{
    setFixedSize(kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Pins the marker's centre between 1 and width - 1, so the 2-wide bar stays whole at both ends.
// For a width of 84, fraction 0.5 gives centre 42 and left edge 41, fraction 0 gives centre 1 and
// left edge 0, and fraction 1 gives 84, cut to 83, with left edge 82. Fractions below 0 or above 1
// land on those same end positions.
QRectF DorrelTrack::marker(double fraction, QSizeF size)
{
    const double w = size.width();
    const double centre = std::min(w - 1, std::max(1.0, fraction * w));
    return {centre - 1, 0, 2, size.height()};
}

void DorrelTrack::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double w = width();
    const double h = height();
    QPen pen(resolve(Palette::graphite, *this), 1);
    painter.setPen(pen);
    const double base = h - 3;
    painter.drawLine(QPointF(0, base), QPointF(w, base));
    // The outer ticks are moved half a pixel inwards so that the widget's edge does not cut them.
    // At 84 by 12 the base is at y 9, and the ticks stand at x 0.5, 42 and 83.5, running from y 7
    // to y 12.
    for (const double x : {std::min(w - 0.5, 0.5), std::min(w - 0.5, std::max(0.5, w * 0.5)),
                           std::min(w - 0.5, std::max(0.5, w))})
        painter.drawLine(QPointF(x, base - 2), QPointF(x, base + 3));
    // Switched on after the base line and ticks, which are drawn as plain one-pixel lines. The
    // marker's edges can fall between pixels: fraction 0.3 of 84 puts its left edge at 24.2.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(marker(m_fraction, size()), resolve(Palette::signal, *this));
}

DorrelCell::DorrelCell(const std::optional<LaunchDorrel>& dorrel, bool compact, QWidget* parent)
    : QWidget(parent)
{
    auto* row = AppsViews::row(this, 8);
    // Without a value the constructor ends in this branch, so track() stays null and neither the
    // tooltip nor the accessible name is set.
    if (!dorrel) {
        auto* hatch = new HatchBlock(this);
        hatch->setFixedSize(compact ? kCompactHatchWidth : kHatchWidth, 10);
        m_hatch = hatch;
        row->addWidget(hatch);
        row->addWidget(sideWord(toQString(Strings::Plan::notMeasuredYet()), compact, this), 1);
        return;
    }
    // A compact cell with a value has neither track nor hatch, so callers must expect null from
    // both getters.
    if (!compact) {
        m_track = new DorrelTrack(dorrel->fraction, this);
        row->addWidget(m_track);
    }
    row->addWidget(text(toQString(dorrel->figure), Palette::ink, Typeface::numeral(15), this));
    if (dorrel->word) row->addWidget(sideWord(toQString(*dorrel->word), compact, this), 1);
    // One item takes the spare width: the word, added above with stretch 1, or, when there is no
    // word, this empty stretch, which keeps the figure at the left.
    row->addStretch(dorrel->word ? 0 : 1);
    setToolTip(plainToolTip(toQString(dorrel->help)));
    setAccessibleName(toQString(dorrel->help));
}

SmallAppsCell::SmallAppsCell(const LaunchKeywordLine& row, Store store, bool compact,
                             const IconSource* iconSource, QWidget* parent)
    : QWidget(parent)
{
    // The casts bring both branches to the common base QBoxLayout, through which the rest of the
    // constructor adds its widgets in either direction.
    QBoxLayout* layout = compact ? static_cast<QBoxLayout*>(AppsViews::column(this, 4))
                                 : static_cast<QBoxLayout*>(AppsViews::row(this, 8));
    if (!row.smallIDs.empty()) {
        auto* icons = new QWidget(this);
        auto* line = AppsViews::row(icons, 3);
        // Adds one icon per ID in the given order, with no limit here; the length of the list is
        // decided by whoever fills the line. The strip is the icons' parent, so m_icons holds
        // plain pointers that must not be deleted.
        for (const auto& id : row.smallIDs) {
            auto* icon =
                new AppIconView(iconSource, store, id, QString(), kIconSize, std::nullopt, icons);
            m_icons.push_back(icon);
            line->addWidget(icon);
        }
        layout->addWidget(icons, 0, Qt::AlignLeft);
    }
    layout->addWidget(sideWord(toQString(row.small), compact, this), 1);
    setToolTip(plainToolTip(toQString(row.smallHelp.value_or(row.small))));
}

LaunchPlanSkeleton::LaunchPlanSkeleton(QWidget* parent) : QWidget(parent)
{
    auto* outer = AppsViews::row(this, 0);
    outer->setContentsMargins(32, 32, 32, 32);
    auto* page = new QWidget(this);
    page->setMaximumWidth(kPlanMaxWidth);
    auto* column = AppsViews::column(page, 18);
    column->setAlignment(Qt::AlignTop);

    auto* header = new QWidget(page);
    auto* headerRow = AppsViews::row(header, 14);
    headerRow->addWidget(block(44, 44, header));
    auto* names = new QWidget(header);
    auto* nameColumn = AppsViews::column(names, 8);
    nameColumn->addWidget(block(220, 24, names));
    nameColumn->addWidget(block(320, 12, names));
    headerRow->addWidget(names);
    headerRow->addStretch(1);
    column->addWidget(header);

    auto* steps = new Panel(20, page);
    auto* stepsBody = new QWidget;
    auto* stepsColumn = AppsViews::column(stepsBody, 12);
    stepsColumn->addWidget(block(120, 10, stepsBody));
    auto* stepsRow = new QWidget(stepsBody);
    auto* stepsLine = AppsViews::row(stepsRow, 16);
    // Equal stretch makes the four blocks share the row's width.
    for (int i = 0; i < 4; ++i)
        stepsLine->addWidget(block(std::nullopt, 90, stepsRow), 1);
    stepsColumn->addWidget(stepsRow);
    steps->setContent(stepsBody);
    column->addWidget(steps);

    auto* keywords = new Panel(20, page);
    auto* keywordsBody = new QWidget;
    auto* keywordsColumn = AppsViews::column(keywordsBody, 12);
    keywordsColumn->addWidget(block(180, 10, keywordsBody));
    for (int i = 0; i < 5; ++i)
        keywordsColumn->addWidget(block(std::nullopt, 14, keywordsBody));
    keywords->setContent(keywordsBody);
    column->addWidget(keywords);
    column->addStretch(1);

    outer->addWidget(page, 1, Qt::AlignTop | Qt::AlignLeft);
    // The effect sits on the inner page, not on the skeleton itself, so the paper background from
    // paintEvent appears at once while the blocks are still invisible. The page owns the effect,
    // so m_fade lives no longer than the page.
    m_fade = new QGraphicsOpacityEffect(page);
    m_fade->setOpacity(0);
    page->setGraphicsEffect(m_fade);
}

void LaunchPlanSkeleton::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event again after being hidden; the flag keeps the fade to a single
    // run.
    if (m_started) return;
    m_started = true;
    // The delay is given in seconds, the duration in milliseconds: 150 / 1000.0 is 0.15, where an
    // integer division would give 0 and lose the wait.
    Motion::animate(
        *this, {m_fade}, kRevealDelayMilliseconds / 1000.0, kFadeMilliseconds,
        [this](double progress) {
            // Progress 0 leaves shown() false; the first value above it sets the flag, and nothing
            // clears it again.
            if (progress > 0) m_shown = true;
            m_fade->setOpacity(progress);
        },
        Motion::easeOut());
}

double LaunchPlanSkeleton::opacity() const
{
    return m_fade->opacity();
}

void LaunchPlanSkeleton::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
