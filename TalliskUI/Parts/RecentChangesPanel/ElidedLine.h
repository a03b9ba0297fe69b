#pragma once

#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

// One line of plain text in a palette tone that gives up width before anything else in its row
// and ends with an ellipsis when cut; its tooltip then holds the whole text.
class ElidedLine final : public QWidget {
public:
    ElidedLine(const QString& text, Tone tone, const QFont& font, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Whether the width given cuts the text.
    bool cut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_text;
    Tone m_tone;
};

} // namespace tallisk
