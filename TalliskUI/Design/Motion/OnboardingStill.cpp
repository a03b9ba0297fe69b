/*
 * Keeps the flag as a dynamic property on the widget itself and looks it up by walking from a
 * widget through its parents.
 */
#include "Motion/OnboardingStill.h"

#include <QVariant>
#include <QWidget>

namespace tallisk::Motion {

namespace {

constexpr const char* kStillProperty = "talliskOnboardingStill";

} // namespace

void setOnboardingStill(QWidget& widget, bool still)
{
    widget.setProperty(kStillProperty, still);
}

bool onboardingStill(const QWidget& widget)
{
    for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
        const QVariant value = w->property(kStillProperty);
        // A widget set to false also ends the walk, so it overrides a true further up.
        if (value.isValid()) return value.toBool();
    }
    return false;
}

} // namespace tallisk::Motion
