#pragma once

namespace tallisk {

// A widget effect that draws its widget faded and lifted off its place, as an entrance does.
// Whatever is drawn beside the widget on its behalf (a panel's shadow) asks the effect for both, so
// the two move as one.
class DrawnLift {
public:
    virtual ~DrawnLift() = default;
    // 0 invisible, 1 fully drawn.
    virtual double opacity() const = 0;
    // How far below its place the widget is drawn, in points.
    virtual double offset() const = 0;
};

} // namespace tallisk
