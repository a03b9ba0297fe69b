#pragma once

#include "Records/OnboardingStep.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace tallisk {

// The six numbered stops at the top of the first-run window, joined by short connectors. A passed
// stop holds a check in an inked ring, the current one is an ink disc with its number in paper,
// the ones ahead a graphite number in a rule ring; each stop's short name stands beside it, the
// current one semibold in ink. The connector before a step is inked once that step is reached.
// A change of step moves the whole scale over the page change's half second (at once with reduce
// motion), each connector's ink growing from its leading edge.
class StepScale final : public QWidget {
public:
    static constexpr int kHeight = 52;
    static constexpr double kSpacing = 8;
    static constexpr double kConnectorWidth = 28;
    static constexpr double kConnectorHeight = 1.5;
    static constexpr double kDisc = 20;
    static constexpr double kRingWidth = 1.2;
    static constexpr double kDiscToLabel = 7;
    static constexpr double kLabelSize = 12;

    explicit StepScale(OnboardingStep current, QWidget* parent = nullptr);

    OnboardingStep current() const { return m_current; }
    void setCurrent(OnboardingStep step);
    bool isMoving() const;

    // Where things stand at the present size, for hit tests and pictures.
    QRectF discRect(OnboardingStep step) const;
    // None before welcome.
    QRectF connectorRect(OnboardingStep step) const;
    QRectF labelRect(OnboardingStep step) const;
    // How much of the connector before `step` is inked now, 0 to 1.
    double connectorInk(OnboardingStep step) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // How far each stop shows each look, 0 to 1; the drawn levels ease between two of these.
    struct Looks {
        std::array<double, 6> current{};
        std::array<double, 6> reached{};
        std::array<double, 6> passed{};
        static Looks of(OnboardingStep current);
    };
    Looks drawn() const;
    double labelWidth(OnboardingStep step) const;
    double totalWidth() const;
    // The leading x of each part, laid out for the target step.
    double leftOf(OnboardingStep step) const;

    OnboardingStep m_current;
    Looks m_from;
    Looks m_to;
    double m_progress = 1;
    QPointer<QVariantAnimation> m_move;
};

} // namespace tallisk
