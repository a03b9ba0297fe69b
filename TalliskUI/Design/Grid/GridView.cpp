/*
 * Puts the keyword-by-country table into a panel with a title above it and a legend below. The
 * children are placed by hand: each resize runs arrange, which picks column widths for the new
 * width, hands them to the table and then stacks title, scroll area and legend. If the countries
 * do not fit, the table keeps a fixed column width and scrolls sideways under a fade at the right
 * edge. The height reported for a width follows the same sums as arrange, so the two have to
 * change together.
 */
#include "Grid/GridView.h"

#include "Figures/Hatching.h"
#include "Instruments/StatusFigure.h"
#include "KeywordCells/DrawnCell.h"
#include "Layouts/FlowLayout.h"
#include "Records/Store.h"
#include "Strings/Grid.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/QtText.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tallisk {

namespace {

constexpr double kLegendSize = 11.5;
constexpr double kLegendGlyph = 12;
constexpr double kLegendNumeral = 14;
constexpr double kSampleSpacing = 6;
constexpr QSize kLegendHatch{18, 10};

// The fade over the right edge of a scrolling table: the surface colour from clear to full. The
// pointer passes through it to the table.
class EdgeFade final : public QWidget {
public:
    explicit EdgeFade(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor surface = resolve(Palette::surface, *this);
        QLinearGradient gradient(0, 0, width(), 0);
        // Both ends are the surface colour and differ only in alpha; resolving it at each paint
        // keeps it matched to the current appearance.
        QColor clear = surface;
        clear.setAlphaF(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, surface);
        painter.fillRect(rect(), gradient);
    }
};

CellRun sample(const QString& text, Tone tone)
{
    return CellRun::label(text, Typeface::system(kLegendSize, QFont::DemiBold), tone);
}

CellRun legendLabel(std::string_view text)
{
    return CellRun::label(toQString(text), Typeface::system(kLegendSize), Palette::graphite);
}

CellView* legendItem(std::vector<CellRun> runs, QWidget* parent)
{
    return new CellView(DrawnCell{std::move(runs), kSampleSpacing, {}, false}, parent);
}

// Builds one entry per way a cell can look, each a sample followed by its meaning. The samples
// repeat the table's signs and tones by hand, so a change there needs one here. The flow layout
// wraps the entries, which makes the legend's height depend on its width.
QWidget* makeLegend(std::int64_t cap, QWidget* parent)
{
    auto* legend = new QWidget(parent);
    auto* flow = new FlowLayout(GridView::kLegendSpacing, GridView::kLegendLineSpacing, legend);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(legendItem(
        {sample(QStringLiteral("·"), Palette::hatch), legendLabel(Strings::Grid::notTrackedHere())},
        legend));
    // The sample carries the real cap: a cap of 100 reads ">100".
    flow->addWidget(
        legendItem({sample(QStringLiteral(">") + QString::number(cap), Palette::graphite),
                    legendLabel(Strings::Grid::notInFirst(cap))},
                   legend));
    flow->addWidget(legendItem(
        {sample(QStringLiteral("abc"), Palette::amberInk),
         CellRun::icon(Ph::arrowUUpRight, kLegendGlyph, PhWeight::bold, Palette::amberInk),
         legendLabel(Strings::Grid::storeCorrects())},
        legend));
    CellRun pale =
        CellRun::label(QStringLiteral("41"), Typeface::numeral(kLegendNumeral), Palette::ink);
    // Takes the opacity from the figures' own constant, so the sample is as pale as a stale cell.
    pale.opacity = StatusFigure::kStaleOpacity;
    flow->addWidget(legendItem({pale, legendLabel(Strings::Grid::paleProvisional())}, legend));

    // The hatching is a widget and not a run of a cell, so this entry gets a row of its own with
    // the same gap as the others.
    auto* hatched = new QWidget(legend);
    auto* row = new QHBoxLayout(hatched);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(kSampleSpacing));
    auto* block = new HatchBlock(hatched);
    block->setFixedSize(kLegendHatch);
    row->addWidget(block, 0, Qt::AlignVCenter);
    row->addWidget(legendItem({legendLabel(Strings::Grid::noMeasureHover())}, hatched), 0,
                   Qt::AlignVCenter);
    flow->addWidget(hatched);
    return legend;
}

} // namespace

