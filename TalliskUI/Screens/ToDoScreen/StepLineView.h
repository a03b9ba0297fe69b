#pragma once

#include "NextSteps/NextStep.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <vector>

namespace tallisk {

class WrappedText;

// A step's week of ranks as a row of small day cells: the rank, ">" and the cap, the store's
// corrected term, a doubtful rank with "?", or a dash on a pale hatch for a day without reading.
// Each cell's tooltip is its day.
class WeekStrip final : public QWidget {
public:
    static constexpr double kSpacing = 3;
    static constexpr double kCellWidth = 32;
    static constexpr double kCellHeight = 18;

    explicit WeekStrip(WeekRanks week, QWidget* parent = nullptr);

    int cellCount() const { return static_cast<int>(m_week.statuses.size()); }
    QString cellText(int index) const;
    Tone cellTone(int index) const;
    // Whether the cell is drawn as a dash on the hatch: no reading, failed or skipped.
    bool dashed(int index) const;
    QString cellHelp(int index) const;
    QRectF cellRect(int index) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double cellWidth(int index) const;

    WeekRanks m_week;
};

// One evidence or edit line of a step: its country codes and its text on one baseline (four codes
// or more go on a line of their own above the text), then its week of ranks when it has one.
class StepLineView final : public QWidget {
public:
    explicit StepLineView(const StepLine& line, QWidget* parent = nullptr);

    WrappedText& text() const { return *m_text; }
    // The codes' line of four countries or more; null otherwise.
    QWidget* codes() const { return m_codes; }
    WeekStrip* strip() const { return m_strip; }

private:
    WrappedText* m_text;
    QWidget* m_codes = nullptr;
    WeekStrip* m_strip = nullptr;
};

} // namespace tallisk
