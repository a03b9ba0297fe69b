#pragma once

#include "Pages/PageRoute.h"

#include <functional>

class QWidget;

namespace tallisk {

class AppModel;

// Builds a screen of the page area over the window model, or answers null when the window has no
// such screen yet: the page area then shows the still not-available placeholder in its place.
using PageScreenFactory =
    std::function<QWidget*(PageScreen screen, AppModel& model, QWidget* parent)>;

// The window's one map from a screen to the widget that shows it. A new screen joins here and
// nowhere else: the page switch already decides when it shows and feeds it nothing but the model.
QWidget* buildPageScreen(PageScreen screen, AppModel& model, QWidget* parent);

// The widget of one place of the page area other than the day-page stack: the placeholder, the
// no-app view, or a screen from `factory` (the still placeholder when it has none). Null for
// nothing.
QWidget* buildPageLayer(const PageView& view, AppModel& model, const PageScreenFactory& factory,
                        QWidget* parent);

} // namespace tallisk
