#pragma once

#include "OnboardingWindow/StepPorts.h"
#include "Records/OnboardingStep.h"

#include <functional>

class QWidget;

namespace tallisk {

class AppModel;
class OnboardingModel;

// Makes the page of one first-run step over the model, as a child of `parent`. The window asks it
// each time a step comes on screen.
using StepPageFactory =
    std::function<QWidget*(OnboardingStep step, OnboardingModel& model, QWidget* parent)>;

namespace StepPages {

// The page of each step, without a window model behind it (a picture of the window).
QWidget* make(OnboardingStep step, OnboardingModel& model, QWidget* parent);
// The pages, asking the window model through `ports`.
StepPageFactory factory(StepPorts ports);
// The ports of a window model; each answers as a missing window model once it is gone.
StepPorts portsOf(AppModel& model);

} // namespace StepPages

} // namespace tallisk
