#pragma once

#include "Grid/GridTable.h"
#include "ReadModels/Grid.h"
#include "Records/Store.h"
#include "Records/Day.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QScrollArea;

namespace tallisk {

class PanelTitle;

// The keyword-by-country grid of one app in one store: a titled table with a row per keyword and
// a column per country showing where each phrase stands today, then a legend of what the cells
// mean. Columns share the width when each gets at least 40 points (96 at most); otherwise they
// are 48 wide and the table scrolls sideways under a fade at the right edge. A click on a cell
// calls `onOpen` with its phrase. It is the content of a panel without padding: `inset` is the
// room it keeps inside the panel's edges.
class GridView final : public QWidget {
public:
    static constexpr double kConceptShare = 0.26;
    static constexpr double kConceptMinimum = 180;
    static constexpr double kConceptMaximum = 280;
    static constexpr double kLeastColumn = 40;
    static constexpr double kWidestColumn = 96;
    static constexpr double kScrollColumn = 48;
    static constexpr double kFadeWidth = 36;
    static constexpr double kAreaExtra = 8;
    static constexpr double kTitleOverlap = 4;
    static constexpr double kLegendGap = 6;
    static constexpr double kLegendSpacing = 18;
    static constexpr double kLegendLineSpacing = 6;

    GridView(GridModel grid, Store store, Day today, std::function<void(std::int64_t)> onOpen,
             double rowHeight, double headerHeight, double inset, QWidget* parent = nullptr);

    // The columns for a grid area `width` wide holding `count` countries.
    static GridColumns columnsFor(double width, double inset, std::size_t count);

    PanelTitle& title() const { return *m_title; }
    GridTable& table() const { return *m_table; }
    QScrollArea& scrollArea() const { return *m_scroll; }
    QWidget& legend() const { return *m_legend; }
    // Whether the fade over the right edge shows: only while the table scrolls.
    bool fades() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double areaHeight() const;
    int titleHeight(int width) const;
    int legendHeight(int width) const;
    void arrange();

    std::size_t m_countries;
    double m_inset;
    PanelTitle* m_title;
    QScrollArea* m_scroll;
    GridTable* m_table;
    QWidget* m_fade;
    QWidget* m_legend;
};

} // namespace tallisk
