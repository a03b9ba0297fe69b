#include "AppModel/AppModel.h"

#include "NextSteps/NextStep.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/NextSteps/ToDoAnswers.h"

#include <utility>

namespace tallisk {

// The window model as the to-do page's answers reach it.
class AppModelToDoOwner final : public ToDoOwner {
public:
    explicit AppModelToDoOwner(AppModel& model) : m_model(model) {}

    std::shared_ptr<PageContext> context() const override { return m_model.sharedRuntime(); }
    NextStepsModel& nextSteps() override { return m_model.nextSteps(); }
    bool tracksStep(const std::string& stepID) const override
    {
        return m_model.trackingSteps().contains(stepID);
    }
    void markTracking(const std::string& stepID, bool tracking) override
    {
        m_model.mutate<AppModel::Prop::trackingSteps>([&](auto& ids) {
            if (tracking)
                ids.insert(stepID);
            else
                ids.erase(stepID);
        });
    }
    QCoro::Task<> refreshAfterAction() override { return m_model.refreshAfterAction(); }
    QCoro::Task<> refresh() override { return m_model.refresh(); }
    void show(std::string message) override { m_model.show(std::move(message)); }
    void fail(std::string message) override { m_model.fail(std::move(message)); }

private:
    AppModel& m_model;
};

void AppModel::makeToDoAnswers()
{
    m_toDoOwner = std::make_unique<AppModelToDoOwner>(*this);
    m_toDoAnswers = std::make_unique<ToDoAnswers>(*m_toDoOwner);
}

std::optional<Product> AppModel::product(const TrackedApp& app) const
{
    if (!app.id) return std::nullopt;
    for (const auto& product : m_products) {
        for (const auto& held : product.apps()) {
            if (held.id == app.id) return product;
        }
    }
    return std::nullopt;
}

void AppModel::prepare(const NextStep& step)
{
    if (step.drafts.empty() || !m_stepDraftOpener) return;
    const auto holder = product(step.app);
    if (!holder) return;
    m_stepDraftOpener(step, step.drafts.front().language);
    setLastProductID(holder->id);
    if (m_store != step.app.store) setStore(step.app.store);
    setPage(Page::proposer());
}

void AppModel::openKeyword(std::int64_t phraseID, const TrackedApp& app)
{
    const auto holder = product(app);
    if (!holder) return;
    if (m_store != app.store) setStore(app.store);
    setPage(Page::today(holder->id));
    openKeyword(phraseID);
}

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::writeTrack(NextStep step)
{
    return m_toDoAnswers->writeTrack(std::move(step));
}

QCoro::Task<> AppModel::track(NextStep step)
{
    return m_toDoAnswers->track(std::move(step));
}

void AppModel::trackCard(const NextStep& step)
{
    m_toDoAnswers->trackCard(step);
}

void AppModel::notNow(const NextStep& step)
{
    m_toDoAnswers->notNow(step);
}

void AppModel::undoToDo()
{
    m_toDoAnswers->undo();
}

StepWrites AppModel::stepWrites()
{
    return m_toDoAnswers->stepWrites();
}

QCoro::Task<AppModel::Outcome> AppModel::untrack(NextStep step)
{
    return m_toDoAnswers->untrack(std::move(step));
}

} // namespace tallisk
