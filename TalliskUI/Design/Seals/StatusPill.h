#pragma once

#include "Glyphs/Ph.h"
#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

class PhIcon;
class WrappedText;

// The capsule that states the day's measuring state: a filled glyph in `tint` beside the text in
// medium ink, on the surface colour inside a rule-coloured outline. A long text wraps inside the
// capsule rather than being cut.
class StatusPill final : public QWidget {
public:
    StatusPill(Ph glyph, Tone tint, const QString& text, QWidget* parent = nullptr);

    PhIcon& icon() const { return *m_icon; }
    WrappedText& text() const { return *m_text; }

    bool hasHeightForWidth() const override { return true; }
    // At most the pill's maximum width: a column asks at its own width, wider than a capped pill.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int textWidth(int width) const;

    PhIcon* m_icon;
    WrappedText* m_text;
};

} // namespace tallisk
