#pragma once

#include "Records/ArchivedChange.h"
#include "Records/Day.h"
#include "Records/PlayListing.h"

#include <QWidget>

#include <QDateTime>

#include <cstdint>
#include <string>
#include <vector>

class QChart;
class QChartView;
class QLineSeries;
class QAreaSeries;

namespace tallisk {

// The small read-only views of the traffic page: a daily series, month and term tables and the
// rows of listing changes. Each is a plain value drawn once; the page rebuilds them when its read
// model changes.

// One daily count drawn as a filled area under a line, 170 points high, over the days that have
// a count (no zero is added for a missing day). The line and its area break where a day is
// missing. Drawn with the chart framework, whose automatic axes are kept.
class DailyChart final : public QWidget {
public:
    static constexpr int kHeight = 170;

    struct Point {
        Day day;
        std::int64_t value = 0;

        // Where the series places the day: 12:00 UTC of it, whatever the user's time zone.
        QDateTime date() const;
    };

    // `label` names the plotted count over the value axis.
    DailyChart(std::vector<Point> points, const QString& label, QWidget* parent = nullptr);

    const std::vector<Point>& points() const { return m_points; }
    // Where the chart draws a day's count, in this widget's coordinates.
    QPointF positionOf(const Point& point) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void recolour();

    std::vector<Point> m_points;
    QChart* m_chart;
    QChartView* m_view = nullptr;
    std::vector<QAreaSeries*> m_areas;
    std::vector<QLineSeries*> m_lines;
};

// Monthly totals: a heading per number column and one row per month, newest month first.
class MonthTable final : public QWidget {
public:
    struct Row {
        std::string month; // "yyyy-MM"
        std::vector<std::int64_t> values;
    };

    // `rows` oldest first, as the history gives them; `values` line up with `columns`.
    MonthTable(const std::vector<std::string>& columns, const std::vector<Row>& rows,
               QWidget* parent = nullptr);

    // A count as the tables show it: every digit, grouped by thousands in the interface language.
    static QString number(std::int64_t value);
};

// The Google Play search terms with their visitors and installs, in the order given.
class TermTable final : public QWidget {
public:
    explicit TermTable(const std::vector<PlaySearchTerm>& terms, QWidget* parent = nullptr);
};

// One listing field change between two archive captures: its day, the field, the old value struck
// through (or the first-seen mark) above the new one.
class ChangeRow final : public QWidget {
public:
    explicit ChangeRow(const ArchivedChange& change, QWidget* parent = nullptr);
};

} // namespace tallisk
