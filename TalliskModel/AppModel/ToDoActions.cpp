#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "NextSteps/NextStep.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/ToDo.h"
#include "Text/UnicodeText.h"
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
    std::vector<std::int64_t> created;
    std::optional<std::string> failure; // the plain sentence of the error
    bool invalidMeaning = false;
};

struct InvalidMeaning {};

QCoro::Task<std::optional<AppModel::Outcome>> writeStep(QPointer<AppModel> guard, NextStep step)
{
    if (!guard) co_return std::nullopt;
    co_return co_await guard->writeTrack(std::move(step));
}

QCoro::Task<AppModel::Outcome> untrackStep(QPointer<AppModel> guard, NextStep step)
{
    if (!guard) co_return AppModel::Outcome{std::string(Strings::Notice::noDatabase()), false};
    co_return co_await guard->untrack(std::move(step));
}

QCoro::Task<> trackCardLater(QPointer<AppModel> guard, NextStep step)
{
    if (!guard) co_return;
    auto& steps = guard->nextSteps();
    const auto outcome =
        co_await steps.track(std::move(step), guard->stepWrites(), NextStepsModel::foldDelay);
    if (guard && outcome && !outcome->succeeded) guard->fail(outcome->message);
}

QCoro::Task<> undoLater(QPointer<AppModel> guard)
{
    if (!guard) co_return;
    const auto outcome = co_await guard->nextSteps().undo(guard->stepWrites());
    if (guard && outcome && !outcome->succeeded) guard->fail(outcome->message);
}

} // namespace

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
    if (step.track.empty()) co_return std::nullopt;
    if (!m_runtime || !step.app.id) co_return withoutDatabase();

    // Every target is checked before anything is written.
    std::vector<TrackRequest> requests;
    for (const auto& target : step.track) {
        auto checked = checkTracking(step.app, target.concept_, target.market.country,
                                     target.market.language, target.text);
        if (auto* refused = std::get_if<Outcome>(&checked)) co_return *refused;
        requests.push_back(std::get<TrackRequest>(std::move(checked)));
    }

    const auto runtime = m_runtime;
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
                    if (!concept_.id) throw InvalidMeaning{};
                    const auto phrase =
                        TalliskDatabase::addPhrase(c, *concept_.id, request.market, request.text);
                    if (!phrase.id) throw InvalidMeaning{};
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
    if (written->failure) co_return Outcome{Strings::Notice::trackFailed(*written->failure), false};
    if (written->invalidMeaning)
        co_return Outcome{std::string(Strings::Notice::invalidMeaning()), false};
    m_stepTrackings[step.id] = written->created;

    const QPointer<AppModel> guard(this);
    co_await refreshAfterAction();
    if (!guard) co_return std::nullopt;
    const auto& last = requests.back();
    co_return Outcome{Strings::Notice::tracked(last.text, uppercased(last.market.country)), true};
}

QCoro::Task<> AppModel::track(NextStep step)
{
    if (m_trackingSteps.contains(step.id)) co_return;
    mutate<Prop::trackingSteps>([&](auto& ids) { ids.insert(step.id); });
    const QPointer<AppModel> guard(this);
    const auto outcome = co_await writeTrack(step);
    if (!guard) co_return;
    if (outcome) {
        if (outcome->succeeded) {
            nextSteps().markTracked(step);
            show(outcome->message);
        } else {
            fail(outcome->message);
        }
    }
    mutate<Prop::trackingSteps>([&](auto& ids) { ids.erase(step.id); });
}

void AppModel::trackCard(const NextStep& step)
{
    static_cast<void>(trackCardLater(QPointer<AppModel>(this), step));
}

void AppModel::notNow(const NextStep& step)
{
    nextSteps().notNow(step);
}

void AppModel::undoToDo()
{
    static_cast<void>(undoLater(QPointer<AppModel>(this)));
}

StepWrites AppModel::stepWrites()
{
    const QPointer<AppModel> guard(this);
    return StepWrites{[guard](NextStep step) { return writeStep(guard, std::move(step)); },
                      [guard](NextStep step) { return untrackStep(guard, std::move(step)); }};
}

QCoro::Task<AppModel::Outcome> AppModel::untrack(NextStep step)
{
    if (!m_runtime || !step.app.id)
        co_return Outcome{std::string(Strings::Notice::noDatabase()), false};
    const auto found = m_stepTrackings.find(step.id);
    const std::vector<std::int64_t> created =
        found != m_stepTrackings.end() ? found->second : std::vector<std::int64_t>{};

    const auto runtime = m_runtime;
    const std::int64_t appID = *step.app.id;
    auto removeAll = [runtime, appID, created] {
        runtime->core().db().write([&](Connection& c) {
            for (const auto phraseID : created)
                TalliskDatabase::untrack(c, appID, phraseID);
        });
    };
    try {
        const auto removed = co_await onWorker(this, removeAll);
        if (!removed) co_return Outcome{};
    } catch (...) {
        co_return Outcome{
            Strings::ToDo::undoFailed(Strings::Errors::plain(std::current_exception())), false};
    }
    m_stepTrackings.erase(step.id);
    const QPointer<AppModel> guard(this);
    co_await refresh();
    if (!guard) co_return Outcome{};
    co_return Outcome{Strings::ToDo::untracked(step.word.value_or("")), true};
}

} // namespace tallisk
