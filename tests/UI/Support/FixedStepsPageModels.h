#pragma once

#include "AppModel/PageModels.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/Proposer/ProposerConsoles.h"
#include "Pages/Proposer/ProposerModel.h"

#include <memory>
#include <utility>

namespace tallisk::testing {

// The live page models over the world's runtime, but for the to-do list, whose advisor answers
// with the report the test holds when the model computes (the advisor's own would find nothing
// to say about a day or two of data), and, when given, the proposer's consoles (loopback ones).
class FixedStepsPageModels final : public PageModelFactory {
public:
    explicit FixedStepsPageModels(std::shared_ptr<NextStepsReport> report,
                                  std::shared_ptr<ProposerConsoles> consoles = nullptr)
        : m_report(std::move(report)), m_consoles(std::move(consoles))
    {
    }

    std::unique_ptr<ProposerModel> makeProposer(RuntimeSource runtime, Report fail) override
    {
        if (!m_consoles) return m_live.makeProposer(std::move(runtime), std::move(fail));
        return std::make_unique<ProposerModel>(
            [runtime = std::move(runtime), consoles = m_consoles] {
                auto ports = ProposerModel::Ports::live(runtime ? runtime() : nullptr);
                if (ports) ports->consoles = consoles;
                return ports;
            },
            std::move(fail));
    }
    std::unique_ptr<NextStepsModel> makeNextSteps(Scope scope, std::shared_ptr<PageContext> runtime,
                                                  std::shared_ptr<ModelClock> clock) override
    {
        NextStepsModel::Services services{
            std::move(runtime), std::move(clock), DismissalStore::memory(std::nullopt),
            [report = m_report](const TalliskDatabase&, Day day, std::stop_token) {
                NextStepsReport out = *report;
                out.day = day;
                return out;
            }};
        auto model = std::make_unique<NextStepsModel>(std::move(services));
        model->setScope(std::move(scope));
        return model;
    }
    std::unique_ptr<KeywordNotesModel> makeNotes(RuntimeSource runtime) override
    {
        return m_live.makeNotes(std::move(runtime));
    }
    std::unique_ptr<NicheModel> makeNiche(std::shared_ptr<PageContext> runtime) override
    {
        return m_live.makeNiche(std::move(runtime));
    }
    std::unique_ptr<OnboardingModel> makeOnboarding(AppModel& owner) override
    {
        return m_live.makeOnboarding(owner);
    }
    std::unique_ptr<ReviewsModel> makeReviews(RuntimeSource runtime, Report notify) override
    {
        return m_live.makeReviews(std::move(runtime), std::move(notify));
    }

private:
    LivePageModelFactory m_live;
    std::shared_ptr<NextStepsReport> m_report;
    std::shared_ptr<ProposerConsoles> m_consoles;
};

} // namespace tallisk::testing