GridView::GridView(GridModel grid, Store store, Day today, std::function<void(std::int64_t)> onOpen,
                   double rowHeight, double headerHeight, double inset, QWidget* parent)
    : QWidget(parent), m_countries(grid.columns.size()), m_inset(inset)
{
    // Counts tracked cells, not distinct phrases: rows with 5, 4 and 2 cells give 11. This has to
    // happen before the grid is moved into the table.
    std::int64_t phrases = 0;
    for (const auto& row : grid.rows)
        phrases += std::int64_t(row.cells.size());
    m_title = new PanelTitle(
        toQString(Strings::Grid::title()),
        toQString(Strings::Grid::detail(phrases, std::int64_t(grid.columns.size()))), this);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    useSlimHorizontalScrollBar(*m_scroll);
    // The scroll area leaves the table's size alone; arrange sets it.
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_table = new GridTable(std::move(grid), searchCap(store), today, std::move(onOpen),
                            {rowHeight, headerHeight, inset});
    // Setting the widget switches its background filling on, so switching it off has to come
    // afterwards.
    m_scroll->setWidget(m_table);
    // The scroll area paints its widget's background; the panel's surface shows through instead.
    m_table->setAutoFillBackground(false);
    m_fade = new EdgeFade(this);
    m_legend = makeLegend(searchCap(store), this);
    // Comes last, since it reaches into the title, table, scroll area, fade and legend.
    arrange();
}

// Fixes the keyword column first and divides the rest. At width 900 and inset 20 there are 860 to
// use; if the keyword column comes to 260, ten countries get 60 each. A share below kLeastColumn
// switches to scrolling at a fixed width, and one above kWidestColumn is cut to it, which leaves
// space free at the right. The count is tested before the division.
GridColumns GridView::columnsFor(double width, double inset, std::size_t count)
{
    const double available = width - 2 * inset;
    GridColumns columns;
    columns.concept_ = std::clamp(kConceptShare * available, kConceptMinimum, kConceptMaximum);
    const double share = count == 0 ? 0 : (available - columns.concept_) / double(count);
    if (count > 0 && share >= kLeastColumn) {
        columns.column = std::min(share, kWidestColumn);
        return columns;
    }
    columns.column = kScrollColumn;
    columns.scrolls = true;
    return columns;
}

// Asks whether the fade would show once this view does, so the answer holds before the window is
// on screen.
bool GridView::fades() const
{
    return m_fade->isVisibleTo(this);
}

double GridView::areaHeight() const
{
    return m_table->sizeHint().height() + kAreaExtra;
}

// Measures at the width arrange gives the title, kept at 1 or more in a very narrow view.
int GridView::titleHeight(int width) const
{
    return m_title->heightForWidth(std::max(1, width - 2 * int(m_inset)));
}

int GridView::legendHeight(int width) const
{
    return m_legend->layout()->heightForWidth(std::max(1, width - 2 * int(m_inset)));
}

// Adds up the parts as arrange stacks them, with the same rounding for each, so that the legend
// ends exactly one inset above the bottom edge.
int GridView::heightForWidth(int width) const
{
    return int(m_inset) + titleHeight(width) - int(kTitleOverlap) + int(std::ceil(areaHeight())) +
           int(kLegendGap) + legendHeight(width) + int(m_inset);
}

QSize GridView::sizeHint() const
{
    const int width = 900;
    return {width, heightForWidth(width)};
}

// Room for both insets and the narrowest keyword column; the height is taken at that same width,
// where the legend wraps into more lines.
QSize GridView::minimumSizeHint() const
{
    return {int(2 * m_inset + kConceptMinimum), heightForWidth(int(2 * m_inset + kConceptMinimum))};
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void GridView::arrange()
{
    const int width = std::max(this->width(), 1);
    const int inset = int(m_inset);
    const int title = titleHeight(width);
    m_title->setGeometry(inset, inset, std::max(1, width - 2 * inset), title);

    const GridColumns columns = columnsFor(width, m_inset, m_countries);
    // Must come before the table's width is read below, because that is worked out from these
    // columns.
    m_table->setColumns(columns);
    const int top = inset + title - int(kTitleOverlap);
    const int area = int(std::ceil(areaHeight()));
    m_scroll->setGeometry(0, top, width, area);
    m_scroll->setHorizontalScrollBarPolicy(columns.scrolls ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
    // A scrolling table gets its natural width; otherwise it fills the view, including any space
    // its columns leave free.
    const int tableWidth = columns.scrolls ? int(std::ceil(m_table->tableWidth())) : width;
    m_table->resize(tableWidth, m_table->sizeHint().height());
    m_fade->setVisible(columns.scrolls);
    m_fade->setGeometry(width - int(kFadeWidth), top, int(kFadeWidth), area);
    // The fade and the scroll area are siblings, so the fade is raised to lie over the table.
    m_fade->raise();

    const int legendTop = top + area + int(kLegendGap);
    m_legend->setGeometry(inset, legendTop, std::max(1, width - 2 * inset), legendHeight(width));
}

} // namespace tallisk
