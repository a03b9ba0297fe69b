/*
 * Builds a row from a glyph and a two-line text column and hands both to BaselineRow, along with
 * the baseline they share.
 */
#include "PanelRows/WatchRow.h"

#include "Glyphs/PhIcon.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QVBoxLayout>

namespace tallisk {

WatchRow::WatchRow(Ph symbol, Tone tint, const QString& title, const QString& detail,
                   QWidget* parent)
    : BaselineRow(12, parent), m_icon(new PhIcon(symbol, 16, PhWeight::fill)),
      m_title(new WrappedText(title, Typeface::system(13.5, QFont::DemiBold), Palette::ink)),
      m_detail(new WrappedText(detail, Typeface::system(12.5), Palette::graphite, 2))
{
    setMargins(QMargins(0, 12, 0, 12));
    m_icon->setTone(tint);
    addGlyph(m_icon, 16, 3);
    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_title);
    column->addWidget(m_detail);
    // With no top margin and the title as first item, the title's own baseline is also that of
    // `texts`; room added above the title would throw it off.
    addFilling(texts, [this] { return m_title->firstBaseline(); });
}

} // namespace tallisk
