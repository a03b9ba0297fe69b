#pragma once

#include "Pages/LaunchPlan/LaunchPlanLines.h"
#include "Records/Store.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace tallisk {

class IconSource;
class ToneLabel;

// The short meter of a keyword's popularity or difficulty: a base line with three ticks and a
// marker in the signal colour at `fraction` (0 at the left end, 1 at the right; pinned there).
class DorrelTrack final : public QWidget {
public:
    static constexpr QSize kSize{84, 12};

    explicit DorrelTrack(double fraction, QWidget* parent = nullptr);
    // The marker's rectangle in a track of that size: 2 wide, the full height.
    static QRectF marker(double fraction, QSizeF size);

    QSize sizeHint() const override { return kSize; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
};

// One meter cell of the launch plan's keyword table: the track (left out when compact), the
// figure and its level word; without a value, a hatched mark and "not measured yet".
class DorrelCell final : public QWidget {
public:
    static constexpr int kHatchWidth = 84;
    static constexpr int kCompactHatchWidth = 24;

    DorrelCell(const std::optional<LaunchDorrel>& dorrel, bool compact, QWidget* parent = nullptr);

    DorrelTrack* track() const { return m_track; }
    QWidget* hatch() const { return m_hatch; }

private:
    DorrelTrack* m_track = nullptr;
    QWidget* m_hatch = nullptr;
};

// The small apps of a keyword's top ten: up to three icons and the short text, side by side, or
// the icons above the text when compact.
class SmallAppsCell final : public QWidget {
public:
    static constexpr double kIconSize = 18;

    SmallAppsCell(const LaunchKeywordLine& row, Store store, bool compact,
                  const IconSource* iconSource = nullptr, QWidget* parent = nullptr);

    const std::vector<QWidget*>& icons() const { return m_icons; }

private:
    std::vector<QWidget*> m_icons;
};

// Grey blocks in the shape of the launch plan page while its plan is read. It shows only after
// a short wait, so a plan read quickly never flashes it.
class LaunchPlanSkeleton final : public QWidget {
public:
    static constexpr int kRevealDelayMilliseconds = 150;
    static constexpr int kFadeMilliseconds = 150;

    explicit LaunchPlanSkeleton(QWidget* parent = nullptr);

    bool shown() const { return m_shown; }
    double opacity() const;

    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
    bool m_started = false;
    QGraphicsOpacityEffect* m_fade = nullptr;
};

} // namespace tallisk
