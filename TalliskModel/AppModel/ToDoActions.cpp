#include "AppModel/AppModel.h"

#include "NextSteps/NextStep.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "AppModel/PageWork.h"

#include <utility>

namespace tallisk {

std::optional<Product> AppModel::product(const TrackedApp& app) const
{
    if (!app.id) return std::nullopt;
    for (const auto& product : m_products) {
        for (const auto& held : product.apps()) {
            // `app.id` is set here, so a held app without an id never matches.
            if (held.id == app.id) return product;
        }
    }
    return std::nullopt;
}

void AppModel::prepare(const NextStep& step)
{
    if (step.drafts.empty() || !m_stepDraftOpener) return;
    // `product` returns a copy, so `holder` stays valid even if a call below replaces the product
    // list.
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
    return m_work->toDo.writeTrack(std::move(step));
}

QCoro::Task<> AppModel::track(NextStep step)
{
    return m_work->toDo.track(std::move(step));
}

void AppModel::trackCard(const NextStep& step)
{
    m_work->toDo.trackCard(step);
}

void AppModel::notNow(const NextStep& step)
{
    m_work->toDo.notNow(step);
}

void AppModel::undoToDo()
{
    m_work->toDo.undo();
}

StepWrites AppModel::stepWrites()
{
    return m_work->toDo.stepWrites();
}

QCoro::Task<AppModel::Outcome> AppModel::untrack(NextStep step)
{
    return m_work->toDo.untrack(std::move(step));
}

} // namespace tallisk
