#include "OnboardingWindow/StepPages.h"

#include "AppModel/AppModel.h"
#include "Controls/StepHeading.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/MeasureStep.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Strings/Onboarding.h"
#include "Theme/QtText.h"

#include <QPointer>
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

QWidget* page(OnboardingStep step, OnboardingModel& model, const StepPorts& ports, QWidget* parent)
{
    switch (step) {
    case OnboardingStep::welcome:
        return new WelcomeStep(parent);
    case OnboardingStep::app:
        return new AppStep(model, ports, parent);
    case OnboardingStep::countries:
        return new CountriesStep(model, parent);
    case OnboardingStep::keywords:
        return new KeywordsStep(model, parent);
    case OnboardingStep::measure:
        return new MeasureStep(model, ports.openSettings, parent);
    case OnboardingStep::competitors:
        break;
    }
    // TODO: the competitors page, which comes next.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        new StepHeading(step, stepLead(step), std::nullopt, StepHeading::kStepLeadWidth, holder));
    column->addStretch(1);
    return holder;
}

// A plain function, so that the window model's guard lives in the coroutine's own frame.
QCoro::Task<std::vector<CatalogueList>> readCatalogue(QPointer<AppModel> owner,
                                                      std::vector<TrackedApp> yourApps)
{
    if (!owner) co_return std::vector<CatalogueList>{};
    auto read = co_await owner->readCatalogue(std::move(yourApps));
    co_return std::move(read.lists);
}

} // namespace

QWidget* StepPages::make(OnboardingStep step, OnboardingModel& model, QWidget* parent)
{
    return page(step, model, StepPorts{}, parent);
}

StepPageFactory StepPages::factory(StepPorts ports)
{
    return [ports = std::move(ports)](OnboardingStep step, OnboardingModel& model,
                                      QWidget* parent) { return page(step, model, ports, parent); };
}

StepPorts StepPages::portsOf(AppModel& model)
{
    StepPorts ports;
    const QPointer<AppModel> owner(&model);
    ports.yourAppKeys = [owner] { return owner ? owner->yourAppKeys() : std::set<std::string>{}; };
    ports.readCatalogue = [owner](std::vector<TrackedApp> yourApps) {
        return readCatalogue(owner, std::move(yourApps));
    };
    return ports;
}

} // namespace tallisk
