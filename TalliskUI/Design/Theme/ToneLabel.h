#pragma once

#include "Theme/Palette.h"

#include <QLabel>

namespace tallisk {

// A label in one palette tone that follows the appearance. It shows its text as plain text, so a
// store's or a user's words are never read as markup.
class ToneLabel final : public QLabel {
public:
    ToneLabel(const QString& text, Tone tone, QWidget* parent = nullptr);

    void setTone(Tone tone);
    Tone tone() const { return m_tone; }

    // A column asks at its own width, even when the label may not grow that wide: the height is
    // the one its lines take at the width it will really have.
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();

    Tone m_tone;
};

// Gives `widget` and its children `colour` as their foreground (the palette's window, button and
// field text in every group, disabled included), leaving every other colour to its parent.
void setForeground(QWidget& widget, const QColor& colour);
// The same in a palette tone, kept in step with the appearance from now on (a waiting spinner in
// graphite, say).
void setForegroundTone(QWidget& widget, Tone tone);

} // namespace tallisk
