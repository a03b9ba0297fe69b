/*
 * Builds page models on request and hands each one's ownership to the caller, keeping nothing
 * itself. Some models receive a function that answers the runtime, so they can be made before the
 * window has one; others receive the runtime pointer itself and work with what it held at that
 * moment.
 */
#include "AppModel/PageModels.h"

#include "Work/PageContext.h"
#include "AppModel/AppModelOnboardingOwner.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/Niche/NicheModel.h"
#include "Pages/Proposer/ProposerModel.h"
#include "Pages/Reviews/ReviewsModel.h"

namespace tallisk {

std::unique_ptr<ProposerModel> LivePageModelFactory::makeProposer(RuntimeSource runtime,
                                                                  Report fail)
{
    return std::make_unique<ProposerModel>(
        [runtime = std::move(runtime)] {
            // The source is asked when the model calls this function, not while the model is being
            // made. An empty source and a source without a runtime both arrive as a null pointer.
            return ProposerModel::Ports::live(runtime ? runtime() : nullptr);
        },
        std::move(fail));
}

std::unique_ptr<NextStepsModel>
LivePageModelFactory::makeNextSteps(Scope scope, std::shared_ptr<PageContext> runtime,
                                    std::shared_ptr<ModelClock> clock)
{
    auto* preferences = runtime ? runtime->preferences() : nullptr;
    // `runtime` is copied here, not moved: a braced list is evaluated left to right, and the
    // dismissal store further along still needs the pointer.
    NextStepsModel::Services services{
        runtime, std::move(clock), DismissalStore::preferences(runtime, preferences), {}};
    auto model = std::make_unique<NextStepsModel>(std::move(services));
    // The scope is set before the model is handed out, so no caller meets it without one.
    model->setScope(std::move(scope));
    return model;
}

std::unique_ptr<KeywordNotesModel> LivePageModelFactory::makeNotes(RuntimeSource runtime)
{
    return std::make_unique<KeywordNotesModel>(std::move(runtime));
}

std::unique_ptr<NicheModel> LivePageModelFactory::makeNiche(std::shared_ptr<PageContext> runtime)
{
    return std::make_unique<NicheModel>(NicheModel::Services::live(std::move(runtime)));
}

std::unique_ptr<OnboardingModel> LivePageModelFactory::makeOnboarding(AppModel& owner)
{
    return makeOnboardingModel(owner);
}

std::unique_ptr<ReviewsModel> LivePageModelFactory::makeReviews(RuntimeSource runtime,
                                                                Report notify)
{
    return std::make_unique<ReviewsModel>(std::move(runtime), std::move(notify));
}

} // namespace tallisk
