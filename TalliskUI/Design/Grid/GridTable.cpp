/*
 * Paints the whole keyword-by-country table in one widget and answers the pointer by arithmetic
 * instead of child widgets. The model is fixed at construction; the column widths arrive through
 * setColumns, and until then they are zero and no country column can be hit. Painting, hit-testing
 * and tooltips rest on the same sizes, so a change to one formula needs the same change in the
 * others. The two animations only write a number (seconds of fill-in, progress of the hover wash)
 * and ask for a repaint; painting turns those numbers into opacity and offset.
 */
#include "Grid/GridTable.h"

#include "Instruments/InstrumentText.h"
#include "Instruments/StatusFigure.h"
#include "Motion/Motion.h"
#include "Strings/Grid.h"
#include "Strings/Quoted.h"
#include "Strings/Status.h"
#include "Strings/TextHelpers.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

constexpr double kConceptSize = 13.5;
constexpr double kOthersSize = 11.5;
constexpr double kUntrackedSize = 13;
constexpr double kUnderLabelGap = 2;
constexpr double kLabelTrailing = 12;
constexpr double kFigureMargin = 4;
constexpr double kWashRadius = 8;
constexpr int kOthersShown = 4;
constexpr int kLinesAlone = 3;
// These strings hold UTF-8 bytes: decode them with fromUtf8, or append them to a std::string that
// is converted as a whole.
constexpr const char* kUntracked = "·";
constexpr const char* kJoin = " · ";
constexpr const char* kMore = " …";
constexpr const char* kDash = " — ";

