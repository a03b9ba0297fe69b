/*
 * Builds the traffic page's read-only widgets with Qt: a daily chart, two kinds of table and a row
 * for one listing change. The chart's constructor copies the points into an area and a line
 * series, adds the axes and wraps the result in a chart view; colours are applied last and again
 * on palette changes, since chart items hold fixed colours. Both tables are stacks of separate row
 * widgets built by the helpers in the unnamed namespace, which share one column width and spacing
 * so that the rows line up without a common grid.
 */
#include "StoreHistoryScreen/TrafficViews.h"

#include "Instruments/Eyebrow.h"
#include "Strings/Language.h"
#include "Strings/StoreHistory.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QGraphicsLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QTimeZone>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

// Shared by heading and number cells. Each row has its own layout, so the columns line up because
// both use this width and kCellSpacing: two number columns take 2 * (176 + 16) = 384 points at the
// right and the first cell gets the rest.
constexpr int kNumberWidth = 176;
constexpr int kCellSpacing = 16;

// A table row with a hairline in the rule colour along its top edge.
class RuledRow final : public QWidget {
public:
    explicit RuledRow(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is resolved at each paint, so the hairline follows a palette change without
        // any handler. It lies inside the row's 7 points of top margin, clear of the cells.
        painter.fillRect(QRect(0, 0, width(), 1), resolve(Palette::rule, *this));
    }
};

// A row of cells: the first takes the remaining width, the others are number columns.
QHBoxLayout* cellsOf(QWidget* row, int above, int below)
{
    // Passing the row to the constructor installs the layout on it, so a row can go through here
    // once. The side margins stay zero because the columns of different rows must start and end at
    // the same x.
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, above, 0, below);
    cells->setSpacing(kCellSpacing);
    return cells;
}

