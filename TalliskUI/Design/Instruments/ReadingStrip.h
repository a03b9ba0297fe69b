#pragma once

#include "ReadModels/Bands.h"
#include "Theme/Palette.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QAbstractAnimation;
class QHBoxLayout;
class QLabel;

namespace tallisk {

class DrawProgress;

// One band's meter: a large figure in the band's colour over a short label, on a card, explained
// by its tooltip. The figure counts up from 0 the first time the card shows and rolls from the
// number on display to each new value; with reduce motion it shows the value at once.
class Dorrel final : public QWidget {
public:
    static constexpr double kFigureSize = 34;
    static constexpr double kLabelSize = 11.5;
    static constexpr double kSettleDelay = 0.2;
    static constexpr int kSettleMilliseconds = 900;

    // `tintOpacity` lightens the tint (a graphite at 70 %).
    Dorrel(std::int64_t value, const QString& label, Tone tint, double tintOpacity,
           const QString& explanation, QWidget* parent = nullptr);

    void setValue(std::int64_t value, const QString& label);
    // Another band taking this meter's place: its colour and explanation.
    void setLook(Tone tint, double tintOpacity, const QString& explanation);
    std::int64_t value() const { return m_value; }
    // The number on display now.
    std::int64_t shown() const { return m_shown; }
    QString figureText() const;
    QString labelText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void settle();
    void display(std::int64_t number);

    std::int64_t m_value;
    std::int64_t m_shown = 0;
    bool m_settledOnce = false;
    class Figure;

    Figure* m_figure;
    QLabel* m_label;
    QPointer<QAbstractAnimation> m_roll;
};

// How many of an app's keywords fall in each rank band today: a meter per band shown for the
// market's search depth (beyond 50 only when the search goes deeper), above a thin bar of the same
// counts that draws in from the left.
class ReadingStrip final : public QWidget {
public:
    static constexpr int kBarHeight = 6;

    ReadingStrip(Bands bands, std::int64_t cap, QWidget* parent = nullptr);

    // New counts or another depth. Meters keep their place in the row: each rolls from the number
    // it showed, whichever band now stands there; a place that is new starts from 0.
    void setBands(Bands bands, std::int64_t cap);

    const std::vector<Dorrel*>& meters() const { return m_meters; }
    const DrawProgress& bar() const { return *m_bar; }

private:
    std::vector<Dorrel*> m_meters;
    QHBoxLayout* m_row;
    Bands m_bands;
    DrawProgress* m_bar;
};

} // namespace tallisk
