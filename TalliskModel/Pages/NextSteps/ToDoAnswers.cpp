/*
 * Carries out the to-do answers that write. A change row's press goes straight through track to
 * writeTrack, while a card's press and an undo hand NextStepsModel the callbacks from stepWrites,
 * which lead back to writeTrack and untrack. writeTrack keeps the phrase ids it created in
 * m_stepTrackings, and untrack reads them to know what to remove. Database work runs in lambdas on
 * a worker, and each coroutine checks a QPointer before it touches this object again after a
 * refresh.
 */
#include "Pages/NextSteps/ToDoAnswers.h"

#include "Agent/Runtime.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/ToDo.h"
#include "Text/UnicodeText.h"
#include "Work/PageContext.h"
#include "Work/TrackRequest.h"
#include "Work/Worker.h"

#include <QPointer>

#include <exception>
#include <utility>
#include <variant>

namespace tallisk {

namespace {

// What one press's writes came to: the phrase ids whose tracking they created, or why nothing
// was written at all.
struct TrackWrite {
    // Follows the order of the targets and may stay empty when the app tracked them all already.
    std::vector<std::int64_t> created;
    std::optional<std::string> failure; // the plain sentence of the error
    bool invalidMeaning = false;
};

// Thrown inside the transaction when a label or phrase yields no id, and caught in the same worker
// lambda.
struct InvalidMeaning {};

ActionOutcome noDatabaseOutcome()
{
    return ActionOutcome{std::string(Strings::Notice::noDatabase()), false};
}

// The guard and the step are taken by value, so they live in the coroutine's frame and not in the
// callback that started it.
QCoro::Task<std::optional<ActionOutcome>> writeStep(QPointer<ToDoAnswers> guard, NextStep step)
{
    if (!guard) co_return std::nullopt;
    co_return co_await guard->writeTrack(std::move(step));
}

QCoro::Task<ActionOutcome> untrackStep(QPointer<ToDoAnswers> guard, NextStep step)
{
    // The return type has no empty case, so a vanished object is answered with a failed outcome.
    if (!guard) co_return noDatabaseOutcome();
    co_return co_await guard->untrack(std::move(step));
}

// The raw owner pointer is used only after the guard is found alive, both at the start and after
// the wait. Success is not announced here; only a failure reaches the owner.
QCoro::Task<> trackCardLater(QPointer<ToDoAnswers> guard, ToDoOwner* owner, NextStep step)
{
    if (!guard) co_return;
    auto& steps = owner->nextSteps();
    const auto outcome =
        co_await steps.track(std::move(step), guard->stepWrites(), NextStepsModel::foldDelay);
    if (guard && outcome && !outcome->succeeded) owner->fail(outcome->message);
}

QCoro::Task<> undoLater(QPointer<ToDoAnswers> guard, ToDoOwner* owner)
{
    if (!guard) co_return;
    const auto outcome = co_await owner->nextSteps().undo(guard->stepWrites());
    if (guard && outcome && !outcome->succeeded) owner->fail(outcome->message);
}

} // namespace

ToDoAnswers::ToDoAnswers(ToDoOwner& owner, QObject* parent) : QObject(parent), m_owner(owner) {}

QCoro::Task<std::optional<ActionOutcome>> ToDoAnswers::writeTrack(NextStep step)
{
    // No targets means nothing to report, which callers must tell apart from a failed outcome.
    if (step.track.empty()) co_return std::nullopt;
    const auto runtime = m_owner.context();
    if (!runtime || !step.app.id) co_return noDatabaseOutcome();

    // Every target is checked before anything is written.
    std::vector<TrackRequest> requests;
    for (const auto& target : step.track) {
        auto checked = checkTracking(step.app, target.concept_, target.market.country,
                                     target.market.language, target.text);
        // The first refusal ends the press with its own message, so a bad third target also stops
        // the first two.
        if (auto* refused = std::get_if<ActionOutcome>(&checked)) co_return *refused;
        requests.push_back(std::get<TrackRequest>(std::move(checked)));
    }

    // The worker lambda captures copies and the shared runtime, so it reads neither this object
    // nor the step.
    const std::int64_t appID = *step.app.id;
    // One transaction: a failure on any target leaves none of the press's trackings behind.
    auto writeAll = [runtime, appID, requests]() -> TrackWrite {
        auto& core = runtime->core();
        const Day today = core.today();
        try {
            return core.db().write([&](Connection& c) {
                TrackWrite write;
                for (const auto& request : requests) {
                    const auto concept_ = TalliskDatabase::addConcept(c, request.label);
                    // Throwing, unlike returning, ends the write as a failure, so targets handled
                    // earlier in the loop are dropped too.
                    if (!concept_.id) throw InvalidMeaning{};
                    const auto phrase =
                        TalliskDatabase::addPhrase(c, *concept_.id, request.market, request.text);
                    if (!phrase.id) throw InvalidMeaning{};
                    // With three targets of which the second was already tracked, created ends up
                    // with the first and third phrase ids.
                    TalliskDatabase::track(c, appID, *phrase.id, today);
                    // A tracking that was already there is not this press's to take back.
                    if (c.changes() > 0) write.created.push_back(*phrase.id);
                }
                return write;
            });
        } catch (const InvalidMeaning&) {
            return TrackWrite{{}, std::nullopt, true};
        } catch (...) {
            return TrackWrite{{}, Strings::Errors::plain(std::current_exception()), false};
        }
    };
    const auto written = co_await onWorker(this, writeAll);
    if (!written) co_return std::nullopt;
    if (written->failure)
        co_return ActionOutcome{Strings::Notice::trackFailed(*written->failure), false};
    if (written->invalidMeaning)
        co_return ActionOutcome{std::string(Strings::Notice::invalidMeaning()), false};
    // Stored before the refresh suspends, so an undo that arrives meanwhile already finds the ids.
    m_stepTrackings[step.id] = written->created;

    const QPointer<ToDoAnswers> guard(this);
    co_await m_owner.refreshAfterAction();
    if (!guard) co_return std::nullopt;
    // There is at least one request, since an empty target list returned early. With targets in fr
    // and then be, the notice names the be phrase and BE.
    const auto& last = requests.back();
    co_return ActionOutcome{Strings::Notice::tracked(last.text, uppercased(last.market.country)),
                            true};
}

QCoro::Task<> ToDoAnswers::track(NextStep step)
{
    // A second press while the first is still writing does nothing.
    if (m_owner.tracksStep(step.id)) co_return;
    m_owner.markTracking(step.id, true);
    const QPointer<ToDoAnswers> guard(this);
    const auto outcome = co_await writeTrack(step);
    if (!guard) co_return;
    if (outcome) {
        if (outcome->succeeded) {
            m_owner.nextSteps().markTracked(step);
            m_owner.show(outcome->message);
        } else {
            m_owner.fail(outcome->message);
        }
    }
    // Success, failure and an empty outcome all come through here, so the row's button does not
    // stay in its working state.
    m_owner.markTracking(step.id, false);
}

void ToDoAnswers::trackCard(const NextStep& step)
{
    // A QCoro task starts at once and runs on after its handle is dropped, so the press returns
    // without waiting.
    static_cast<void>(trackCardLater(QPointer<ToDoAnswers>(this), &m_owner, step));
}

void ToDoAnswers::notNow(const NextStep& step)
{
    m_owner.nextSteps().notNow(step);
}

void ToDoAnswers::undo()
{
    static_cast<void>(undoLater(QPointer<ToDoAnswers>(this), &m_owner));
}

StepWrites ToDoAnswers::stepWrites()
{
    // The callbacks hold a guard instead of this, because the model may call them after this
    // object is gone.
    const QPointer<ToDoAnswers> guard(this);
    return StepWrites{[guard](NextStep step) { return writeStep(guard, std::move(step)); },
                      [guard](NextStep step) { return untrackStep(guard, std::move(step)); }};
}

QCoro::Task<ActionOutcome> ToDoAnswers::untrack(NextStep step)
{
    const auto runtime = m_owner.context();
    if (!runtime || !step.app.id) co_return noDatabaseOutcome();
    // A step without a record gives an empty list, and the write then removes nothing.
    const auto found = m_stepTrackings.find(step.id);
    const std::vector<std::int64_t> created =
        found != m_stepTrackings.end() ? found->second : std::vector<std::int64_t>{};

    const std::int64_t appID = *step.app.id;
    auto removeAll = [runtime, appID, created] {
        runtime->core().db().write([&](Connection& c) {
            for (const auto phraseID : created)
                TalliskDatabase::untrack(c, appID, phraseID);
        });
    };
    // Errors from the worker surface at this await. The record is erased only further down, so a
    // failed removal keeps the ids for another try.
    try {
        const auto removed = co_await onWorker(this, removeAll);
        if (!removed) co_return ActionOutcome{};
    } catch (...) {
        co_return ActionOutcome{
            Strings::ToDo::undoFailed(Strings::Errors::plain(std::current_exception())), false};
    }
    m_stepTrackings.erase(step.id);
    const QPointer<ToDoAnswers> guard(this);
    co_await m_owner.refresh();
    if (!guard) co_return ActionOutcome{};
    co_return ActionOutcome{Strings::ToDo::untracked(step.word.value_or("")), true};
}

} // namespace tallisk
