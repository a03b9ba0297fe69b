#pragma once

#include "Glyphs/Ph.h"
#include "Theme/ToneLabel.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace tallisk {

class PhIcon;
class TextLinkButton;
class WrappedText;

// The text link at the end of a panel's title line ("Show All 7"). Its tooltip is `help`, or its
// own title when there is none.
struct PanelToggle {
    QString title;
    std::optional<QString> help;
    std::function<void()> action;
};

// The head of every panel: an optional glyph and the title as an eyebrow, the detail (a period, a
// count, a hint) at the trailing end of the same line, then the toggle, all on one baseline; a
// rule under it and 8 points of room below. When the line does not fit the width, or when
// `stacked`, the detail goes under the title and wraps. A missing detail still keeps its line's
// height. Every text is plain text.
class PanelTitle final : public QWidget {
public:
    static constexpr int kLineSpacing = 12;
    static constexpr int kMinimumGap = 8;
    static constexpr int kLegendSpacing = 6;
    static constexpr int kStackedRowSpacing = 8;
    static constexpr int kStackedSpacing = 4;
    static constexpr int kRuleGap = 12;
    static constexpr int kBottomMargin = 8;

    PanelTitle(const QString& title, const std::optional<QString>& detail,
               QWidget* parent = nullptr);
    PanelTitle(const QString& title, const std::optional<QString>& detail, bool stacked,
               std::optional<PanelToggle> toggle, std::optional<Ph> glyph,
               QWidget* parent = nullptr);

    // Whether the title, the detail and the toggle stand on one line at `width`.
    bool oneLineAt(int width) const;
    bool stacked() const { return m_stacked; }
    ToneLabel& legend() const { return *m_legend; }
    WrappedText& detail() const { return *m_detail; }
    // Null without a toggle.
    TextLinkButton* toggleButton() const { return m_switch; }
    PhIcon* glyph() const { return m_glyph; }
    // Where the rule under the title lies.
    QRect ruleRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Frames {
        QRect glyph;
        QRect legend;
        QRect detail;
        QRect toggle;
        int ruleTop = 0;
    };

    Frames arrange(int width) const;
    int legendWidth() const;
    int oneLineWidth() const;

    bool m_stacked;
    std::optional<PanelToggle> m_toggle;
    PhIcon* m_glyph = nullptr;
    ToneLabel* m_legend;
    WrappedText* m_detail;
    TextLinkButton* m_switch = nullptr;
};

} // namespace tallisk
