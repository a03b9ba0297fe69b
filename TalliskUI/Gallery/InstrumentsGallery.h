#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the overview's instruments: the rank scale, hovered and with every keyword
// ranked; and the readings: status values, traces and the reading strip.
QWidget* scalesPage(QWidget* parent);
QWidget* readingsPage(QWidget* parent);

} // namespace tallisk