// Right-aligned in a fixed width, so the units digits of stacked rows fall under each other. The
// month and term tables both format their counts through MonthTable::number.
ToneLabel* numberCell(std::int64_t value, QWidget* parent)
{
    auto* cell = new ToneLabel(MonthTable::number(value), Palette::ink, parent);
    cell->setFont(Typeface::numeral(17));
    cell->setFixedWidth(kNumberWidth);
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// The heading row: an eyebrow over the first column, then one over each number column.
QWidget* headingRow(std::string_view first, const std::vector<std::string_view>& columns,
                    QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* cells = cellsOf(row, 0, 8);
    cells->addWidget(makeEyebrow(first, row), 1, Qt::AlignLeft | Qt::AlignVCenter);
    for (const auto column : columns) {
        auto* heading = makeEyebrow(column, row);
        heading->setFixedWidth(kNumberWidth);
        heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A long heading ("premiers téléchargements") takes a second line rather than being cut.
        heading->setWordWrap(true);
        cells->addWidget(heading, 0, Qt::AlignVCenter);
    }
    return row;
}

// The values become cells from left to right with no check against the headings: the caller must
// pass as many values as the heading row has columns, in the same order.
QWidget* dataRow(const QString& first, const QFont& firstFont,
                 const std::vector<std::int64_t>& values, QWidget* parent)
{
    auto* row = new RuledRow(parent);
    auto* cells = cellsOf(row, 7, 7);
    auto* label = new ToneLabel(first, Palette::ink, row);
    label->setFont(firstFont);
    cells->addWidget(label, 1, Qt::AlignVCenter);
    for (const auto value : values)
        cells->addWidget(numberCell(value, row), 0, Qt::AlignVCenter);
    return row;
}

QVBoxLayout* tableColumn(QWidget* table)
{
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

// Noon leaves twelve hours on either side: shown in local time, the instant keeps its calendar
// date from UTC-12 up to just short of UTC+12. Midnight UTC would already fall on the previous day
// anywhere west of Greenwich.
QDateTime DailyChart::Point::date() const
{
    const QDate date(static_cast<int>(day.year), static_cast<int>(day.month),
                     static_cast<int>(day.day));
    return QDateTime(date, QTime(12, 0), QTimeZone::utc());
}

// The points must come oldest first, since the day axis runs from the first to the last. The body
// reads m_points because the parameter has been moved from. An empty list is allowed: no series is
// made, and the title and axes still show.
DailyChart::DailyChart(std::vector<Point> points, const QString& label, QWidget* parent)
    : QWidget(parent), m_points(std::move(points)), m_chart(new QChart)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* title = new ToneLabel(label, Palette::graphite, this);
    title->setFont(Typeface::system(11, QFont::Medium));
    column->addWidget(title, 0, Qt::AlignLeft);

    // The line is the area's upper edge: both are drawn from one series of points, straight
    // between them. A day without a total is no point: the line and the area run on to the next
    // day that has one.
    if (!m_points.empty()) {
        // Two series carry the same points: this one only bounds the area, while the other is
        // added to the chart itself and draws the stroke. Whatever changes the points of one must
        // change the other too.
        auto* edge = new QLineSeries(this);
        auto* line = new QLineSeries(this);
        for (const auto& point : m_points) {
            const QPointF at(static_cast<qreal>(point.date().toMSecsSinceEpoch()),
                             static_cast<qreal>(point.value));
            edge->append(at);
            line->append(at);
        }
        auto* area = new QAreaSeries(edge);
        area->setName(label);
        line->setName(label);
        // A single day has no segment: its point shows it.
        line->setPointsVisible(m_points.size() == 1);
        line->setMarkerSize(4);
        // The chart takes ownership of the series added to it; m_areas and m_lines keep plain
        // pointers for recolour and positionOf. The area goes in first so that the line is drawn
        // over the fill.
        m_chart->addSeries(area);
        m_chart->addSeries(line);
        m_areas.push_back(area);
        m_lines.push_back(line);
    }
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins(0, 0, 0, 0));
    m_chart->layout()->setContentsMargins(0, 0, 0, 0);
    m_chart->setAnimationOptions(QChart::NoAnimation);
    // The axis's dates in the interface language.
    m_chart->setLocale(QLocale(Strings::language() == UILanguage::fr ? QStringLiteral("fr_FR")
                                                                     : QStringLiteral("en_GB")));
    auto* days = new QDateTimeAxis;
    days->setFormat(QStringLiteral("d MMM"));
    days->setTitleText(toQString(Strings::StoreHistory::chartDay()));
    days->setTitleVisible(false);
    auto* values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%d"));
    m_chart->addAxis(days, Qt::AlignBottom);
    m_chart->addAxis(values, Qt::AlignLeft);
    // A series can be attached only to an axis the chart already holds, so this loop follows both
    // addSeries and addAxis. Without the attachment the series would not be scaled by these axes.
    for (QAbstractSeries* series : m_chart->series()) {
        series->attachAxis(days);
        series->attachAxis(values);
    }
    // A flat series leaves the framework no range to round; it then starts from zero.
    const auto [lowest, highest] =
        std::minmax_element(m_points.begin(), m_points.end(),
                            [](const Point& a, const Point& b) { return a.value < b.value; });
    // For an empty list both iterators are the end, so emptiness is tested before either is read.
    // A flat count of 5 gives the range 0 to 10, with the line at mid-height; a flat 0 gives 0 to
    // 1, as the lower bound of 1 keeps the range from collapsing. A single day counts as flat.
    if (m_points.empty() || lowest->value == highest->value) {
        values->setRange(0, std::max<double>(1, m_points.empty() ? 0 : 2.0 * highest->value));
    } else {
        values->setRange(static_cast<qreal>(lowest->value), static_cast<qreal>(highest->value));
        // Rounds the range that is already set outwards to even tick steps, so it has to come
        // after setRange.
        values->applyNiceNumbers();
    }
    if (!m_points.empty()) days->setRange(m_points.front().date(), m_points.back().date());

    // The view takes over the chart, which had no owner until here.
    m_view = new QChartView(m_chart, this);
    auto* view = m_view;
    view->setRenderHint(QPainter::Antialiasing);
    // The panel's surface shows through the view, in either appearance.
    view->setBackgroundBrush(Qt::NoBrush);
    view->viewport()->setAutoFillBackground(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setFixedHeight(kHeight);
    column->addWidget(view);
    // Comes last because it walks the series and axes made above; an axis added after it would
    // keep the framework's own colours until the next palette change.
    recolour();
}

// Maps the day and count through the axes of the first area, then from the chart to the viewport
// and on to this widget. The chart's coordinates serve as scene coordinates, which holds while the
// chart sits at the scene's origin. The result is rounded to whole pixels and depends on the
// current layout, so ask again after a resize. Without points it is (0, 0).
QPointF DailyChart::positionOf(const Point& point) const
{
    if (m_areas.empty()) return {};
    const QPointF inScene =
        m_chart->mapToPosition(QPointF(static_cast<qreal>(point.date().toMSecsSinceEpoch()),
                                       static_cast<qreal>(point.value)),
                               m_areas.front());
    const QPoint inView = m_view->mapFromScene(inScene);
    return QPointF(m_view->viewport()->mapTo(this, inView));
}

void DailyChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        recolour();
    QWidget::changeEvent(event);
}

