#pragma once

#include "Theme/Palette.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QTextLayout;

namespace tallisk {

// A text that wraps over as many lines as its width asks for and is never cut, with extra space
// between its lines. Some runs may be strong (drawn bold). Every run is laid out as plain text:
// nothing in a store's or a user's words is ever read as markup. It knows where its first
// baseline lies, so rows can line a glyph or a tag up with it.
class WrappedText final : public QWidget {
public:
    struct Run {
        Run(QString text = {}, bool strong = false, std::optional<Tone> tone = std::nullopt,
            bool struck = false)
            : text(std::move(text)), strong(strong), tone(tone), struck(struck)
        {
        }

        QString text;
        bool strong = false;
        std::optional<Tone> tone; // the text's own tone when absent
        bool struck = false;      // struck through in the run's colour
        bool operator==(const Run&) const = default;
    };

    WrappedText(const QString& text, const QFont& font, Tone tone, double lineSpacing = 0,
                QWidget* parent = nullptr);
    WrappedText(std::vector<Run> runs, const QFont& font, Tone tone, double lineSpacing = 0,
                QWidget* parent = nullptr);
    ~WrappedText() override;

    // The runs joined.
    QString text() const;
    const std::vector<Run>& runs() const { return m_runs; }
    Tone tone() const { return m_tone; }
    void setTone(Tone tone);
    // The text's strength, 1 by default.
    void setOpacity(double opacity);
    // How strong runs are drawn: bold in the text's tone unless set (a semibold title in ink
    // ahead of a detail in graphite).
    void setStrongStyle(Tone tone, QFont::Weight weight);
    double lineSpacing() const { return m_lineSpacing; }

    // How far below the top the first line's baseline lies.
    double firstBaseline() const;
    // How many lines the text takes at `width`.
    int lineCount(int width) const;
    // The width of the text on one line.
    int idealWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out at `width`; answers the height taken.
    double lay(QTextLayout& layout, double width) const;
    void prepare(QTextLayout& layout) const;

    // What a layout at one width measures. Layouts ask for the same few widths again and again
    // while a page settles, so the last few are kept until the text's font or style changes.
    struct Measured {
        double width = 0;
        double height = 0;
        int lines = 0;
        double firstAscent = 0;
        double widest = 0;
    };
    const Measured& measured(double width) const;
    void forget();

    std::vector<Run> m_runs;
    Tone m_tone;
    double m_lineSpacing;
    double m_opacity = 1;
    std::optional<Tone> m_strongTone;
    QFont::Weight m_strongWeight = QFont::Bold;
    mutable std::vector<Measured> m_measured;
};

} // namespace tallisk
