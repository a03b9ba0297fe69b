#pragma once

#include "Glyphs/Ph.h"
#include "Motion/EasedSwitch.h"
#include "Navigation/SidebarLayout.h"

#include <QAbstractButton>

#include <optional>

namespace tallisk {

// The glyph of a page row.
Ph sidebarGlyph(SidebarLayout::Item item);

// One row of the sidebar: a glyph, a title and an optional figure at the trailing end, 32 points
// high. The chosen row (the page on screen) draws its glyph filled and its title semibold; the
// raised tab behind it belongs to the column of rows, which slides it from row to row. Other rows
// wash in ink while hovered (4.5 %) or pressed (8 %), the hover easing out over 0.12 s.
class SidebarRow final : public QAbstractButton {
public:
    static constexpr int kHeight = 32;
    static constexpr int kPadding = 10;
    static constexpr double kCornerRadius = 8;
    static constexpr double kHoverWash = 0.045;
    static constexpr double kPressedWash = 0.08;

    // How the row's count shows: a capsule in ink (open to-do steps) or plain graphite digits
    // (tracked keywords).
    enum class Figure { capsule, plain };

    SidebarRow(Ph glyph, const QString& title, QWidget* parent = nullptr);

    void setChosen(bool chosen);
    bool chosen() const { return m_chosen; }
    // No count, or a count below 1, shows nothing.
    void setFigure(Figure figure, std::optional<int> count);
    // The figure's text as drawn; empty when none shows.
    QString figureText() const;
    // The figure's rectangle; empty when none shows.
    QRectF figureRect() const;
    double wash() const;
    bool hovering() const { return m_hover->isOn(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Ph m_glyph;
    QString m_title;
    bool m_chosen = false;
    Figure m_figure = Figure::plain;
    std::optional<int> m_count;
    EasedSwitch* m_hover;
};

} // namespace tallisk