// The colours are resolved against this widget and copied into pens and brushes, so they go stale
// when the palette changes; changeEvent calls this again for that reason.
void DailyChart::recolour()
{
    const QColor ink = resolve(Palette::ink, *this);
    QColor fill = ink;
    fill.setAlphaF(0.07f);
    QPen line(ink, 1.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // In units of the pen width: a corner may reach 10 * 1.3 = 13 points before it is cut off,
    // which keeps steep peaks pointed.
    line.setMiterLimit(10);
    for (auto* area : m_areas) {
        // The area has no outline of its own, otherwise its edge would double the line series.
        area->setPen(Qt::NoPen);
        area->setBrush(fill);
    }
    for (auto* series : m_lines) {
        series->setPen(line);
        series->setColor(ink);
    }
    const QColor graphite = resolve(Palette::graphite, *this);
    QColor grid = resolve(Palette::rule, *this);
    for (auto* axis : m_chart->axes()) {
        axis->setLabelsColor(graphite);
        axis->setLabelsFont(Typeface::system(10));
        axis->setLinePenColor(grid);
        axis->setGridLineColor(grid);
    }
}

MonthTable::MonthTable(const std::vector<std::string>& columns, const std::vector<Row>& rows,
                       QWidget* parent)
    : QWidget(parent)
{
    auto* column = tableColumn(this);
    // These views borrow the text of `columns`, which the caller keeps alive for the length of
    // this constructor.
    std::vector<std::string_view> headings(columns.begin(), columns.end());
    column->addWidget(headingRow(Strings::StoreHistory::month(), headings, this));
    // Walks backwards to put the newest month on top: rows for 2026-01 and 2026-02 come out with
    // 2026-02 first. Nothing is sorted here, so the order rests on the caller's.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        column->addWidget(dataRow(toQString(Strings::StoreHistory::monthName(row->month)),
                                  Typeface::system(13), row->values, this));
    }
}

QString MonthTable::number(std::int64_t value)
{
    return toQString(Strings::grouped(value));
}

TermTable::TermTable(const std::vector<PlaySearchTerm>& terms, QWidget* parent) : QWidget(parent)
{
    auto* column = tableColumn(this);
    column->addWidget(headingRow(
        Strings::StoreHistory::term(),
        {Strings::StoreHistory::visitors(), Strings::StoreHistory::acquisitions()}, this));
    // The two values follow the order of the headings above, visitors before acquisitions;
    // swapping one list means swapping the other.
    for (const auto& term : terms) {
        column->addWidget(dataRow(toQString(term.term), Typeface::system(13, QFont::Medium),
                                  {term.visitors, term.acquisitions}, this));
    }
}

ChangeRow::ChangeRow(const ArchivedChange& change, QWidget* parent) : QWidget(parent)
{
    auto* cells = new QHBoxLayout(this);
    cells->setContentsMargins(0, 9, 0, 9);
    cells->setSpacing(kCellSpacing);
    // A capture whose time yields no day shows its stored text instead, which may be longer than a
    // date; hence the word wrap in the fixed width.
    const auto day = change.day();
    auto* when =
        new ToneLabel(toQString(day ? Strings::StoreHistory::date(*day) : change.capturedAt),
                      Palette::graphite, this);
    when->setFont(Typeface::system(12.5, QFont::Medium));
    when->setFixedWidth(110);
    when->setWordWrap(true);
    cells->addWidget(when, 0, Qt::AlignTop);
    auto* field = new ToneLabel(toQString(Strings::fieldTitle(change.field)), Palette::ink, this);
    field->setFont(Typeface::system(12.5, QFont::DemiBold));
    field->setFixedWidth(140);
    field->setWordWrap(true);
    cells->addWidget(field, 0, Qt::AlignTop);

    // This layout has no widget until addLayout below, so the labels name the row as their parent
    // themselves.
    auto* values = new QVBoxLayout;
    values->setSpacing(3);
    // Without an old value the field was first seen in this capture, and the mark takes the struck
    // text's place. An old value that is present but empty still takes the first branch.
    if (change.old) {
        auto* old = new ToneLabel(toQString(*change.old), Palette::graphite, this);
        QFont struck = Typeface::system(13);
        struck.setStrikeOut(true);
        old->setFont(struck);
        old->setWordWrap(true);
        values->addWidget(old);
    } else {
        values->addWidget(makeEyebrow(Strings::StoreHistory::added(), this), 0, Qt::AlignLeft);
    }
    auto* now = new ToneLabel(toQString(change.value), Palette::ink, this);
    now->setFont(Typeface::system(13));
    now->setWordWrap(true);
    values->addWidget(now);
    cells->addLayout(values, 1);
}

} // namespace tallisk
