#pragma once

#include "Glyphs/Ph.h"
#include "PanelRows/BaselineRow.h"

namespace tallisk {

class PhIcon;
class WrappedText;

// The quiet note of a panel with nothing to list: a muted glyph beside the note in graphite, the
// glyph's bottom 3 points under the note's first baseline, 8 points of room above. The note wraps.
class EmptyNote final : public BaselineRow {
public:
    EmptyNote(Ph symbol, const QString& text, QWidget* parent = nullptr);

    PhIcon& icon() const { return *m_icon; }
    WrappedText& text() const { return *m_text; }

private:
    PhIcon* m_icon;
    WrappedText* m_text;
};

} // namespace tallisk
