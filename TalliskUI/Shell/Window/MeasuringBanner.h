#pragma once

#include "Records/Calendar.h"
#include "Records/MeasuringProblem.h"

#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;

namespace tallisk {

class InkButton;
class PhIcon;
class WorkLabel;

// The full-width strip over the page while the daily measurement is in trouble: a glyph, a title
// saying since when measuring stopped, a detail that names the one button that repairs it, and
// that button. It performs no repair: `fix` is the caller's, and the caller says through
// `setFixing` while its repair runs (the button then shows "Fixing…" and is disabled).
class MeasuringBanner final : public QWidget {
public:
    static constexpr int kHorizontalPadding = 32;
    static constexpr int kVerticalPadding = 12;
    static constexpr int kSpacing = 12;
    static constexpr int kTextMinWidth = 260;
    static constexpr int kTextMaxWidth = 900;

    // `now` words the title relative to the last measurement, on days of `calendar`.
    MeasuringBanner(MeasuringProblem problem, std::chrono::system_clock::time_point now,
                    Calendar calendar, bool fixing, std::function<void()> fix,
                    QWidget* parent = nullptr);

    void setFixing(bool fixing);
    const MeasuringProblem& problem() const { return m_problem; }

    const PhIcon& glyph() const { return *m_glyph; }
    const QLabel& title() const { return *m_title; }
    const QLabel& detail() const { return *m_detail; }
    // None when the problem offers no fix.
    InkButton* button() const { return m_button; }
    const WorkLabel* buttonLabel() const { return m_buttonLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MeasuringProblem m_problem;
    std::function<void()> m_fix;
    PhIcon* m_glyph;
    QLabel* m_title;
    QLabel* m_detail;
    InkButton* m_button = nullptr;
    WorkLabel* m_buttonLabel = nullptr;
};

} // namespace tallisk
