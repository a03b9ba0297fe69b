/*
 * Lays a panel's title and note out by hand, without a Qt layout. One width test decides the
 * arrangement, and the size hints and the resize handler all go through it, so the height asked
 * for matches the placement made. Changing the note replaces its widget and places it again at
 * once.
 */
#include "NicheScreen/NicheHeader.h"

#include "Instruments/Eyebrow.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <algorithm>

namespace tallisk {

namespace {
constexpr int kGap = 8;
constexpr int kStackSpacing = 4;
} // namespace

NicheHeader::NicheHeader(std::string_view title, QWidget* parent)
    : QWidget(parent), m_title(makeEyebrow(title, this)),
      m_note(new WrappedText(QString(), Typeface::system(12), Palette::graphite, 0, this))
{
    // Hidden explicitly because the measuring code asks isHidden(), which is already right before
    // the window shows, when isVisible() is still false.
    m_note->hide();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void NicheHeader::setNote(const QString& note)
{
    if (note == m_note->text() && m_note->isVisible() == !note.isEmpty()) return;
    discard(m_note);
    m_note = new WrappedText(note, Typeface::system(12), Palette::graphite, 0, this);
    m_note->setVisible(!note.isEmpty());
    updateGeometry();
    // The header's own size may not change with the note, so no resize event need follow; the
    // handler ignores its argument, and null will do.
    resizeEvent(nullptr);
}

bool NicheHeader::fitsOneLine(int width) const
{
    if (m_note->isHidden()) return true;
    // The gap comes to 12: a title 150 wide and a note 200 wide share a line from 362 up.
    return m_title->sizeHint().width() + std::max(12, kGap) + m_note->idealWidth() <= width;
}

int NicheHeader::heightForWidth(int width) const
{
    const int title = m_title->sizeHint().height();
    if (m_note->isHidden()) return title;
    if (fitsOneLine(width)) return std::max(title, m_note->heightForWidth(m_note->idealWidth()));
    return title + kStackSpacing + m_note->heightForWidth(width);
}

QSize NicheHeader::sizeHint() const
{
    const int width = m_title->sizeHint().width() +
                      (m_note->isHidden() ? 0 : std::max(12, kGap) + m_note->idealWidth());
    return {width, heightForWidth(width)};
}

QSize NicheHeader::minimumSizeHint() const
{
    return {m_title->sizeHint().width(), m_title->sizeHint().height()};
}

void NicheHeader::resizeEvent(QResizeEvent*)
{
    const int width = this->width();
    const QSize title = m_title->sizeHint();
    m_stacked = !fitsOneLine(width);
    m_title->setGeometry(0, 0, title.width(), title.height());
    if (m_note->isHidden()) return;
    if (!m_stacked) {
        const int noteWidth = m_note->idealWidth();
        const int noteHeight = m_note->heightForWidth(noteWidth);
        // The note shares the title's first baseline.
        const int drop = int(m_title->fontMetrics().ascent() - m_note->firstBaseline());
        // A note with the taller ascent would start above the header, so the drop stops at 0.
        m_note->setGeometry(width - noteWidth, std::max(0, drop), noteWidth, noteHeight);
    } else {
        m_note->setGeometry(0, title.height() + kStackSpacing, width,
                            m_note->heightForWidth(width));
    }
}

} // namespace tallisk
