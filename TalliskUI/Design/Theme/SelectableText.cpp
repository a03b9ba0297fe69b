/*
 * Keeps the full text apart from the shown one and lays the shown one into the document with its
 * marks. The constructor and setMaxLines() call fill() outright; resizeEvent() calls it when the
 * cut differs, and changeEvent() when the text colour does. Size queries measure a separate
 * document, so asking for a height does not re-wrap the one on screen.
 */
#include "Theme/SelectableText.h"

#include "Theme/ClampedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tallisk {

SelectableText::SelectableText(const QString& text, const QFont& font, Tone tone,
                               std::vector<Mark> marks, QWidget* parent)
    : QTextEdit(parent), m_text(text), m_tone(tone), m_marks(std::move(marks)), m_shown(text)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setFont(font);
    document()->setDefaultFont(font);
    // firstBaseline() adds no margin to its result and heightForWidth() measures a cut text
    // without one, so both count on this zero.
    document()->setDocumentMargin(0);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    fill();
}

void SelectableText::fill()
{
    // Remembered so that changeEvent() can tell a new text colour from other palette changes.
    m_filledIn = resolve(m_tone, *this);
    document()->clear();
    QTextCursor cursor(document());
    QTextCharFormat plain;
    plain.setForeground(m_filledIn);
    cursor.insertText(m_shown, plain);
    for (const Mark& mark : m_marks) {
        // A mark that a cut shortens keeps its part before the cut.
        const int length =
            std::min<int>(mark.length, static_cast<int>(m_shown.size()) - mark.start);
        // With 10 units shown, a mark at 8 of length 5 keeps 2; one starting at 12 gets -2 and is
        // skipped.
        if (length <= 0 || mark.start < 0) continue;
        QTextCharFormat marked;
        marked.setForeground(resolve(mark.foreground, *this));
        QColor wash = resolve(mark.background, *this);
        wash.setAlphaF(static_cast<float>(mark.backgroundOpacity));
        marked.setBackground(wash);
        cursor.setPosition(mark.start);
        cursor.setPosition(mark.start + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
    }
    updateGeometry();
}

double SelectableText::firstBaseline() const
{
    const QTextLayout* layout = document()->firstBlock().layout();
    // Before the first block has been laid out there is no line to ask, so the font's ascent
    // stands in.
    if (layout == nullptr || layout->lineCount() == 0) return fontMetrics().ascent();
    const QTextLine line = layout->lineAt(0);
    return line.y() + line.ascent();
}

QColor SelectableText::foregroundAt(int position) const
{
    QTextCursor cursor(document());
    // A cursor reports the format of the character before it.
    cursor.setPosition(position + 1);
    // The position counts in the shown text, which a line limit may have made shorter than text().
    return cursor.charFormat().foreground().color();
}

QColor SelectableText::backgroundAt(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);
    const QBrush brush = cursor.charFormat().background();
    // An invalid colour tells the caller that the character has no background of its own.
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

void SelectableText::setMaxLines(int lines)
{
    // A negative limit becomes 0, which means no limit.
    m_maxLines = std::max(lines, 0);
    m_shown = cut(width());
    fill();
}

QString SelectableText::cut(int width) const
{
    return cutToLines(m_text, font(), width, m_maxLines);
}

void SelectableText::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    if (m_maxLines == 0) return;
    // Refilling clears the document, and the selection with it, so a resize that leaves the cut as
    // it was must not refill.
    if (const QString shown = cut(event->size().width()); shown != m_shown) {
        m_shown = shown;
        fill();
    }
}

int SelectableText::heightForWidth(int width) const
{
    // m_shown is cut for the current width; another width may cut elsewhere, so the full text is
    // cut again here.
    if (m_maxLines > 0) {
        QTextDocument measured;
        measured.setDefaultFont(document()->defaultFont());
        measured.setDocumentMargin(0);
        measured.setPlainText(cut(width));
        measured.setTextWidth(width);
        return static_cast<int>(std::ceil(measured.size().height()));
    }
    const std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setTextWidth(width);
    return static_cast<int>(std::ceil(measured->size().height()));
}

QSize SelectableText::sizeHint() const
{
    const int wide = static_cast<int>(std::ceil(document()->idealWidth()));
    return {wide, heightForWidth(wide)};
}

QSize SelectableText::minimumSizeHint() const
{
    return {40, heightForWidth(40)};
}

void SelectableText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
        if (resolve(m_tone, *this) != m_filledIn) fill();
    }
    QTextEdit::changeEvent(event);
}

} // namespace tallisk
