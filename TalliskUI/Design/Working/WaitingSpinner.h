#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;

namespace tallisk {

class Spinner;

// The loading mark of a page whose data is not ready: a spinner that stays invisible for the
// first 0.15 s, so that a quick load shows nothing, then fades in over 0.15 s. Each wait shows a
// new one.
class WaitingSpinner final : public QWidget {
public:
    static constexpr double kDelaySeconds = 0.15;
    static constexpr int kFadeMilliseconds = 150;

    explicit WaitingSpinner(double size, QWidget* parent = nullptr);

    double opacity() const;
    const Spinner& spinner() const { return *m_spinner; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Spinner* m_spinner;
    QGraphicsOpacityEffect* m_fade;
    bool m_started = false;
};

} // namespace tallisk
