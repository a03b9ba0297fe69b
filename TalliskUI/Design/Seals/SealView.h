#pragma once

#include "ReadModels/Seal.h"
#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

class PhIcon;

// The seal of the day: a tinted capsule that says in one line whether today's measurement of the
// app is complete, running, suspect, interrupted or not started, with a mark to match. A complete
// day's check is stamped in (from 1.35× and transparent to its size, 0.3 s after the seal shows,
// over 0.34 s); with reduce motion it shows at once.
class SealView final : public QWidget {
public:
    static constexpr double kTextSize = 12.5;
    static constexpr double kStampScale = 1.35;

    struct Tints {
        Tone tint;
        Tone text;
        bool operator==(const Tints&) const = default;
    };
    static Tints tints(const SealState& state);
    // The line's two runs: the first part of `text` (split at " · "), and the rest joined with
    // "  ·  " after a leading "  ·  " (empty when there is one part).
    struct Line {
        QString lead;
        QString rest;
        bool operator==(const Line&) const = default;
    };
    static Line line(const QString& text);

    SealView(SealState state, const QString& text, QWidget* parent = nullptr);

    const SealState& state() const { return m_state; }
    // The stamp's progress, 0 (not yet) to 1 (stamped): scale and opacity of a complete mark.
    double stamp() const { return m_stamp; }
    double markScale() const;
    double markOpacity() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFont leadFont() const;
    QFont restFont() const;

    SealState m_state;
    Line m_line;
    QWidget* m_mark = nullptr;
    double m_stamp = 0;
    bool m_stampStarted = false;
};

} // namespace tallisk