// The lines `text` takes within `width`, at most `maxLines`, the last cut with an ellipsis when
// the text goes on.
QStringList wrapped(const QString& text, const QFont& font, double width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // A line has no length until its width is set, so this comes before the text is cut out.
        line.setLineWidth(width);
        // The last line allowed takes the whole rest of the text, which elidedText leaves alone if
        // it fits. With maxLines 1 that is the full text on the first pass.
        if (int(lines.size()) == maxLines - 1) {
            lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight,
                                                    width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QString joined(const std::vector<std::string>& parts)
{
    QStringList out;
    for (const auto& part : parts)
        out << toQString(part);
    return out.join(QString::fromUtf8(kJoin));
}

} // namespace

GridTable::GridTable(GridModel grid, std::int64_t cap, Day today,
                     std::function<void(std::int64_t)> onOpen, Sizes sizes, QWidget* parent)
    : QWidget(parent), m_grid(std::move(grid)), m_cap(cap), m_today(today),
      m_onOpen(std::move(onOpen)), m_sizes(sizes)
{
    // Without tracking, move events arrive only while a button is held, and neither the wash nor
    // the cursor would follow the pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

// Equal widths return early, so repeated layout passes cost no repaint. New widths change the size
// hint, hence updateGeometry.
void GridTable::setColumns(GridColumns columns)
{
    if (columns == m_columns) return;
    m_columns = columns;
    updateGeometry();
    update();
}

// With an inset of 20, a keyword column of 200 and five countries of 60 this is 40 + 200 + 300 =
// 540.
double GridTable::tableWidth() const
{
    return 2 * m_sizes.inset + m_columns.concept_ +
           double(m_grid.columns.size()) * m_columns.column;
}

QSize GridTable::sizeHint() const
{
    return QSize(
        int(std::ceil(tableWidth())),
        int(std::ceil(m_sizes.headerHeight + double(m_grid.rows.size()) * m_sizes.rowHeight)));
}

// Does no range check. With the default sizes row 2 starts at 32 + 2 * 52 = 136.
QRectF GridTable::cellRect(std::size_t row, std::size_t column) const
{
    return QRectF(m_sizes.inset + m_columns.concept_ + double(column) * m_columns.column,
                  m_sizes.headerHeight + double(row) * m_sizes.rowHeight, m_columns.column,
                  m_sizes.rowHeight);
}

// A cell without a status is never stale, whatever its day.
bool GridTable::stale(const GridCell& cell, Day today)
{
    return cell.status && (cell.day != today || cell.samplesSoFar.has_value());
}

std::vector<std::string> GridTable::otherPhrases(const GridRow& row)
{
    // The set both sorts and removes repeats, so a phrase used in three countries is listed once.
    std::set<std::string> others;
    for (const auto& [country, cell] : row.cells)
        if (cell.phrase != row.concept_) others.insert(cell.phrase);
    return {others.begin(), others.end()};
}

// Finds the row first, then the label or the country. With the default sizes y = 140 lies 108
// below the header, and 108 / 52 is cut down to row 2. A point past the last row or column gives
// none.
std::optional<GridTable::Hit> GridTable::hitAt(const QPointF& point) const
{
    const double y = point.y() - m_sizes.headerHeight;
    const double x = point.x() - m_sizes.inset;
    // Negative offsets are turned away before the casts below, since converting a negative double
    // to an unsigned type is undefined.
    if (y < 0 || x < 0) return std::nullopt;
    const auto row = std::size_t(y / m_sizes.rowHeight);
    if (row >= m_grid.rows.size()) return std::nullopt;
    if (x < m_columns.concept_) return Hit{row, std::nullopt};
    if (m_columns.column <= 0) return std::nullopt;
    const auto column = std::size_t((x - m_columns.concept_) / m_columns.column);
    if (column >= m_grid.columns.size()) return std::nullopt;
    return Hit{row, column};
}

// Answers for the country codes only; the title over the keyword column gives none.
std::optional<std::size_t> GridTable::headerAt(const QPointF& point) const
{
    if (point.y() < 0 || point.y() >= m_sizes.headerHeight || m_columns.column <= 0)
        return std::nullopt;
    const double x = point.x() - m_sizes.inset - m_columns.concept_;
    if (x < 0) return std::nullopt;
    const auto column = std::size_t(x / m_columns.column);
    if (column >= m_grid.columns.size()) return std::nullopt;
    return column;
}

// Null means the keyword label or a country where the keyword is not tracked. The hit must come
// from hitAt, as its row and column index the grid unchecked. The pointer refers into m_grid.
const GridCell* GridTable::cellAt(const Hit& hit) const
{
    if (!hit.column) return nullptr;
    const auto& cells = m_grid.rows[hit.row].cells;
    const auto found = cells.find(m_grid.columns[*hit.column]);
    return found == cells.end() ? nullptr : &found->second;
}

QString GridTable::cellHelp(const GridCell& cell) const
{
    std::string help =
        Strings::quoted(cell.phrase) + kDash + Strings::Status::explanation(cell.status, m_cap);
    if (cell.samplesSoFar) help += Strings::Grid::provisional(*cell.samplesSoFar);
    return toQString(help);
}

// Lists every other phrase, including those that paintLabel leaves out after the fourth.
QString GridTable::labelHelp(const GridRow& row) const
{
    std::vector<std::string> parts{row.concept_};
    const auto others = otherPhrases(row);
    parts.insert(parts.end(), others.begin(), others.end());
    return joined(parts);
}

// The header is tried first, because hitAt gives none above the rows. Within the rows a country
// without a cell still gets a text of its own.
std::optional<QString> GridTable::toolTipAt(const QPointF& point) const
{
    if (const auto column = headerAt(point))
        return toQString(Strings::countryName(m_grid.columns[*column]));
    const auto hit = hitAt(point);
    if (!hit) return std::nullopt;
    if (!hit->column) return labelHelp(m_grid.rows[hit->row]);
    if (const GridCell* cell = cellAt(*hit)) return cellHelp(*cell);
    return toQString(Strings::Grid::notTrackedInCountry());
}

// The text depends on the point, so the event is answered here. Where a point has no tooltip, one
// still on screen is hidden.
bool GridTable::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (const auto tip = toolTipAt(help->pos()))
        QToolTip::showText(help->globalPos(), plainToolTip(*tip), this);
    else
        QToolTip::hideText();
    return true;
}

void GridTable::mouseMoveEvent(QMouseEvent* event)
{
    const auto hit = hitAt(event->position());
    hover(hit ? std::optional(m_grid.rows[hit->row].conceptID) : std::nullopt);
    // The hand appears over tracked cells only; labels and untracked countries keep the arrow.
    setCursor(hit && cellAt(*hit) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

// No move event follows once the pointer is outside, so the wash is cleared here.
void GridTable::leaveEvent(QEvent* event)
{
    hover(std::nullopt);
    QWidget::leaveEvent(event);
}

// The cell under the pointer at release counts, wherever the press began. The callback must leave
// the table alive, as the base handler runs after it.
void GridTable::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const auto hit = hitAt(event->position()))
            if (const GridCell* cell = cellAt(*hit); cell && m_onOpen) m_onOpen(cell->phraseID);
    }
    QWidget::mouseReleaseEvent(event);
}

