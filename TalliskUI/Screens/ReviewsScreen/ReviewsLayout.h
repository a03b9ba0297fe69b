#pragma once

#include "Theme/Palette.h"

#include <QFont>

#include <string>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace tallisk {

class ToneLabel;

// The layouts and labels the reviews page's views build over and over.
namespace ReviewsLayout {

// A column or a row without margins, `spacing` points apart, set on `widget`.
QVBoxLayout* column(QWidget* widget, int spacing);
QHBoxLayout* row(QWidget* widget, int spacing);
// Plain text in the system face at `size` points, wrapping.
ToneLabel* text(const std::string& text, Tone tone, double size, QWidget* parent,
                QFont::Weight weight = QFont::Normal);

} // namespace ReviewsLayout

} // namespace tallisk
