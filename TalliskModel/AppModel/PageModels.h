#pragma once

#include "ReadModels/DataTable.h"
#include "Records/TrackedApp.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tallisk {

class AppModel;
class KeywordNotesModel; // PageModels/KeywordNotesModel.h
class ModelClock;
class LocalWordsModel; // PageModels/LocalWordsModel.h
class PageContext;
class NextStepsModel;  // PageModels/NextStepsModel.h
class NicheModel;      // PageModels/NicheModel.h
class OnboardingModel; // Onboarding/OnboardingModel.h
class ProposerModel;   // PageModels/ProposerModel.h
class ReviewsModel;    // PageModels/ReviewsModel.h

// The page models of the screens, as far as the window model reaches them. Each is created on
// first use through `PageModelFactory` and lives as long as the window model.

// Makes the page models: the window model uses the live ones unless it is handed another factory
// (tests hand fakes). The callbacks a factory is handed hold the window model weakly and do
// nothing once it is gone.
class PageModelFactory {
public:
    using Report = std::function<void(const std::string& text)>;
    using Scope = std::function<std::optional<std::set<std::int64_t>>()>;
    using RuntimeSource = std::function<std::shared_ptr<PageContext>()>;

    virtual ~PageModelFactory() = default;
    // `runtime` answers the window's runtime once it is open; `fail` reports a failure on the
    // window's failure line.
    virtual std::unique_ptr<ProposerModel> makeProposer(RuntimeSource runtime, Report fail) = 0;
    // `scope` answers the ids of the apps of the product on screen. The dismissed steps start from
    // the preferences' "nextSteps.dismissed" text. Without a runtime the model never refreshes.
    virtual std::unique_ptr<NextStepsModel> makeNextSteps(Scope scope,
                                                          std::shared_ptr<PageContext> runtime,
                                                          std::shared_ptr<ModelClock> clock) = 0;
    // `runtime` answers the window's runtime once it is open.
    virtual std::unique_ptr<KeywordNotesModel> makeNotes(RuntimeSource runtime) = 0;
    // Called only when the window model has a runtime, which the model keeps.
    virtual std::unique_ptr<NicheModel> makeNiche(std::shared_ptr<PageContext> runtime) = 0;
    virtual std::unique_ptr<OnboardingModel> makeOnboarding(AppModel& owner) = 0;
    // `runtime` answers the window's runtime once it is open; `notify` shows a short confirmation
    // on the window's notice line.
    virtual std::unique_ptr<ReviewsModel> makeReviews(RuntimeSource runtime, Report notify) = 0;
};

// The program's page models, each over the window's runtime.
class LivePageModelFactory final : public PageModelFactory {
public:
    std::unique_ptr<ProposerModel> makeProposer(RuntimeSource runtime, Report fail) override;
    std::unique_ptr<NextStepsModel> makeNextSteps(Scope scope, std::shared_ptr<PageContext> runtime,
                                                  std::shared_ptr<ModelClock> clock) override;
    std::unique_ptr<KeywordNotesModel> makeNotes(RuntimeSource runtime) override;
    std::unique_ptr<NicheModel> makeNiche(std::shared_ptr<PageContext> runtime) override;
    std::unique_ptr<OnboardingModel> makeOnboarding(AppModel& owner) override;
    std::unique_ptr<ReviewsModel> makeReviews(RuntimeSource runtime, Report notify) override;
};

} // namespace tallisk
