#pragma once

#include "Theme/Palette.h"

#include <QWidget>

class QFont;

namespace tallisk {

// `text` as it shows within `lines` lines of `width` points in `font`, wrapped at words (or
// anywhere a word is wider than the line): the whole text when it fits, else the lines that fit
// with the last one ended by "…". 0 lines, or no width yet: the whole text.
QString cutToLines(const QString& text, const QFont& font, int width, int lines);

// A plain text in one palette tone that wraps over at most a given number of lines and, where
// the width cannot hold it, ends its last line with "…" and gives the whole text as its tooltip.
// A line is never drawn in part: the widget is always as tall as the lines it shows.
class ClampedText final : public QWidget {
public:
    ClampedText(const QString& text, const QFont& font, Tone tone, int lines,
                QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // The text as it shows at the current width.
    QString shownText() const;
    // Whether the current width cuts the text.
    bool cut() const { return shownText() != m_text; }
    // How many lines the text takes at `width`, never more than the limit.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    Tone m_tone;
    int m_lines;
};

} // namespace tallisk
