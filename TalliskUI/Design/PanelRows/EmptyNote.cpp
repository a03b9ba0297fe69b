/*
 * Sets up a BaselineRow with a glyph and a text that fills the remaining width; the row does all
 * placing.
 */
#include "PanelRows/EmptyNote.h"

#include "Glyphs/PhIcon.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

namespace tallisk {

// Both children start without a parent; addGlyph() and addText() hand them to the row.
EmptyNote::EmptyNote(Ph symbol, const QString& text, QWidget* parent)
    : BaselineRow(12, parent), m_icon(new PhIcon(symbol, 15, PhWeight::regular)),
      m_text(new WrappedText(text, Typeface::system(12.5), Palette::graphite, 2))
{
    setMargins(QMargins(0, 8, 0, 0));
    m_icon->setTone(Palette::graphite);
    m_icon->setOpacity(0.8);
    addGlyph(m_icon, 16, 3);
    addText(m_text, true);
}

} // namespace tallisk
