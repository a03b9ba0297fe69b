#pragma once

#include "Glyphs/Ph.h"
#include "Remembered/RememberedFlag.h"
#include "ReadModels/CategoryChartLayout.h"
#include "ReadModels/CategoryCharts.h"
#include "PanelRows/BaselineRow.h"

#include <QWidget>

#include <optional>
#include <string_view>

class QGridLayout;

namespace tallisk {

class Preferences;
class TextLinkButton;

// The featured chart of the category charts card: the layout's trace over a two-rule scale, with
// its best rank at the top and its worst at the bottom, hatched days without a reading and a dot
// on the latest place.
class CategoryCanvas final : public QWidget {
public:
    static constexpr int kHeight = 104;
    // The plot's insets: the scale's labels stand left of it.
    static constexpr double kLeft = 28;
    static constexpr double kRight = 4;
    static constexpr double kTop = 8;

    explicit CategoryCanvas(CategoryChartLayout layout, QWidget* parent = nullptr);

    // Where a point of the unit square lands on a canvas `width` by `height`.
    static QPointF map(const CategoryChartLayout::Point& point, double width, double height);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CategoryChartLayout m_layout;
};

// One chart reading of the country table: "#12" with its week's move and its trace, "Not in top
// 100", or "—" when the chart listed no app or has no line for the country.
class ChartCell final : public QWidget {
public:
    explicit ChartCell(const std::optional<ChartLine>& line, QWidget* parent = nullptr);

    // The reading's text, for tests.
    QString reading() const { return m_reading; }

private:
    QString m_reading;
};

// A one-line grey message with a glyph before it; it wraps when it must.
class QuietLine final : public BaselineRow {
public:
    QuietLine(Ph glyph, const QString& text, QWidget* parent = nullptr);
};

// The overview's card "Category Charts": where the app stands in its category's top charts of the
// App Store. It features the best placed chart over 28 days with its rank and week's move, and a
// table of every country and chart that a text link opens and closes (remembered across launches).
// A store without charts, or charts not read yet, get a quiet line instead.
class CategoryChartsPanel final : public QWidget {
public:
    static constexpr std::string_view kOpenKey = "overview.charts.open";

    CategoryChartsPanel(CategoryChartsCard card, Preferences* preferences,
                        QWidget* parent = nullptr);

    // The chart that labels each country's first row: that of the first main line, else Top Free.
    static ChartKind mainChart(const CategoryChartsCard& card);
    // The featured chart's layout: only for charts read with a best line.
    static std::optional<CategoryChartLayout> layout(const CategoryChartsCard& card);

    bool open() const { return m_open.on(); }
    void setOpen(bool open);

    // What stands, for tests.
    QString titleText() const;
    std::optional<QString> scopeText() const;
    TextLinkButton* toggle() const { return m_toggle; }
    // Null while closed, or in a state without a table.
    QWidget* table() const { return m_table; }
    CategoryCanvas* canvas() const { return m_canvas; }
    bool showsHatchingNote() const { return m_hatchNote; }
    // The quiet line's text, empty without one.
    QString quietText() const { return m_quiet; }
    // Whether the header stands on two lines, for lack of width.
    bool stacked() const { return m_stacked; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* header(QWidget* parent);
    void arrangeHeader(bool stacked);
    void fitHeader();
    QWidget* figure(const CategoryChartLayout& layout, QWidget* parent);
    QWidget* makeTable(QWidget* parent);
    QWidget* chartRow(std::string_view chart, const std::optional<ChartLine>& line,
                      QWidget* parent);

    CategoryChartsCard m_card;
    std::optional<CategoryChartLayout> m_layout;
    RememberedFlag m_open;
    QWidget* m_body = nullptr;
    QWidget* m_header = nullptr;
    QGridLayout* m_headerGrid = nullptr;
    QWidget* m_title = nullptr;
    QWidget* m_scope = nullptr;
    TextLinkButton* m_toggle = nullptr;
    QWidget* m_table = nullptr;
    CategoryCanvas* m_canvas = nullptr;
    bool m_hatchNote = false;
    QString m_titleText;
    QString m_quiet;
    bool m_stacked = false;
};

} // namespace tallisk
