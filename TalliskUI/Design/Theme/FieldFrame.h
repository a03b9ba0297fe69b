#pragma once

#include "Theme/Palette.h"

#include <QWidget>

namespace tallisk {

// The box of a search or filter field: a rounded rectangle in `fill` with a one-point rule border
// drawn within the edge, following the appearance.
class FieldFrame final : public QWidget {
public:
    FieldFrame(Tone fill, double radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone m_fill;
    double m_radius;
};

} // namespace tallisk