// Starts the cross-fade between two rows, told apart by concept ID. Both read m_wash: at 0.25 the
// new row has a quarter of its full wash and the old one three quarters. Only one leaving row is
// remembered, so on a quick move across three rows the first drops out at once.
void GridTable::hover(std::optional<std::int64_t> row)
{
    if (row == m_hovered) return;
    m_leaving = m_hovered;
    m_hovered = row;
    // An earlier animation left running would go on writing m_wash alongside the new one.
    if (m_washing) m_washing->stop();
    if (Motion::reduceMotion()) {
        m_wash = 1;
        update();
        return;
    }
    QPointer<GridTable> self(this);
    m_washing = Motion::animate(*this, 0, Motion::kHoverWashMilliseconds, [self](double progress) {
        if (!self) return;
        self->m_wash = progress;
        self->update();
    });
}

// Every show event starts the fill-in anew, so a table that is hidden and shown again plays it
// again.
void GridTable::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    replayFill();
}

// The moment the last cell, bottom right, is fully in. Five columns and ten rows take 0.45 + 4 *
// 0.028 + 9 * 0.016 + 0.36 = 1.066 s. Raising the counts to at least 1 keeps the unsigned
// subtraction from wrapping in an empty grid.
double GridTable::fillSeconds() const
{
    const double columns = double(std::max<std::size_t>(m_grid.columns.size(), 1) - 1);
    const double rows = double(std::max<std::size_t>(m_grid.rows.size(), 1) - 1);
    return kFillDelay + kFillPerColumn * columns + kFillPerRow * rows + kFillSeconds;
}

void GridTable::replayFill()
{
    if (m_fill) m_fill->stop();
    m_fill = nullptr;
    const double total = fillSeconds();
    if (Motion::reduceMotion() || Motion::revealsAtOnce(*this)) {
        // With the clock at its end fillOf gives 1 for each cell, so the table stands complete at
        // the next paint.
        m_filled = total;
        update();
        return;
    }
    m_filled.reset();
    update();
    QPointer<GridTable> self(this);
    QTimer::singleShot(0, this, [self, total] {
        if (!self) return;
        // The curve is linear because m_filled has to be elapsed time; the easing is applied to
        // each cell in fillOf, and easing here too would distort the delays.
        self->m_fill = Motion::animate(
            *self, 0, int(total * 1000),
            [self, total](double progress) {
                if (!self) return;
                self->m_filled = progress * total;
                self->update();
            },
            QEasingCurve(QEasingCurve::Linear));
    });
}

// Each cell runs its own short fade after a delay that grows with its column and row. Column 2 of
// row 3 starts at 0.45 + 0.056 + 0.048 = 0.554 s, so at 0.734 s it is half way before easing. The
// clamp holds it at 0 before its start and at 1 after its end.
double GridTable::fillOf(std::size_t row, std::size_t column) const
{
    if (!m_filled) return 0;
    const double start = kFillDelay + kFillPerColumn * double(column) + kFillPerRow * double(row);
    const double local = std::clamp((*m_filled - start) / kFillSeconds, 0.0, 1.0);
    return Motion::easing().valueForProgress(local);
}

