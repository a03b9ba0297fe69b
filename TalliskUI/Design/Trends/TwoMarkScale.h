#pragma once

#include "Theme/Palette.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QVariantAnimation;

namespace tallisk {

// A flat instrument 62 points high that places a value on a range: a hairline ruler with five
// ticks, a tall signal mark with the value above it, an optional shorter reference mark with its
// caption under the ruler, and the range's ends under the ruler's ends. Without a value it shows
// a hatched band and, when given, why. Marks outside the range stand at the nearer end while their
// figures keep the true number. For assistive technologies the whole is one labelled element.
class TwoMarkScale final : public QWidget {
public:
    static constexpr int kHeight = 62;
    static constexpr double kRulerY = 40;

    struct Values {
        std::optional<double> value;
        std::optional<double> reference;
        std::optional<QString> referenceText;
        std::optional<QString> absent;
        double lower = 0;
        double upper = 100;
    };

    TwoMarkScale(Values values, const QString& accessibility, QWidget* parent = nullptr);

    const Values& values() const { return m_values; }
    // Moves the value and the reference to new numbers, sliding both marks on the shared spring
    // (at once with reduce motion). A value that appears slides in from the lower end; one that
    // goes away switches to the hatched band at once.
    void setMarks(std::optional<double> value, std::optional<double> reference);

    // A figure of the scale: the number rounded half away from zero, as a plain integer.
    static QString figure(double v);
    // The horizontal position of a number for a width: clamped to the range.
    static double position(double v, double lower, double upper, double width);
    // What one drawing put where: the figures' boxes, none for a figure left out.
    struct Drawn {
        std::optional<QRectF> valueFigure;
        std::optional<QRectF> caption;
        std::optional<QRectF> lowerFigure;
        std::optional<QRectF> upperFigure;
    };
    static Drawn paint(QPainter& painter, double width, const Values& values,
                       Appearance appearance);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Values m_values;
    QPointer<QVariantAnimation> m_slide;
};

} // namespace tallisk
