#pragma once

#include "ReadModels/Grid.h"
#include "Records/Day.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace tallisk {

// The widths the keyword-by-country table is laid out with.
struct GridColumns {
    double concept_ = 0; // the keyword column ("concept" is a C++ keyword)
    double column = 0;   // every country column
    bool scrolls = false;
    bool operator==(const GridColumns&) const = default;
};

// The table of the keyword-by-country grid, painted as one widget: the header of country codes,
// then a row per keyword with its label and one figure per country. It hit-tests the pointer
// itself: a click on a tracked cell opens its phrase, the row under the pointer is washed, and
// every part has its tooltip. The cells fill in column by column the first time it shows.
class GridTable final : public QWidget {
public:
    struct Sizes {
        double rowHeight = 52;
        double headerHeight = 32;
        double inset = 20;
    };

    static constexpr double kFillDelay = 0.45;
    static constexpr double kFillPerColumn = 0.028;
    static constexpr double kFillPerRow = 0.016;
    static constexpr double kFillSeconds = 0.36;
    static constexpr double kFillDrop = 6;
    static constexpr double kWashOpacity = 0.8;
    static constexpr double kWashBleed = 12;
    static constexpr double kRuleOpacity = 0.7;
    static constexpr double kFigureSize = 21;
    static constexpr double kFigureShrink = 0.6;

    GridTable(GridModel grid, std::int64_t cap, Day today, std::function<void(std::int64_t)> onOpen,
              Sizes sizes, QWidget* parent = nullptr);

    void setColumns(GridColumns columns);
    const GridColumns& columns() const { return m_columns; }
    // The table's natural width with the columns it has.
    double tableWidth() const;

    // Where a cell lies; `column` counts the grid's countries from 0.
    QRectF cellRect(std::size_t row, std::size_t column) const;
    std::optional<QString> toolTipAt(const QPointF& point) const;
    std::optional<std::int64_t> hoveredRow() const { return m_hovered; }
    // How far the cell has come in, 0 (hidden, low) to 1 (shown, in place).
    double fillOf(std::size_t row, std::size_t column) const;
    // Plays the fill-in again: hidden now, in on the next turn of the event loop.
    void replayFill();
    // What a cell shows drawn faint: a reading of another day, or today's before it is final.
    static bool stale(const GridCell& cell, Day today);
    // The texts that stand under a keyword: its other phrases in text order.
    static std::vector<std::string> otherPhrases(const GridRow& row);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Hit {
        std::size_t row;
        std::optional<std::size_t> column; // none on the keyword label
    };
    std::optional<Hit> hitAt(const QPointF& point) const;
    std::optional<std::size_t> headerAt(const QPointF& point) const;
    const GridCell* cellAt(const Hit& hit) const;
    void hover(std::optional<std::int64_t> row);
    void paintLabel(QPainter& painter, const GridRow& row, const QRectF& frame) const;
    QString cellHelp(const GridCell& cell) const;
    QString labelHelp(const GridRow& row) const;
    double fillSeconds() const;

    GridModel m_grid;
    std::int64_t m_cap;
    Day m_today;
    std::function<void(std::int64_t)> m_onOpen;
    Sizes m_sizes;
    GridColumns m_columns;
    // Seconds since the fill-in began; none while it waits for the next turn.
    std::optional<double> m_filled;
    // Each deletes itself when it stops; the pointers then read null.
    QPointer<QVariantAnimation> m_fill;
    std::optional<std::int64_t> m_hovered;
    std::optional<std::int64_t> m_leaving;
    double m_wash = 0; // how far the newly hovered row's wash has come in
    QPointer<QVariantAnimation> m_washing;
};

} // namespace tallisk