void GridTable::paintLabel(QPainter& painter, const GridRow& row, const QRectF& frame) const
{
    const auto others = otherPhrases(row);
    const double width = std::max(1.0, frame.width() - kLabelTrailing);
    const QFont conceptFont = Typeface::system(kConceptSize, QFont::Medium);
    const QFont othersFont = Typeface::system(kOthersSize);
    const QFontMetricsF conceptMetrics(conceptFont);
    // A keyword that stands alone may take three lines; with other phrases beneath it, it gets
    // one.
    const QStringList lines =
        wrapped(toQString(row.concept_), conceptFont, width, others.empty() ? kLinesAlone : 1);
    QString under;
    if (!others.empty()) {
        std::vector<std::string> shown(
            others.begin(),
            others.begin() + std::min<std::ptrdiff_t>(kOthersShown, std::ssize(others)));
        under = joined(shown);
        // The mark tells that phrases were left out by count. It is added before the width is
        // measured, so a narrow column may cut it away with the rest.
        if (std::ssize(others) > kOthersShown) under += QString::fromUtf8(kMore);
        under = QFontMetricsF(othersFont).elidedText(under, Qt::ElideRight, width);
    }
    const double conceptHeight = double(lines.size()) * conceptMetrics.lineSpacing();
    const double underHeight =
        under.isEmpty() ? 0 : kUnderLabelGap + QFontMetricsF(othersFont).height();
    // Keyword and phrases are centred as one block: in a row of 52, heights of 16 and 16 leave 10
    // above.
    double y = frame.top() + (frame.height() - conceptHeight - underHeight) / 2;
    const Appearance appearance = appearanceOf(*this);
    painter.setFont(conceptFont);
    painter.setPen(Palette::ink.resolve(appearance));
    for (const QString& line : lines) {
        painter.drawText(QRectF(frame.left(), y, width, conceptMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += conceptMetrics.lineSpacing();
    }
    if (under.isEmpty()) return;
    painter.setFont(othersFont);
    painter.setPen(Palette::graphite.resolve(appearance));
    painter.drawText(QRectF(frame.left(), y + kUnderLabelGap, width, underHeight - kUnderLabelGap),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, under);
}

// Paints from back to front: in each row first the wash, then the rule and the label, then the
// figures. Only the figures take part in the fill-in; header, rules and labels stand there from
// the first paint.
void GridTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Appearance appearance = appearanceOf(*this);
    const double rowWidth = tableWidth() - 2 * m_sizes.inset;

    // Header: the keyword column's title and each country's code, as eyebrows.
    const QFont eyebrow = trackedEngraved(10, 1);
    painter.setFont(eyebrow);
    painter.setPen(Palette::graphite.resolve(appearance));
    painter.drawText(QRectF(m_sizes.inset, 0, m_columns.concept_, m_sizes.headerHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     upperInLanguage(Strings::Grid::keyword()));
    for (std::size_t c = 0; c < m_grid.columns.size(); ++c) {
        // Row 0 serves only to get the column's left edge and width; the height is the header's.
        const QRectF cell = cellRect(0, c);
        painter.drawText(QRectF(cell.left(), 0, cell.width(), m_sizes.headerHeight),
                         Qt::AlignCenter | Qt::TextSingleLine,
                         toQString(m_grid.columns[c]).toUpper());
    }

    const QColor rule = [&] {
        QColor colour = Palette::rule.resolve(appearance);
        colour.setAlphaF(float(kRuleOpacity));
        return colour;
    }();
    const QFont untracked = Typeface::system(kUntrackedSize);
    for (std::size_t r = 0; r < m_grid.rows.size(); ++r) {
        const GridRow& row = m_grid.rows[r];
        const double top = m_sizes.headerHeight + double(r) * m_sizes.rowHeight;
        double wash = 0;
        // With nothing hovered or leaving, the empty optional equals no ID and the wash stays 0.
        if (m_hovered == row.conceptID)
            wash = kWashOpacity * m_wash;
        else if (m_leaving == row.conceptID)
            wash = kWashOpacity * (1 - m_wash);
        if (wash > 0) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(m_sizes.inset - kWashBleed, top, rowWidth + 2 * kWashBleed,
                                        m_sizes.rowHeight),
                                 kWashRadius, kWashRadius);
            painter.save();
            painter.setOpacity(wash);
            painter.fillPath(shape, Palette::signalWash.resolve(appearance));
            painter.restore();
        }
        painter.fillRect(QRectF(m_sizes.inset, top + m_sizes.rowHeight - 1, rowWidth, 1), rule);
        paintLabel(painter, row, QRectF(m_sizes.inset, top, m_columns.concept_, m_sizes.rowHeight));

        for (std::size_t c = 0; c < m_grid.columns.size(); ++c) {
            const double fill = fillOf(r, c);
            // A cell that has not started yet is skipped, and while m_filled is empty that is
            // every cell.
            if (fill <= 0) continue;
            painter.save();
            painter.setOpacity(fill);
            // Larger y is lower, so a cell starts 6 below its place and rises into it; at a fill
            // of 0.5 it is 3 below. The save and restore around it keep offset and opacity from
            // reaching the next cell.
            painter.translate(0, kFillDrop * (1 - fill));
            const QRectF frame = cellRect(r, c);
            const auto found = row.cells.find(m_grid.columns[c]);
            if (found == row.cells.end()) {
                painter.setFont(untracked);
                painter.setPen(Palette::hatch.resolve(appearance));
                painter.drawText(frame, Qt::AlignCenter, QString::fromUtf8(kUntracked));
            } else {
                const GridCell& cell = found->second;
                // Leaves 2 free on each side of the figure, and never a negative width in a very
                // narrow column.
                const double inner = std::max(0.0, frame.width() - kFigureMargin);
                StatusFigure::of(cell.status, kFigureSize, stale(cell, m_today))
                    .paint(
                        painter,
                        QRectF(frame.center().x() - inner / 2, frame.top(), inner, frame.height()),
                        appearance, kFigureShrink);
            }
            painter.restore();
        }
    }
}

} // namespace tallisk
