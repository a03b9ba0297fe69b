/*
 * Builds page models by passing each constructor or maker what it was given: a runtime source, a
 * runtime, a callback or the owning model. The next-steps model is the exception: its scope is
 * ignored and the object returned adds nothing to its base class. Ownership of each result passes
 * to the caller.
 */
#include "PageModels/PageModels.h"

#include "Onboarding/AppModelOnboardingOwner.h"
#include "Onboarding/OnboardingModel.h"
#include "PageModels/KeywordNotesModel.h"
#include "PageModels/NicheModel.h"
#include "PageModels/ProposerModel.h"
#include "PageModels/ReviewsModel.h"

namespace tallisk {

namespace {

class NullNextStepsModel final : public NextStepsModel {};

} // namespace

std::unique_ptr<ProposerModel> NullPageModelFactory::makeProposer(RuntimeSource runtime,
                                                                  Report fail)
{
    return std::make_unique<ProposerModel>(
        [runtime = std::move(runtime)] {
            // The source is called each time this function runs, not when the model is built; an
            // empty source gives null to the ports.
            return ProposerModel::Ports::live(runtime ? runtime() : nullptr);
        },
        std::move(fail));
}

std::unique_ptr<NextStepsModel> NullPageModelFactory::makeNextSteps(Scope)
{
    return std::make_unique<NullNextStepsModel>();
}

std::unique_ptr<KeywordNotesModel> NullPageModelFactory::makeNotes(RuntimeSource runtime)
{
    return std::make_unique<KeywordNotesModel>(std::move(runtime));
}

std::unique_ptr<NicheModel> NullPageModelFactory::makeNiche(std::shared_ptr<ModelRuntime> runtime)
{
    return std::make_unique<NicheModel>(NicheModel::Services::live(std::move(runtime)));
}

std::unique_ptr<OnboardingModel> NullPageModelFactory::makeOnboarding(AppModel& owner)
{
    return makeOnboardingModel(owner);
}

std::unique_ptr<ReviewsModel> NullPageModelFactory::makeReviews(RuntimeSource runtime,
                                                                Report notify)
{
    return std::make_unique<ReviewsModel>(std::move(runtime), std::move(notify));
}

} // namespace tallisk
