#include "Theme/ClampedText.h"

#include "Theme/QtText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallisk {

namespace {

QTextOption wrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays `text` out at `width`; answers how many lines it takes. The line numbered `last` (from 0)
// and those after it are not broken: a cut text's last line is elided to the width already, and
// the layout, measuring a little wider than the elision did, would otherwise push its end, the
// ellipsis with it, onto a line that is never drawn.
int layLines(QTextLayout& layout, int width, int last = std::numeric_limits<int>::max())
{
    // Wide enough for any line the cut leaves, narrow enough to stay exact as a real number.
    constexpr double kUnbroken = 1e6;
    layout.setTextOption(wrapping());
    layout.beginLayout();
    int lines = 0;
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lines >= last ? kUnbroken : width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// Line breaks become line separators so that one layout holds every paragraph; the positions stay.
QString oneLayout(QString text)
{
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

QString cutToLines(const QString& text, const QFont& font, int width, int lines)
{
    if (lines <= 0 || width <= 0) return text;
    QTextLayout layout(oneLayout(text), font);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    int lastStart = -1;
    int count = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (count == lines) {
            more = true;
            break;
        }
        if (count == lines - 1) lastStart = line.textStart();
        ++count;
    }
    layout.endLayout();
    if (!more) return text;
    // The last line shown runs on into the next paragraphs, so the cut says that more follows.
    QString rest = text.mid(lastStart).trimmed();
    rest.replace(u'\n', u' ');
    // Always cut: the text goes on past the last line even when that line's own words fit.
    const QFontMetricsF metrics(font);
    const QString ellipsis(QChar(0x2026));
    QString last = metrics.elidedText(rest, Qt::ElideRight, width);
    if (!last.endsWith(ellipsis)) {
        last = metrics.elidedText(rest + ellipsis + ellipsis, Qt::ElideRight, width);
        if (last.endsWith(ellipsis + ellipsis)) last.chop(1);
    }
    return text.left(lastStart) + last;
}

ClampedText::ClampedText(const QString& text, const QFont& font, Tone tone, int lines,
                         QWidget* parent)
    : QWidget(parent), m_text(text), m_tone(tone), m_lines(std::max(lines, 1))
{
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString ClampedText::shownText() const
{
    return cutToLines(m_text, font(), width(), m_lines);
}

int ClampedText::lineCount(int width) const
{
    QTextLayout layout(oneLayout(cutToLines(m_text, font(), width, m_lines)), font());
    return std::clamp(layLines(layout, std::max(width, 1), m_lines - 1), 1, m_lines);
}

int ClampedText::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing() * lineCount(width)));
}

QSize ClampedText::sizeHint() const
{
    const int wide = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_text)));
    return {wide, heightForWidth(wide)};
}

QSize ClampedText::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(u'…'))),
            static_cast<int>(std::ceil(metrics.lineSpacing()))};
}

void ClampedText::paintEvent(QPaintEvent*)
{
    QTextLayout layout(oneLayout(shownText()), font());
    layLines(layout, std::max(width(), 1), m_lines - 1);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(resolve(m_tone, *this));
    layout.draw(&painter, QPointF(0, 0));
}

void ClampedText::resizeEvent(QResizeEvent* event)
{
    setToolTip(cut() ? plainToolTip(m_text) : QString());
    QWidget::resizeEvent(event);
}

void ClampedText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

} // namespace tallisk
