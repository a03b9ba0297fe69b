#pragma once

#include "Theme/Palette.h"

#include <QTextEdit>

#include <vector>

namespace tallisk {

// A text the user can select and copy, wrapped at its width and as tall as its lines, with some
// runs marked in colours of their own. The text is laid in as plain text and the marks are
// character formats over it: a store's or an AI's words are never read as markup.
class SelectableText final : public QTextEdit {
public:
    // Characters [start, start + length) of the text, in UTF-16 code units.
    struct Mark {
        int start = 0;
        int length = 0;
        Tone foreground;
        Tone background;
        double backgroundOpacity = 1;
        bool operator==(const Mark&) const = default;
    };

    SelectableText(const QString& text, const QFont& font, Tone tone, std::vector<Mark> marks,
                   QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // At most `lines` lines, the last one cut with "…" where the text goes on; 0: every line.
    void setMaxLines(int lines);
    // The text as it shows at the current width: the whole text, or its cut form.
    QString shownText() const { return m_shown; }
    const std::vector<Mark>& marks() const { return m_marks; }
    // How far below the top the first line's baseline lies, for rows that line a label up with it.
    double firstBaseline() const;
    // The colours the text's characters are drawn in, in the appearance in force.
    QColor foregroundAt(int position) const;
    QColor backgroundAt(int position) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill();
    // The text within the line limit at `width`.
    QString cut(int width) const;

    QString m_text;
    Tone m_tone;
    std::vector<Mark> m_marks;
    QColor m_filledIn;
    int m_maxLines = 0;
    QString m_shown;
};

} // namespace tallisk
