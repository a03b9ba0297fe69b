#pragma once

#include "Glyphs/Ph.h"
#include "Theme/Palette.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace tallisk {

class FrameTicker;

// One glyph in a square of `size` points. Its colour is the foreground of its surroundings (the
// palette's window text, as a label's) unless a tone is set. The glyph is decoration: the text or
// tooltip of the control that holds it carries the meaning.
class PhIcon : public QWidget {
public:
    PhIcon(Ph glyph, double size, PhWeight weight, QWidget* parent = nullptr);

    Ph glyph() const { return m_glyph; }
    double glyphSize() const { return m_size; }
    PhWeight weight() const { return m_weight; }
    void setGlyph(Ph glyph);
    void setTone(std::optional<Tone> tone);
    std::optional<Tone> tone() const { return m_tone; }
    // The glyph's strength, 1 by default (a row's chevron dims itself).
    void setOpacity(double opacity);
    double opacity() const { return m_opacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The clockwise rotation about the centre, in degrees, of the glyph being painted.
    virtual double angle() const { return 0; }

private:
    Ph m_glyph;
    double m_size;
    PhWeight m_weight;
    std::optional<Tone> m_tone;
    double m_opacity = 1;
};

// A glyph that turns while work is under way: one full clockwise turn every 1.2 s at constant
// speed, its angle taken from the frame clock, so that turning glyphs on screen turn in step.
// Inactive, or with reduce motion on, it stands still. Always the regular weight.
class TurningIcon final : public PhIcon {
public:
    static constexpr double kTurnSeconds = 1.2;

    TurningIcon(Ph glyph, double size, bool active, QWidget* parent = nullptr);

    void setActive(bool active);
    bool active() const { return m_active; }
    double angle() const override;

private:
    bool m_active;
    FrameTicker* m_ticker;
};

// A text with a glyph before it. The text is shown as given, as plain text.
class PhLabel : public QWidget {
public:
    static constexpr int kSpacing = 6;

    PhLabel(const QString& title, Ph glyph, double size, PhWeight weight,
            QWidget* parent = nullptr);

    PhIcon& icon() const { return *m_icon; }
    QLabel& title() const { return *m_title; }

protected:
    enum class Side { leading, trailing };
    PhLabel(const QString& title, Ph glyph, double size, PhWeight weight, Side side,
            QWidget* parent);

private:
    PhIcon* m_icon;
    QLabel* m_title;
};

// The same with the glyph after the text, 6 points on: a link that leads on ("Every Keyword →").
class TrailingIconLabel final : public PhLabel {
public:
    TrailingIconLabel(const QString& title, Ph glyph, double size, PhWeight weight,
                      QWidget* parent = nullptr);
};

} // namespace tallisk
