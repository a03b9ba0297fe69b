/*
 * Lays out a row of text, glyph and meter runs and paints it. Sizing, painting and reading back
 * the shown text each run the same arrangement for a given width, so they agree on widths, line
 * breaks and cuts. The arrangement settles the runs that do not wrap, fits wrapping texts into the
 * room left, then shortens single lines if the row is still too wide. Text advances come from one
 * static table shared by all cells. The widget at the end holds one cell and passes size requests
 * and painting on to it.
 */
#include "KeywordCells/DrawnCell.h"

#include "Theme/QtText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallisk {

namespace {

// Where each run goes once the cell is given a width.
struct Arranged {
    std::vector<double> widths;
    std::vector<QStringList> lines; // per run; empty for glyphs and meters
    QSizeF size;
};

// The advance of a text in a font, measured once: a table repeats the same flags, figures and
// words on every row, and measuring a colour-emoji flag loads its glyph's picture each time.
// Cells are measured on the window's thread only; the table is emptied when it grows large.
double advance(const QFont& font, const QString& text)
{
    static QHash<QString, double> measured;
    constexpr qsizetype kMostKept = 20000;
    // The separator keeps the font's key and the text apart, so two different pairs do not run
    // together into one key.
    QString key = font.key();
    key += QChar(0x1F);
    key += text;
    if (const auto found = measured.constFind(key); found != measured.constEnd()) return *found;
    if (measured.size() >= kMostKept) measured.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    measured.insert(key, width);
    return width;
}

// The text cut to the width with "…" at its end, the ellipsis set against the last letter kept
// rather than after a space ("Not estimated…", not "Not estimated …").
QString elided(const QFont& font, const QString& text, double width)
{
    QString cut = QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
    const QChar ellipsis(0x2026);
    // A text that fits comes back unchanged, even if it ends in an ellipsis of its own. Otherwise
    // the spaces before the added ellipsis go, which can only make the result narrower.
    if (cut == text || !cut.endsWith(ellipsis)) return cut;
    cut.chop(1);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + ellipsis;
}

// Decides which way a text is fitted: wrapping texts are broken into the room left, the others are
// laid out whole and cut only on overflow. A text with maxLines of 1 is never broken.
bool wraps(const CellRun& run)
{
    return run.kind == CellRun::Kind::text && run.maxLines > 1;
}

double naturalWidth(const CellRun& run)
{
    switch (run.kind) {
    case CellRun::Kind::text:
        return std::max(run.minWidth, advance(run.font, run.text));
    case CellRun::Kind::glyph:
        return std::max(run.minWidth, run.glyphSize);
    case CellRun::Kind::meter:
        return std::max(run.minWidth, Meter::kWidth);
    }
    return 0;
}

double lineHeight(const CellRun& run)
{
    return QFontMetricsF(run.font).height();
}

// The line count matters only for text; glyphs and meters have no lines and use their own height.
// A text counts as at least one line high.
double runHeight(const CellRun& run, qsizetype lines)
{
    switch (run.kind) {
    case CellRun::Kind::text:
        return lineHeight(run) * static_cast<double>(std::max<qsizetype>(lines, 1));
    case CellRun::Kind::glyph:
        return run.glyphSize;
    case CellRun::Kind::meter:
        return Meter::kHeight;
    }
    return 0;
}

// The text broken at word boundaries (or anywhere, for a word longer than the width) into at
// most `maxLines` lines, the last cut with an ellipsis when text remains.
QStringList wrappedAnywhere(const QString& text, const QFont& font, double width, int maxLines)
{
    // This also answers an unlimited width, so the layout below is only ever given a finite one.
    if (advance(font, text) <= width) return {text};
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The room can be zero when the other runs fill the cell, so the layout gets a width of at
        // least 1.
        line.setLineWidth(std::max(width, 1.0));
        const QString rest = text.mid(line.textStart());
        // The last allowed line is given all the remaining text, not just the part the layout
        // placed on it. Only then can the cut tell that text is left over and add the ellipsis.
        if (lines.size() + 1 == maxLines) {
            lines.append(elided(font, rest, width));
        } else {
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    return lines;
}

Arranged arrange(const DrawnCell& cell, double width)
{
    Arranged arranged;
    const std::size_t count = cell.runs.size();
    arranged.widths.resize(count);
    arranged.lines.resize(count);
    // This starts as the gaps between runs and grows with each settled width. For a glyph 13 wide
    // beside a wrapping text with spacing 4 it reaches 17, so a cell 100 wide leaves the text 83.
    double fixed = cell.spacing * static_cast<double>(count > 0 ? count - 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (!wraps(cell.runs[i])) {
            arranged.widths[i] = naturalWidth(cell.runs[i]);
            fixed += arranged.widths[i];
            if (cell.runs[i].kind == CellRun::Kind::text)
                arranged.lines[i] = QStringList{cell.runs[i].text};
        }
    }
    // A wrapping text fits itself to what the other runs leave.
    for (std::size_t i = 0; i < count; ++i) {
        const CellRun& run = cell.runs[i];
        if (!wraps(run)) continue;
        // An unlimited width gives unlimited room, and a width already used up gives none rather
        // than a negative amount.
        const double room = std::isfinite(width) ? std::max(width - fixed, 0.0)
                                                 : std::numeric_limits<double>::infinity();
        arranged.lines[i] = wrappedAnywhere(run.text, run.font, room, run.maxLines);
        double widest = run.minWidth;
        for (const QString& line : arranged.lines[i])
            widest = std::max(widest, advance(run.font, line));
        // A minimum width or a single wide character can exceed the room, hence the cap. Adding
        // the result to the total means a second wrapping text gets only what the first one left.
        arranged.widths[i] = std::min(widest, room);
        fixed += arranged.widths[i];
    }
    // Single lines that still pass the width are cut, the last text first.
    double overflow = std::isfinite(width) ? fixed - width : 0;
    // The index is tested before it is lowered, so the unsigned counter stops cleanly after run 0.
    // Glyphs, meters and wrapped texts keep their widths. With 30 too much and a last text 20
    // wide, that text shrinks to 0 and the single line before it gives up the other 10.
    for (std::size_t i = count; i-- > 0 && overflow > 0;) {
        const CellRun& run = cell.runs[i];
        if (run.kind != CellRun::Kind::text || wraps(run)) continue;
        const double cut = std::min(overflow, arranged.widths[i]);
        arranged.widths[i] -= cut;
        overflow -= cut;
        arranged.lines[i] = QStringList{elided(run.font, run.text, arranged.widths[i])};
    }
    double height = 0;
    for (std::size_t i = 0; i < count; ++i)
        height = std::max(height, runHeight(cell.runs[i], arranged.lines[i].size()));
    arranged.size = QSizeF(std::max(fixed - std::max(overflow, 0.0), 0.0), height);
    // The total is not lowered as texts are cut, so this cap brings an overflowing row back to the
    // given width: runs adding up to 120 in a cell of 100 report 100.
    if (std::isfinite(width)) arranged.size.setWidth(std::min(arranged.size.width(), width));
    return arranged;
}

// The run's opacity replaces whatever alpha the tone resolves to; the two are not multiplied.
QColor toned(const CellRun& run, Appearance appearance)
{
    QColor colour = run.tone.resolve(appearance);
    colour.setAlphaF(static_cast<float>(run.opacity));
    return colour;
}

// Only the fill takes the run's tone and opacity. The track keeps the rule colour at its fixed
// opacity.
void paintMeter(QPainter& painter, const QRectF& frame, const CellRun& run, Appearance appearance)
{
    const double radius = frame.height() / 2;
    QPainterPath track;
    track.addRoundedRect(frame, radius, radius);
    QColor rule = Palette::rule.resolve(appearance);
    rule.setAlphaF(static_cast<float>(Meter::kTrackOpacity));
    painter.fillPath(track, rule);
    QPainterPath fill;
    fill.addRoundedRect(
        QRectF(frame.topLeft(),
               QSizeF(Meter::fillWidth(run.meterValue, frame.width()), frame.height())),
        radius, radius);
    painter.fillPath(fill, toned(run, appearance));
}

} // namespace

// The three factories set only the fields their kind reads and leave the rest at the defaults,
// including the text kind here. Callers adjust maxLines or minWidth on the result before adding it
// to a cell.
CellRun CellRun::label(QString text, QFont font, Tone tone)
{
    CellRun run;
    run.text = std::move(text);
    run.font = std::move(font);
    run.tone = tone;
    return run;
}

CellRun CellRun::icon(Ph glyph, double size, PhWeight weight, Tone tone)
{
    CellRun run;
    run.kind = Kind::glyph;
    run.glyph = glyph;
    run.glyphSize = size;
    run.weight = weight;
    run.tone = tone;
    return run;
}

CellRun CellRun::meter(double value, Tone tint)
{
    CellRun run;
    run.kind = Kind::meter;
    run.meterValue = value;
    run.tone = tint;
    return run;
}

QSizeF DrawnCell::size(double width) const
{
    return arrange(*this, width).size;
}

QSizeF DrawnCell::size() const
{
    return size(std::numeric_limits<double>::infinity());
}

void DrawnCell::paint(QPainter& painter, const QRectF& frame, Appearance appearance) const
{
    const Arranged arranged = arrange(*this, frame.width());
    // This is the top of the tallest run when the row is centred in the frame.
    const double top = frame.center().y() - arranged.size.height() / 2;
    // The first line of the first wrapping text, for glyphs that stand on it.
    std::optional<double> firstLine;
    if (glyphsOnFirstLine) {
        for (const CellRun& run : runs) {
            if (wraps(run)) {
                firstLine = lineHeight(run);
                break;
            }
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    double x = frame.left();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CellRun& run = runs[i];
        const double width = arranged.widths[i];
        const double height = runHeight(run, arranged.lines[i].size());
        double y = frame.center().y() - height / 2;
        if (firstLine && run.kind != CellRun::Kind::meter) {
            y = run.kind == CellRun::Kind::glyph ? top + (*firstLine - height) / 2 : top;
        }
        switch (run.kind) {
        case CellRun::Kind::text: {
            painter.setFont(run.font);
            painter.setPen(toned(run, appearance));
            // Text is drawn from its baseline, hence the ascent added below. Lines are one font
            // height apart, the same figure runHeight counts, so they fill the height that was
            // reserved.
            const QFontMetricsF metrics(run.font);
            for (qsizetype line = 0; line < arranged.lines[i].size(); ++line) {
                const double baseline =
                    y + metrics.height() * static_cast<double>(line) + metrics.ascent();
                painter.drawText(QPointF(x, baseline), arranged.lines[i][line]);
            }
            break;
        }
        case CellRun::Kind::glyph:
            painter.setPen(toned(run, appearance));
            Glyphs::draw(painter, run.glyph, QPointF(x, y), run.glyphSize, run.weight);
            break;
        case CellRun::Kind::meter:
            paintMeter(painter, QRectF(x, y, Meter::kWidth, Meter::kHeight), run, appearance);
            break;
        }
        // The step uses the arranged width, not the drawn one, so a minimum width leaves blank
        // space to the right of a short text.
        x += width + spacing;
    }
    painter.restore();
}

// Nothing is put between the texts, so any space between two runs has to be part of a run's own
// text.
QString DrawnCell::text() const
{
    QStringList texts;
    for (const CellRun& run : runs) {
        if (run.kind == CellRun::Kind::text) texts.append(run.text);
    }
    return texts.join(QString());
}

// Lines of one wrapped text are joined with a space, while separate runs are joined directly as in
// text().
QString DrawnCell::shownText(double width) const
{
    const Arranged arranged = arrange(*this, width);
    QStringList texts;
    for (const QStringList& lines : arranged.lines)
        texts.append(lines.join(u' '));
    return texts.join(QString());
}

namespace Meter {

double fillWidth(double value, double width)
{
    // The finite check comes first because clamping lets a NaN through. At the default width of
    // 56, a value of 0.5 gives 28, while 0.02 gives 1.12 and is raised to 3.
    const double share = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0;
    return std::max(width * share, kLeastFill);
}

} // namespace Meter

CellView::CellView(DrawnCell cell, QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Layouts ask for heightForWidth only when the policy says so; without this a wrapping text
    // would not get its second line's height in a narrow column.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCell(std::move(cell));
}

void CellView::setCell(DrawnCell cell)
{
    // The cell is stored first because everything after reads m_cell; the argument has been moved
    // from.
    m_cell = std::move(cell);
    setToolTip(m_cell.help.isEmpty() ? QString() : plainToolTip(m_cell.help));
    // A cell of only glyphs or meters has no text, so its help serves as the accessible name.
    setAccessibleName(m_cell.text().isEmpty() ? m_cell.help : m_cell.text());
    updateGeometry();
    update();
}

QSize CellView::sizeHint() const
{
    const QSizeF size = m_cell.size();
    // Sizes are rounded up, since a widget even a fraction too narrow would cut the text.
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

QSize CellView::minimumSizeHint() const
{
    // The cell may be squeezed to no width at all, but keeps the height its runs need there, with
    // a wrapping text broken onto as many lines as it may use.
    return {0, static_cast<int>(std::ceil(m_cell.size(0).height()))};
}

int CellView::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(m_cell.size(width).height()));
}

void CellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_cell.paint(painter, QRectF(rect()), appearanceOf(*this));
}

} // namespace tallisk
