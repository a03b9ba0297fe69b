#pragma once

#include "Layouts/BareLayout.h"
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

using BareLayout::column;
using BareLayout::row;
// Plain text in the system face at `size` points, wrapping.
ToneLabel* text(const std::string& text, Tone tone, double size, QWidget* parent,
                QFont::Weight weight = QFont::Normal);

} // namespace ReviewsLayout

} // namespace tallisk
