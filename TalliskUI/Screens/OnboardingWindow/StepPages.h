#pragma once

#include "Records/OnboardingStep.h"

#include <functional>

class QWidget;

namespace tallisk {

class OnboardingModel;

// Makes the page of one first-run step over the model, as a child of `parent`. The window asks it
// each time a step comes on screen.
using StepPageFactory =
    std::function<QWidget*(OnboardingStep step, OnboardingModel& model, QWidget* parent)>;

namespace StepPages {

// The pages there are: the welcome page, and for each later step its heading over an otherwise
// empty page until that step's own page exists.
QWidget* make(OnboardingStep step, OnboardingModel& model, QWidget* parent);

} // namespace StepPages

} // namespace tallisk
