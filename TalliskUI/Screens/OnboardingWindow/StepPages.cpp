/*
 * Builds the page widget for each onboarding step and ties the pages to the window model through a
 * set of callbacks. portsOf wraps the model in closures, factory keeps those ports inside the
 * function it returns, and page picks the widget. The closures hold a QPointer and test it when
 * called, so a page may outlive the window model and then gets an empty answer.
 */
#include "OnboardingWindow/StepPages.h"

#include "AppModel/AppModel.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CompetitorsStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/MeasureStep.h"
#include "OnboardingWindow/WelcomeStep.h"

#include <QPointer>

#include <chrono>
#include <memory>

namespace tallisk {

namespace {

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
    case OnboardingStep::competitors:
        return new CompetitorsStep(model, ports.icons, parent);
    case OnboardingStep::measure:
        // The last step leaves the switch instead of returning inside it, so the function returns
        // a widget on every path and the switch needs no default case.
        break;
    }
    return new MeasureStep(model, ports, parent);
}

// A plain function, so that the window model's guard lives in the coroutine's own frame.
QCoro::Task<std::vector<CatalogueList>> readCatalogue(QPointer<AppModel> owner,
                                                      std::vector<TrackedApp> yourApps)
{
    if (!owner) co_return std::vector<CatalogueList>{};
    // The model is tested before the read starts and is not touched again after the await.
    auto read = co_await owner->readCatalogue(std::move(yourApps));
    co_return std::move(read.lists);
}

// The countries whose keywords need a local word and the quota remembered, read by the
// onboarding's page context on a worker.
QCoro::Task<std::optional<LocalWordsOfferReading>> readLocalWords(QPointer<AppModel> owner)
{
    if (!owner) co_return std::nullopt;
    co_return co_await LocalWordsOfferReading::read(owner.data(), owner->sharedRuntime());
}

// Opens the window model's sheet and calls `closed` once, when its sheet goes away.
void openLocalWords(QPointer<AppModel> owner, std::function<void()> closed)
{
    if (!owner) return;
    owner->openLocalWords();
    // With no sheet up there is no closing to wait for, so `closed` is not called.
    if (!owner->localWords()) return;
    // The handler needs its own connection to end it, but that exists only after connect returns.
    // Both sides share this holder, which is filled in afterwards.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(owner.data(), &AppModel::changed, owner.data(),
                              [owner, watch, closed = std::move(closed)](AppModel::Prop prop) {
                                  if (prop != AppModel::Prop::localWords || !owner ||
                                      owner->localWords())
                                      return;
                                  // Disconnecting first means that a later change of localWords,
                                  // even one set off by `closed`, cannot call it a second time.
                                  QObject::disconnect(*watch);
                                  if (closed) closed();
                              });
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
    // openSettings and icons keep their empty defaults here.
    StepPorts ports;
    const QPointer<AppModel> owner(&model);
    ports.yourAppKeys = [owner] { return owner ? owner->yourAppKeys() : std::set<std::string>{}; };
    ports.readCatalogue = [owner](std::vector<TrackedApp> yourApps) {
        return readCatalogue(owner, std::move(yourApps));
    };
    ports.readLocalWords = [owner] { return readLocalWords(owner); };
    ports.openLocalWords = [owner](std::function<void()> closed) {
        openLocalWords(owner, std::move(closed));
    };
    return ports;
}

} // namespace tallisk
