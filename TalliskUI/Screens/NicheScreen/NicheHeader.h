#pragma once

#include <QWidget>

#include <string_view>

namespace tallisk {

class ToneLabel;
class WrappedText;

// The title line of a niche panel: the eyebrow title and a graphite note on one line, 12 points
// apart at least 8 points of gap, when both fit at their ideal widths; otherwise the note wraps
// under the title, 4 points down. Both are plain text.
class NicheHeader final : public QWidget {
public:
    NicheHeader(std::string_view title, QWidget* parent = nullptr);

    // An empty note shows the title alone.
    void setNote(const QString& note);
    bool stacked() const { return m_stacked; }
    WrappedText& note() const { return *m_note; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool fitsOneLine(int width) const;

    ToneLabel* m_title;
    WrappedText* m_note;
    bool m_stacked = false;
};

} // namespace tallisk
