/*
 * Joins its runs into one text, wraps it with QTextLayout and draws it in a palette tone.
 * Measuring and painting both go through lay(), so the height reported for a width matches the
 * lines drawn at it. measured() keeps the figures of a few recent widths; a change that can alter
 * line breaks or heights has to call forget() and updateGeometry(), while tone and opacity need
 * just a repaint.
 */
#include "Theme/WrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallisk {

WrappedText::WrappedText(const QString& text, const QFont& font, Tone tone, double lineSpacing,
                         QWidget* parent)
    : WrappedText(std::vector<Run>{Run{text, false}}, font, tone, lineSpacing, parent)
{
}

WrappedText::WrappedText(std::vector<Run> runs, const QFont& font, Tone tone, double lineSpacing,
                         QWidget* parent)
    : QWidget(parent), m_runs(std::move(runs)), m_tone(tone), m_lineSpacing(lineSpacing)
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

WrappedText::~WrappedText() = default;

QString WrappedText::text() const
{
    QString joined;
    for (const Run& run : m_runs)
        joined += run.text;
    return joined;
}

void WrappedText::setTone(Tone tone)
{
    m_tone = tone;
    update();
}

void WrappedText::setOpacity(double opacity)
{
    m_opacity = opacity;
    update();
}

void WrappedText::setStrongStyle(Tone tone, QFont::Weight weight)
{
    m_strongTone = tone;
    m_strongWeight = weight;
    // The weight changes how wide strong runs are, so kept measurements no longer hold.
    forget();
    updateGeometry();
    update();
}

void WrappedText::prepare(QTextLayout& layout) const
{
    layout.setText(text());
    layout.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<QTextLayout::FormatRange> formats;
    // Format ranges count in the joined text: after a plain run of 4 units, a strong run of 3 gets
    // start 4 and length 3.
    int start = 0;
    for (const Run& run : m_runs) {
        if ((run.strong || run.tone || run.struck) && !run.text.isEmpty()) {
            QTextCharFormat format;
            if (run.strong) {
                format.setFontWeight(m_strongWeight);
                if (m_strongTone) format.setForeground(resolve(*m_strongTone, *this));
            }
            // Set after the strong tone, so a run's own tone wins over it.
            if (run.tone) format.setForeground(resolve(*run.tone, *this));
            if (run.struck) format.setFontStrikeOut(true);
            formats.append({start, int(run.text.size()), format});
        }
        start += int(run.text.size());
    }
    layout.setFormats(formats);
}

// Returns the height of the laid lines and leaves them in the layout for the caller to read or
// draw.
double WrappedText::lay(QTextLayout& layout, double width) const
{
    prepare(layout);
    double y = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends, and so where the next createLine() starts.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + m_lineSpacing;
        ++lines;
    }
    layout.endLayout();
    // The loop adds spacing after the last line too, which is taken off here: three lines of 20
    // with spacing 4 give 72 - 4 = 68. With no lines, the height is that of one line of the font.
    return lines == 0 ? QFontMetricsF(font()).height() : y - m_lineSpacing;
}

// The reference points into m_measured, so it holds just until the next call that adds a width or
// until forget(). Callers read one field at once and let it go.
const WrappedText::Measured& WrappedText::measured(double width) const
{
    for (const Measured& kept : m_measured) {
        if (kept.width == width) return kept;
    }
    QTextLayout layout;
    // Braces evaluate from left to right, so lay() has filled the layout before its lines are
    // counted.
    Measured made{width, lay(layout, width), layout.lineCount(), QFontMetricsF(font()).ascent(), 0};
    // The first line's own ascent: a strong run or a fallback face (a flag) may stand taller.
    if (made.lines > 0) made.firstAscent = layout.lineAt(0).ascent();
    for (int i = 0; i < layout.lineCount(); ++i)
        made.widest = std::max(made.widest, layout.lineAt(i).naturalTextWidth());
    constexpr std::size_t kKept = 4;
    // A full store drops its oldest entry, whether or not that was used lately.
    if (m_measured.size() == kKept) m_measured.erase(m_measured.begin());
    m_measured.push_back(made);
    return m_measured.back();
}

void WrappedText::forget()
{
    m_measured.clear();
}

double WrappedText::firstBaseline() const
{
    return measured(std::max(width(), 1)).firstAscent;
}

int WrappedText::lineCount(int width) const
{
    return measured(std::max(width, 1)).lines;
}

int WrappedText::idealWidth() const
{
    // Measured at a width so large that wrapping does not come into play, then rounded up so that
    // the text still fits at the whole-pixel width.
    return static_cast<int>(std::ceil(measured(std::numeric_limits<int>::max() / 4.0).widest));
}

int WrappedText::heightForWidth(int width) const
{
    // A layout asks at the width it has, which a capped text never takes: it wraps at its cap.
    return static_cast<int>(std::ceil(measured(std::clamp(width, 1, maximumWidth())).height));
}

QSize WrappedText::sizeHint() const
{
    const int width = idealWidth();
    return {width, heightForWidth(width)};
}

QSize WrappedText::minimumSizeHint() const
{
    // Any width will do: the text wraps, anywhere if it must, and grows in height instead.
    return {0, heightForWidth(sizeHint().width())};
}

void WrappedText::paintEvent(QPaintEvent*)
{
    QTextLayout layout;
    // The store holds figures rather than laid lines, so painting lays the text again, which also
    // resolves the runs' colours afresh.
    lay(layout, std::max(width(), 1));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(resolve(m_tone, *this));
    layout.draw(&painter, QPointF(0, 0));
}

void WrappedText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        forget();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tallisk
