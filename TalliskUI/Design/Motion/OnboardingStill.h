#pragma once

class QWidget;

namespace tallisk::Motion {

// An environment value of a subtree: the first-run window tells the views inside it to hold
// still, with no scroll container and no live motion (a chooser that never opens, an example
// that shows its end state). The nearest widget that sets it decides; false when none does.
void setOnboardingStill(QWidget& widget, bool still);
bool onboardingStill(const QWidget& widget);

} // namespace tallisk::Motion
