/*
 * Follows a list of competitors one after another and reads the change history of rivals. The
 * owner holds the run's progress and the stop request; the loop here updates the progress after
 * each attempt, ends early on a stop or a cut, and refreshes before clearing the run and reporting
 * one sentence. A run that is set blocks a second one, so it must be cleared at the end.
 */
#include "Pages/Competitors/FollowRunActions.h"

#include "Agent/Runtime.h"
#include "Measurement/RivalChanges.h"
#include "Strings/Coherence.h"
#include "Strings/Competitors.h"
#include "Work/PageContext.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace tallisk {

FollowRunActions::FollowRunActions(FollowRunOwner& owner, QObject* parent)
    : QObject(parent), m_owner(owner)
{
}

QCoro::Task<> FollowRunActions::follow(std::vector<FoundCompetitor> all, bool top)
{
    if (m_owner.running()) {
        // A second run is refused silently when the current one is on show; otherwise the notice
        // names the app it was started from, with an empty name if that app is not in the list.
        if (!m_owner.shownRun()) {
            const auto run = *m_owner.running();
            std::string name;
            for (const auto& app : m_owner.allApps()) {
                if (app.id == run.appID) {
                    name = app.displayName();
                    break;
                }
            }
            m_owner.show(Strings::Coherence::followRunElsewhere(name, run.done, run.total));
        }
        co_return;
    }
    std::vector<FoundCompetitor> pending;
    for (auto& found : all) {
        if (!m_owner.followsInFlight().contains(followKey(found.app.store, found.app.storeID)))
            pending.push_back(std::move(found));
    }
    if (pending.empty()) co_return;

    m_owner.setStopsRun(false);
    const auto from = m_owner.appOnScreen();
    m_owner.setRunning(FollowRun{static_cast<std::int64_t>(pending.size()), 0, 0, top,
                                 from ? from->id : std::nullopt});

    // The object can be destroyed during an await, so the guard is tested after each one in this
    // method before the owner is touched.
    const QPointer<FollowRunActions> guard(this);
    std::vector<std::string> failures;
    std::optional<FollowCut> cut;
    for (const auto& found : pending) {
        // A stop takes effect between attempts; the one under way still finishes and its result is
        // counted.
        if (m_owner.stopsRun()) break;
        const auto country = found.countries.empty() ? found.best.country : found.countries.front();
        const auto result =
            co_await m_owner.follow(found.app.storeID, found.app.store, country, from);
        if (!guard) co_return;
        switch (result.kind) {
        case FollowResult::Kind::failed:
            m_owner.editRunning([](FollowRun& run) { ++run.done; });
            failures.push_back(result.sentence);
            break;
        case FollowResult::Kind::cut:
            m_owner.editRunning([](FollowRun& run) { ++run.done; });
            cut = result.cut;
            break;
        case FollowResult::Kind::followed:
            m_owner.editRunning([](FollowRun& run) { ++run.done; });
            m_owner.editRunning([](FollowRun& run) { ++run.followed; });
            break;
        case FollowResult::Kind::skipped:
            // A skipped app shrinks the total instead of counting as done: of five, one skipped,
            // one failed and three followed end as 4 total, 4 done and 3 followed.
            m_owner.editRunning([](FollowRun& run) { --run.total; });
            break;
        }
        if (cut) break;
    }

    // Copied before the refresh because the run and the stop flag are cleared after it, yet the
    // report needs them. The run stays set during the refresh, so another cannot start in between.
    const auto total = m_owner.running()->total;
    const auto followed = m_owner.running()->followed;
    const bool stopped = m_owner.stopsRun();
    co_await m_owner.refresh();
    if (!guard) co_return;
    m_owner.setRunning(std::nullopt);
    m_owner.setStopsRun(false);

    // One report is given, in this order: a cut outranks a stop, and a stop outranks failures.
    if (cut) {
        switch (cut->kind) {
        case FollowCut::Kind::offline:
            m_owner.fail(Strings::Competitors::cutOffline(followed, total));
            break;
        case FollowCut::Kind::slowDown:
            m_owner.fail(Strings::Competitors::cutSlowDown(followed, total));
            break;
        case FollowCut::Kind::other:
            m_owner.fail(Strings::Competitors::cut(followed, total, cut->sentence));
            break;
        }
    } else if (stopped) {
        m_owner.show(Strings::Competitors::stopped(followed));
    } else if (!failures.empty()) {
        m_owner.fail(Strings::Competitors::followedMany(followed, total, mostFrequent(failures)));
    } else {
        m_owner.show(Strings::Competitors::followedMany(followed, total, std::nullopt));
    }
}

QCoro::Task<std::optional<std::vector<RivalChange>>> FollowRunActions::rivalHistory(TrackedApp app)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return std::nullopt;
    std::optional<std::vector<RivalChange>> history;
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto read = [runtime, app = std::move(app)] {
        return RivalChanges::history(runtime->core().db(), app);
    };
    try {
        history = co_await onWorker(this, std::move(read));
    } catch (const std::exception&) {
        // The sheet then shows the recent changes the page holds.
        co_return std::nullopt;
    }
    co_return history;
}

std::optional<std::string> FollowRunActions::mostFrequent(const std::vector<std::string>& sentences)
{
    std::optional<std::string> best;
    long bestCount = 0;
    for (const auto& sentence : sentences) {
        const auto count = std::count(sentences.begin(), sentences.end(), sentence);
        // Only a strictly higher count replaces the best, so a tie goes to the sentence seen
        // first: A, B, B, A gives A. An empty list gives none.
        if (count > bestCount) {
            best = sentence;
            bestCount = count;
        }
    }
    return best;
}

} // namespace tallisk
