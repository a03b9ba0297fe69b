/*
 * Carries out the actions for planning an app and saving its brief. An action takes the runtime
 * from the owner, does its database work on a worker, and then has the owner refresh and show the
 * result. Failures caught on the worker come back as sentences inside the returned value, while an
 * empty answer from the worker ends the action with a default outcome. The owner is a plain
 * reference, so the actions check a QPointer to themselves after waiting on a refresh before they
 * use it again.
 */
#include "Pages/PlanApp/PlanActions.h"

#include "Agent/Runtime.h"
#include "FirstRun/AppPlanner.h"
#include "Pages/PlanApp/PlanAppForm.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Plan.h"
#include "Work/PageContext.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <variant>

namespace tallisk {

namespace {

ActionOutcome planFailed(std::string message)
{
    return {std::move(message), false};
}

} // namespace

// The worker side of the actions. Plain functions, not coroutines: the closures stay out of the
// actions' coroutine frames.
namespace PlansWork {

using SharedRuntime = std::shared_ptr<PageContext>;
// The stored app, or the message of why it was not stored.
using Created = std::variant<TrackedApp, std::string>;
// None, or the sentence of a failure.
using SaveFailure = std::optional<std::string>;

QCoro::Task<std::optional<Created>> create(const QObject* owner, SharedRuntime runtime,
                                           AppPlanRequest request)
{
    return onWorker(owner, [runtime, request]() -> Created {
        auto& core = runtime->core();
        try {
            return AppPlanner::create(request, core.db(), core.today(), core.sleeper().now());
        } catch (const AppPlanRefusal& refusal) {
            // A refusal already carries its own message and passes through unchanged; other
            // exceptions reach the next handler, which wraps them in the add-failed sentence.
            return refusal.message();
        } catch (...) {
            return Strings::Notice::addFailed(Strings::Errors::plain(std::current_exception()));
        }
    });
}

QCoro::Task<std::optional<std::optional<AppBrief>>>
readBrief(const QObject* owner, SharedRuntime runtime, std::int64_t appID)
{
    // The outer optional is the worker's and the inner one the database's: a filled outer with an
    // empty inner means the read worked and found no brief. Exceptions are left to the caller,
    // brief.
    return onWorker(owner, [runtime, appID] { return runtime->core().db().brief(appID); });
}

QCoro::Task<std::optional<SaveFailure>> saveBrief(const QObject* owner, SharedRuntime runtime,
                                                  std::int64_t appID, std::string text)
{
    return onWorker(owner, [runtime, appID, text]() -> SaveFailure {
        try {
            auto& core = runtime->core();
            core.db().saveBrief(appID, text, core.sleeper().now());
            // None stands for success here, since the value describes a failure.
            return std::nullopt;
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace PlansWork

PlanActions::PlanActions(PlanOwner& owner, QObject* parent) : QObject(parent), m_owner(owner) {}

QCoro::Task<ActionOutcome> PlanActions::create(AppPlanRequest request)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return planFailed(std::string(Strings::Notice::noDatabase()));
    // Checked before going to the worker, so an incomplete request costs no database work.
    if (const auto refusal = AppPlanner::refusal(request)) co_return planFailed(refusal->message());

    auto created = co_await PlansWork::create(this, runtime, request);
    if (!created) co_return ActionOutcome{};
    if (const auto* message = std::get_if<std::string>(&*created)) co_return planFailed(*message);
    // The message case has returned above, so the variant holds the app here.
    const auto app = std::get<TrackedApp>(*created);

    const QPointer<PlanActions> guard(this);
    co_await m_owner.refresh();
    if (!guard) co_return ActionOutcome{};
    m_owner.showLaunchPlan(app);
    const auto message = Strings::Plan::created(app.name, m_owner.phraseCount(app));
    m_owner.show(message);
    co_return ActionOutcome{message, true};
}

void PlanActions::open(PlanPrefill prefill)
{
    const auto territory = QLocale().territory();
    std::optional<std::string> region;
    // A locale without a territory has no country code; the region then stays none and the form
    // picks its default countries without one.
    if (territory != QLocale::AnyTerritory)
        region = QLocale::territoryToCode(territory).toStdString();
    m_owner.setSheet(std::make_shared<PlanAppForm>(prefill, region));
}

QCoro::Task<ActionOutcome> PlanActions::create(std::shared_ptr<PlanAppForm> form)
{
    const QPointer<PlanActions> guard(this);
    // The request is a snapshot, so typing during the wait does not change what is created. The
    // shared pointer in this frame keeps the form alive even when its sheet closes.
    auto outcome = co_await create(form->request());
    if (!guard) co_return outcome;
    // Another sheet may have opened meanwhile: only this form's sheet closes.
    if (outcome.succeeded && m_owner.sheet() == form) m_owner.setSheet(nullptr);
    co_return outcome;
}

QCoro::Task<std::optional<AppBrief>> PlanActions::brief(TrackedApp app)
{
    const auto runtime = m_owner.context();
    if (!runtime || !app.id) co_return std::nullopt;
    try {
        auto read = co_await PlansWork::readBrief(this, runtime, *app.id);
        // Flattens the two optionals: an empty worker answer and a missing brief both become none.
        co_return read.value_or(std::nullopt);
    } catch (const std::exception&) {
        // Unreadable counts as no brief: the screens then offer to write one.
        co_return std::nullopt;
    }
}

QCoro::Task<ActionOutcome> PlanActions::saveBrief(std::string text, TrackedApp app)
{
    const auto runtime = m_owner.context();
    if (!runtime || !app.id) co_return planFailed(std::string(Strings::Notice::noDatabase()));
    auto saved = co_await PlansWork::saveBrief(this, runtime, *app.id, text);
    if (!saved) co_return ActionOutcome{};
    // The first star opens the worker's answer, the second the failure sentence inside it.
    if (*saved) co_return planFailed(Strings::Notice::saveFailed(**saved));
    const QPointer<PlanActions> guard(this);
    // Runs after the save, so the pages that read the brief again find the new text.
    co_await m_owner.briefSaved(*app.id);
    if (!guard) co_return ActionOutcome{};
    co_return ActionOutcome{std::string(Strings::Plan::saved()), true};
}

} // namespace tallisk
