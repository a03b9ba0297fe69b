#include "OnboardingWindow/StepPages.h"

#include "Controls/StepHeading.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Strings/Onboarding.h"
#include "Theme/QtText.h"

#include <QVBoxLayout>

namespace tallisk {

namespace {

QString stepLead(OnboardingStep step)
{
    namespace Texts = Strings::Onboarding;
    switch (step) {
    case OnboardingStep::welcome:
        return toQString(Texts::welcomeLead());
    case OnboardingStep::app:
        return toQString(Texts::appLead());
    case OnboardingStep::countries:
        return toQString(Texts::countriesLead());
    case OnboardingStep::keywords:
        return toQString(Texts::keywordsLead());
    case OnboardingStep::competitors:
        return toQString(Texts::competitorsLead());
    case OnboardingStep::measure:
        break;
    }
    return toQString(Texts::measureLead());
}

} // namespace

QWidget* StepPages::make(OnboardingStep step, OnboardingModel&, QWidget* parent)
{
    if (step == OnboardingStep::welcome) return new WelcomeStep(parent);
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new StepHeading(step, stepLead(step), std::nullopt, StepHeading::kStepLeadWidth, page));
    column->addStretch(1);
    return page;
}

} // namespace tallisk
