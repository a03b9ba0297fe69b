#pragma once

#include "Glyphs/Ph.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Palette.h"

namespace tallisk {

class PhIcon;
class WrappedText;

// One noted fact: a filled glyph in `tint`, then the fact in one short semibold sentence and its
// explanation under it, both wrapping; the glyph's bottom sits 3 points under the first line's
// baseline. 12 points of room above and below.
class WatchRow final : public BaselineRow {
public:
    WatchRow(Ph symbol, Tone tint, const QString& title, const QString& detail,
             QWidget* parent = nullptr);

    PhIcon& icon() const { return *m_icon; }
    WrappedText& title() const { return *m_title; }
    WrappedText& detail() const { return *m_detail; }

private:
    PhIcon* m_icon;
    WrappedText* m_title;
    WrappedText* m_detail;
};

} // namespace tallisk
