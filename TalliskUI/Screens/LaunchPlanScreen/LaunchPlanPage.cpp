/*
 * Keeps one LaunchPlanScreen in step with the model's launch plan. A change of plan replaces the
 * whole screen rather than updating it, and the actions given to the screen lead back into the
 * model.
 */
#include "LaunchPlanScreen/LaunchPlanPage.h"

#include "AppModel/AppModel.h"
#include "FirstRun/LaunchPlan.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "Theme/Discard.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tallisk {

LaunchPlanPage::LaunchPlanPage(AppModel& model, QWidget* parent)
    : LaunchPlanPage(ScreenContext{model}, parent)
{
}

LaunchPlanPage::LaunchPlanPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Builds from what the model holds now; the connection below reports later changes alone.
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::launchPlanRead) rebuild();
    });
}

void LaunchPlanPage::rebuild()
{
    const auto plan = m_model.launchPlan();
    // The same plan object means nothing to redraw. Keeping the screen also keeps its open
    // popovers and its expanded table.
    if (m_screen != nullptr && plan.shared() == m_shown) return;
    discard(m_screen);
    m_screen = nullptr;
    m_shown = plan.shared();
    if (!plan) return;
    const auto app = plan->app;
    // The actions may outlive the model, so they hold a guarded pointer and do nothing once it is
    // null.
    const QPointer<AppModel> model(&m_model);
    LaunchPlanActions actions;
    actions.perform = [model](LaunchStepLine::Action action) {
        if (!model) return;
        if (action == LaunchStepLine::Action::findMore) model->setPage(Page::ideas());
        if (action == LaunchStepLine::Action::writeListing) model->setPage(Page::proposer());
    };
    // The app is captured with the plan, so a save goes to the app the brief was drawn for.
    actions.saveBrief = [model, app](std::string text) -> QCoro::Task<ActionOutcome> {
        if (!model) co_return ActionOutcome{};
        co_return co_await model->saveBrief(std::move(text), app);
    };
    actions.link = [model, app](std::string text) -> QCoro::Task<ActionOutcome> {
        if (!model) co_return ActionOutcome{};
        co_return co_await model->linkDraft(app, std::move(text));
    };
    m_screen = new LaunchPlanScreen(*plan, std::move(actions), true, m_icons, this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
