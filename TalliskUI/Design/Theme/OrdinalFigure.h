#pragma once

#include "Theme/Palette.h"
#include "Theme/Typeface.h"

#include <QWidget>

namespace tallisk {

// A rank set as an ordinal with its suffix raised ("12th", "12e"), on one line, between an
// optional text before it and one after it in the number's font: "Where This 14th Comes From".
// It reads as the plain joined text to assistive technology.
class OrdinalFigure final : public QWidget {
public:
    OrdinalFigure(OrdinalText ordinal, Tone tone, QWidget* parent = nullptr);
    OrdinalFigure(QString before, OrdinalText ordinal, QString after, Tone tone,
                  QWidget* parent = nullptr);

    // The text as read: before, number, suffix, after.
    QString text() const;
    // How far below the top the number's baseline lies.
    double baseline() const;
    const OrdinalText& ordinal() const { return m_ordinal; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_before;
    OrdinalText m_ordinal;
    QString m_after;
    Tone m_tone;
};

} // namespace tallisk
