#pragma once

#include "Pages/Niche/NicheStatus.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace tallisk {

class OutlineButton;
class ToneLabel;
class WrappedText;

// The bar of a reading under way: a 4-point rule capsule with the done share in ink over it, never
// shorter than 4 points; the share springs (or fades, under reduce motion) to a new value.
class NicheProgressBar final : public QWidget {
public:
    explicit NicheProgressBar(double fraction, QWidget* parent = nullptr);

    void setFraction(double fraction);
    double fraction() const { return m_fraction; }
    // The fill's width as drawn now.
    double drawnFill() const;

    QSize sizeHint() const override { return {80, 4}; }
    QSize minimumSizeHint() const override { return {80, 4}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    double m_drawn;
    // The move under way; it deletes itself at its end.
    QPointer<QVariantAnimation> m_animation;
};

// While a reading runs: a spinner, the phase, the bar and a "Stop" button; the count is its
// accessible value.
class NicheProgressLine final : public QWidget {
public:
    NicheProgressLine(NicheStatus::Progress progress, std::function<void()> stop,
                      QWidget* parent = nullptr);

    void setProgress(const NicheStatus::Progress& progress);
    const NicheStatus::Progress& progress() const { return m_progress; }
    ToneLabel& phase() const { return *m_phase; }
    NicheProgressBar& bar() const { return *m_bar; }
    OutlineButton& stopButton() const { return *m_stop; }

private:
    NicheStatus::Progress m_progress;
    ToneLabel* m_phase;
    NicheProgressBar* m_bar;
    OutlineButton* m_stop;
};

// After a reading, when something needs saying: a warning circle and a text in the loss colour for
// what stops the reading for now, an information mark and a graphite text otherwise.
class NicheEndingLine final : public QWidget {
public:
    explicit NicheEndingLine(NicheStatus::Line line, QWidget* parent = nullptr);

    const NicheStatus::Line& line() const { return m_line; }
    WrappedText& text() const { return *m_text; }

private:
    NicheStatus::Line m_line;
    WrappedText* m_text;
};

} // namespace tallisk
