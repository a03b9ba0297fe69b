/*
 * Keeps the list of next steps and the user's answers to them. A refresh computes a report on a
 * worker and installs it; what an app's page shows is that report corrected by the put-aside
 * steps, the departures and the returning steps. Pressing an answer changes this state at once,
 * before its write has finished, and a failed write turns the change back. Serial numbers tie
 * timers and results to the press that started them, and the pruning after each install or notice
 * drops departures no longer needed.
 */
#include "Pages/NextSteps/NextStepsModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "LocalWords/LocalWordsStep.h"
#include "LocalWords/Vocabulary.h"
#include "NextSteps/NextSteps.h"
#include "NextSteps/NextStepsTable.h"
#include "Platform/Preferences.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Steps.h"
#include "Text/ASCIIText.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QPointer>
#include <QThreadPool>
#include <QUuid>

#include <algorithm>
#include <mutex>
#include <utility>

namespace tallisk {

namespace {

// One thread, so that the record's writes land in the order they were made.
QThreadPool& dismissalWriter()
{
    // Made on first use and never deleted, so the pool is not torn down at exit while a write is
    // still queued.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// The parts of the latest report, shared by the copies of the computation; a refresh computes on
// a worker, so they are guarded.
struct KeptParts {
    std::mutex mutex;
    NextSteps::ReportCache cache;
};

} // namespace

DismissalStore DismissalStore::preferences(std::shared_ptr<PageContext> holder,
                                           Preferences* preferences)
{
    // Without preferences the record lives in memory only and starts empty.
    if (!preferences) return memory(std::nullopt);
    DismissalStore store;
    store.read = [preferences]() -> std::optional<std::string> {
        try {
            return preferences->string(NextStepDismissals::storageKey);
        } catch (...) {
            return std::nullopt;
        }
    };
    store.write = [holder = std::move(holder), preferences](const std::string& text) {
        // The queued task has its own copies of `holder` and the text, so both last until the
        // write has run, even when the store is gone by then.
        dismissalWriter().start([holder, preferences, text] {
            try {
                preferences->setString(NextStepDismissals::storageKey, text);
            } catch (...) {
                // The record stays in memory; the next change writes it whole again.
            }
        });
    };
    store.readsFile = true;
    return store;
}

DismissalStore DismissalStore::memory(std::optional<std::string> start)
{
    // Both closures share one box, so a read returns what the last write left, also through copies
    // of the store.
    auto box = std::make_shared<std::optional<std::string>>(std::move(start));
    return {[box] { return *box; }, [box](const std::string& text) { *box = text; }};
}

NextStepsModel::NextStepsModel() : NextStepsModel(Services{}) {}

NextStepsModel::NextStepsModel(Services services, QObject* parent)
    : QObject(parent), m_runtime(std::move(services.runtime)), m_clock(std::move(services.clock)),
      m_store(std::move(services.store)), m_compute(std::move(services.compute))
{
    if (!m_clock) m_clock = std::make_shared<SystemModelClock>();
    if (!m_compute) {
        // Each refresh redoes only the apps whose data moved since the one before.
        auto kept = std::make_shared<KeptParts>();
        m_compute = [kept](const TalliskDatabase& db, Day today, std::stop_token stop) {
            // The lock is held for the whole computation, as the cache is used throughout it. Two
            // computations sharing the cache therefore run one after the other.
            const std::lock_guard lock(kept->mutex);
            return NextSteps::compute(db, today,
                                      LocalWords::advisorHooks([stop]() -> const Vocabulary& {
                                          return Vocabulary::system(stop);
                                      }),
                                      kept->cache);
        };
    }
    // A store backed by a file is not read here; refresh() reads it on its worker. Other stores
    // are read at once.
    m_dismissalsUnread = m_store.readsFile;
    if (!m_dismissalsUnread)
        m_dismissals = NextStepDismissals(m_store.read ? m_store.read() : std::nullopt);
}

void NextStepsModel::attach(std::shared_ptr<PageContext> runtime, DismissalStore store)
{
    // Works only for a model that has no runtime yet: a second call, or one with none, changes
    // nothing. Unlike the constructor, it sets the record through assign(), which names the field
    // that changed.
    if (m_runtime || !runtime) return;
    m_runtime = std::move(runtime);
    m_store = std::move(store);
    m_dismissalsUnread = m_store.readsFile;
    if (!m_dismissalsUnread)
        assign(m_dismissals, NextStepDismissals(m_store.read ? m_store.read() : std::nullopt),
               Field::dismissals);
}

NextStepsModel::NextStepsModel(NextStepsReport preview, NextStepDismissals dismissals,
                               DismissalStore store, std::shared_ptr<ModelClock> clock)
    : m_report(std::move(preview)), m_dismissals(std::move(dismissals)), m_clock(std::move(clock)),
      m_store(std::move(store))
{
    // No runtime is set, so refresh() returns at once and the given report stands unless attach()
    // follows.
    if (!m_clock) m_clock = std::make_shared<SystemModelClock>();
}

NextStepsModel::~NextStepsModel() = default;

void NextStepsModel::setShowsAll(bool value)
{
    assign(m_showsAll, value, Field::showsAll);
}

Day NextStepsModel::day() const
{
    // The report's own day wins over the clock, so past midnight steps are still judged by the day
    // they were computed for until a new report is installed.
    if (m_report) return m_report->day;
    return Day::of(m_clock->now(), m_runtime ? m_runtime->calendar() : Calendar::current());
}

QCoro::Task<> NextStepsModel::refresh()
{
    if (!m_runtime || m_reading) co_return;
    const auto runtime = m_runtime;
    const Day today = Day::of(m_clock->now(), runtime->calendar());
    // Taken before the first wait, so the numbers follow the order in which refreshes started.
    // `m_reading` is set only once the mark has been read, so two refreshes can both pass the
    // check above.
    const std::int64_t number = ++m_refreshes;

    std::string mark;
    try {
        auto readMark = [runtime] { return runtime->core().db().dataMark(); };
        auto read = co_await onWorker(this, readMark);
        if (!read) co_return;
        mark = std::move(*read);
    } catch (...) {
        // An unreadable mark matches no key, so the report is computed.
        mark = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    }
    // Either part can make the report stale. With an unchanged mark the key still differs on the
    // next day, so the report is computed anew.
    const std::string key = mark + "|" + today.string();
    if (m_readFrom == key) co_return;

    m_reading = true;
    std::exception_ptr failure;
    std::optional<NextStepsReport> report;
    // The put-aside steps still in their file come with the report, read on the same worker.
    std::function<std::optional<std::string>()> readDismissals;
    if (m_dismissalsUnread) readDismissals = m_store.read;
    // The outer optional says whether the store was read at all; the inner one is none when the
    // read returned no text.
    std::optional<std::optional<std::string>> dismissals;
    try {
        auto computeReport = [runtime, today, compute = m_compute, readDismissals] {
            std::optional<std::optional<std::string>> read;
            if (readDismissals) read = readDismissals();
            return std::pair(compute(runtime->core().db(), today, runtime->quitting()),
                             std::move(read));
        };
        auto computed = co_await onWorker(this, computeReport);
        if (!computed) co_return;
        report = std::move(computed->first);
        dismissals = std::move(computed->second);
    } catch (...) {
        failure = std::current_exception();
    }
    m_reading = false;
    // The flag is tested again because an overlapping refresh may have installed the record during
    // the wait, and the user may have changed it since.
    if (dismissals && m_dismissalsUnread) {
        m_dismissalsUnread = false;
        assign(m_dismissals, NextStepDismissals(*dismissals), Field::dismissals);
    }
    // `m_readFrom` is left as it was, so the next refresh does not take the failed key for done.
    // The report on screen stays.
    if (failure) {
        assign(m_problem,
               std::optional<std::string>(
                   Strings::Notice::readFailed(Strings::Errors::plain(failure))),
               Field::problem);
        co_return;
    }
    // A refresh that started earlier and ended later holds older data than the installed one.
    if (number < m_installedRefresh) co_return;
    m_installedRefresh = number;
    install(std::move(*report));
    m_readFrom = key;
    assign(m_problem, std::optional<std::string>{}, Field::problem);
}

void NextStepsModel::install(NextStepsReport report)
{
    // The ids are collected first, since the report is moved away below.
    std::set<std::string> ids;
    for (const auto& step : report.steps)
        ids.insert(step.id);
    assign(m_report, std::optional<NextStepsReport>(std::move(report)), Field::report);

    // A returning step is needed only until the report lists it again or its untracking has
    // succeeded; one whose write is still running stays.
    auto kept = m_returning;
    std::erase_if(
        kept, [&](const auto& entry) { return ids.contains(entry.first) || entry.second.settled; });
    assign(m_returning, std::move(kept), Field::returning);
    prune();
}

// Drops the departures that have done their work. One stays while its row is not yet folded, while
// the notice can still undo it, or, for a tracked step, while the report still lists it, since
// visible() would otherwise show the row again. A folded "not now" needs no such wait because the
// dismissal record hides it.
void NextStepsModel::prune()
{
    std::set<std::string> ids;
    if (m_report) {
        for (const auto& step : m_report->steps)
            ids.insert(step.id);
    }
    auto kept = m_departures;
    std::erase_if(kept, [&](const auto& entry) {
        const auto& [id, departure] = entry;
        if (!departure.folded) return false;
        if (m_undoable && m_undoable->id == id) return false;
        if (departure.why == Why::track && ids.contains(id)) return false;
        return true;
    });
    assign(m_departures, std::move(kept), Field::departures);
}

void NextStepsModel::dismiss(const NextStep& step)
{
    const Day today = day();
    edit(m_dismissals, Field::dismissals, [&](NextStepDismissals& record) {
        record.dismiss(step.id, today);
        record = record.pruned(today);
    });
    writeDismissals();
}

void NextStepsModel::writeDismissals()
{
    // Until its file is read, a whole record written back would replace what the file keeps.
    if (m_dismissalsUnread) return;
    if (m_store.write) m_store.write(m_dismissals.encoded());
}

// -- Lists and counts

std::vector<NextStep> NextStepsModel::mine() const
{
    if (!m_report) return {};
    // An unset `m_scope`, or one that returns none, means all steps. Under a scope, a step without
    // an app id is left out.
    const auto scope = m_scope ? m_scope() : std::nullopt;
    if (!scope) return m_report->steps;
    std::vector<NextStep> steps;
    for (const auto& step : m_report->steps) {
        if (step.app.id && scope->contains(*step.app.id)) steps.push_back(step);
    }
    return steps;
}

// hidden() and open() split mine() by the same test on the same day, so a step is in one of them
// and not in both.
std::vector<NextStep> NextStepsModel::hidden() const
{
    const Day today = day();
    auto steps = mine();
    std::erase_if(steps,
                  [&](const NextStep& step) { return !m_dismissals.isHidden(step.id, today); });
    return steps;
}

std::vector<NextStep> NextStepsModel::open() const
{
    const Day today = day();
    auto steps = mine();
    std::erase_if(steps,
                  [&](const NextStep& step) { return m_dismissals.isHidden(step.id, today); });
    return steps;
}

std::vector<NextStep> NextStepsModel::shown() const
{
    auto steps = open();
    if (!m_showsAll && steps.size() > NextSteps::shownFirst) steps.resize(NextSteps::shownFirst);
    return steps;
}

// The earliest day on which a put-aside step returns, or none when no hidden step has such a day.
std::optional<Day> NextStepsModel::firstBack() const
{
    std::optional<Day> first;
    for (const auto& step : hidden()) {
        const auto back = m_dismissals.back(step.id);
        if (back && (!first || *back < *first)) first = back;
    }
    return first;
}

std::optional<DataTable> NextStepsModel::table() const
{
    if (!m_report) return std::nullopt;
    // Uses open() and not shown(), so the table also holds the steps cut from the short list.
    return DataTables::nextSteps(open(), m_report->day);
}

std::set<std::string> NextStepsModel::leaving() const
{
    std::set<std::string> ids;
    for (const auto& [id, departure] : m_departures) {
        // Pressed to track but not folded yet: the row is still drawn, though it no longer counts.
        if (!departure.folded && departure.why == Why::track) ids.insert(id);
    }
    return ids;
}

// Builds an app's rows in three layers, keyed by id so that a step appears once: the report's open
// steps, the returning ones, then the departures. As emplace() keeps an existing entry, the
// report's version of a step wins over a remembered one.
std::vector<NextStep> NextStepsModel::visible(std::int64_t appID) const
{
    std::map<std::string, NextStep> steps;
    const Day today = day();
    if (m_report) {
        for (const auto& step : m_report->steps) {
            if (step.app.id == appID && !m_dismissals.isHidden(step.id, today))
                steps.emplace(step.id, step);
        }
    }
    for (const auto& [id, entry] : m_returning) {
        if (entry.step.app.id == appID) steps.emplace(id, entry.step);
    }
    for (const auto& [id, departure] : m_departures) {
        if (departure.step.app.id != appID) continue;
        // A folded departure removes its row even if the report lists it; an unfolded one keeps
        // its row even if a new report has dropped it.
        if (departure.folded)
            steps.erase(id);
        else
            steps.emplace(id, departure.step);
    }
    std::vector<NextStep> list;
    list.reserve(steps.size());
    for (auto& [id, step] : steps)
        list.push_back(std::move(step));
    return NextSteps::sorted(std::move(list));
}

std::int64_t NextStepsModel::pageCount(std::optional<std::int64_t> appID) const
{
    if (!appID || !m_report) return 0;
    const auto gone = leaving();
    const auto steps = visible(*appID);
    // Leaving rows are in visible() but not in the count: three rows with one leaving give 2.
    return std::count_if(steps.begin(), steps.end(),
                         [&](const NextStep& step) { return !gone.contains(step.id); });
}

void NextStepsModel::showHiddenAgain(std::optional<std::int64_t> appID)
{
    // The ids are collected before the record is restored, because hidden() no longer lists the
    // steps afterwards. With no app id given, the steps without one match.
    std::vector<std::string> ids;
    for (const auto& step : hidden()) {
        if (step.app.id == appID) ids.push_back(step.id);
    }
    bringBack(ids);
    edit(m_dismissals, Field::dismissals, [&](NextStepDismissals& record) {
        for (const auto& id : ids)
            record.restore(id);
    });
    writeDismissals();
}

void NextStepsModel::showHiddenAgain()
{
    std::vector<std::string> ids;
    for (const auto& step : hidden())
        ids.push_back(step.id);
    bringBack(ids);
    edit(m_dismissals, Field::dismissals, [](NextStepDismissals& record) { record.restoreAll(); });
    writeDismissals();
}

void NextStepsModel::bringBack(const std::vector<std::string>& ids)
{
    auto kept = m_departures;
    for (const auto& id : ids) {
        const auto found = kept.find(id);
        // Only "not now" departures go. They are stored folded, so one left behind would make
        // visible() drop the step just restored. A tracked step's departure is not affected by the
        // dismissal record.
        if (found != kept.end() && found->second.why == Why::notNow) kept.erase(found);
    }
    assign(m_departures, std::move(kept), Field::departures);
    if (m_undoable && std::find(ids.begin(), ids.end(), m_undoable->id) != ids.end())
        assign(m_undoable, std::optional<Undoable>{}, Field::undoable);
}

// -- Answers

void NextStepsModel::say(const std::string& id, std::optional<std::int64_t> appID, std::string text)
{
    // The new notice is set before prune(), which spares the departure it names and may drop the
    // one the previous notice protected.
    const std::int64_t serial = ++m_serial;
    assign(m_undoable, std::optional<Undoable>(Undoable{id, appID, std::move(text), serial}),
           Field::undoable);
    prune();
    static_cast<void>(clearNoticeLater(serial));
}

QCoro::Task<> NextStepsModel::clearNoticeLater(std::int64_t serial)
{
    // The model can be destroyed during the sleep. The clock is held by the frame, and the guard
    // is tested before any member is used.
    const QPointer<NextStepsModel> guard(this);
    const auto clock = m_clock;
    co_await clock->sleep(noticeDelay);
    // A newer notice has another serial. If notice 4 is replaced by notice 5, the timer of 4 finds
    // 5 and leaves it alone.
    if (!guard || !guard->m_undoable || guard->m_undoable->serial != serial) co_return;
    guard->assign(guard->m_undoable, std::optional<Undoable>{}, Field::undoable);
    guard->prune();
}

QCoro::Task<> NextStepsModel::foldLater(std::string id, std::int64_t press,
                                        std::chrono::milliseconds after)
{
    const QPointer<NextStepsModel> guard(this);
    const auto clock = m_clock;
    co_await clock->sleep(after);
    if (guard) guard->fold(id, press);
}

void NextStepsModel::fold(const std::string& id, std::int64_t press)
{
    // The timer may fire after its departure was undone, pruned or replaced by a later press; the
    // entry must exist, carry the same serial and be unfolded.
    const auto found = m_departures.find(id);
    if (found == m_departures.end() || found->second.serial != press || found->second.folded)
        return;
    edit(m_departures, Field::departures, [&](auto& departures) { departures[id].folded = true; });
}

QCoro::Task<std::optional<ActionOutcome>> NextStepsModel::track(NextStep step, StepWrites writes,
                                                                std::chrono::milliseconds foldAfter)
{
    // A step already departing is not written a second time; the caller gets none.
    if (m_departures.contains(step.id)) co_return std::nullopt;
    const std::int64_t serial = ++m_serial;
    // The departure goes in before the write starts, so the row begins to leave at once. The fold
    // timer runs beside the write and does not wait for it.
    edit(m_departures, Field::departures, [&](auto& departures) {
        departures[step.id] = Departure{step, Why::track, false, serial};
    });
    static_cast<void>(foldLater(step.id, serial, foldAfter));

    const QPointer<NextStepsModel> guard(this);
    std::optional<ActionOutcome> outcome;
    // Without a `track` write the outcome stays none and is handled like a failure.
    if (writes.track) outcome = co_await writes.track(step);
    if (!guard) co_return outcome;

    if (outcome && outcome->succeeded) {
        edit(m_tracked, Field::tracked, [&](auto& tracked) { tracked.insert(step.id); });
        say(step.id, step.app.id,
            Strings::Notice::tracked(step.word.value_or(""), upperCountries(step.countries)));
    } else {
        // Takes back this press's departure, so the step shows again. An entry with another serial
        // belongs to a later press and is left alone.
        const auto found = m_departures.find(step.id);
        if (found != m_departures.end() && found->second.serial == serial)
            edit(m_departures, Field::departures,
                 [&](auto& departures) { departures.erase(step.id); });
    }
    co_return outcome;
}

// The step is hidden through the record at once, so its departure starts folded and needs no
// timer. The departure is kept so that undo() can find the step and the kind of answer.
void NextStepsModel::notNow(const NextStep& step)
{
    dismiss(step);
    const std::int64_t serial = ++m_serial;
    edit(m_departures, Field::departures, [&](auto& departures) {
        departures[step.id] = Departure{step, Why::notNow, true, serial};
    });
    say(step.id, step.app.id, std::string(Strings::Steps::dismissed()));
}

QCoro::Task<std::optional<ActionOutcome>> NextStepsModel::undo(StepWrites writes)
{
    if (!m_undoable) co_return std::nullopt;
    // Copied before the notice is cleared, as the id lives inside it. Clearing it first also makes
    // a second undo find nothing.
    const std::string id = m_undoable->id;
    assign(m_undoable, std::optional<Undoable>{}, Field::undoable);

    const auto found = m_departures.find(id);
    if (found == m_departures.end()) co_return std::nullopt;
    const Departure departure = found->second;
    edit(m_departures, Field::departures, [&](auto& departures) { departures.erase(id); });

    // Only the local record changes here, so there is no outcome to report.
    if (departure.why == Why::notNow) {
        edit(m_dismissals, Field::dismissals,
             [&](NextStepDismissals& record) { record.restore(id); });
        writeDismissals();
        co_return std::nullopt;
    }

    edit(m_tracked, Field::tracked, [&](auto& tracked) { tracked.erase(id); });
    // The report may no longer list the step, so it is kept here for visible() to show at once. It
    // is unsettled until the untracking has succeeded.
    edit(m_returning, Field::returning, [&](auto& returning) {
        returning[id] = Return{departure.step, false};
    });

    const QPointer<NextStepsModel> guard(this);
    // Starts as a failure, so without an `untrack` write the state is turned back below.
    ActionOutcome outcome{std::string(Strings::Notice::noDatabase()), false};
    if (writes.untrack) outcome = co_await writes.untrack(departure.step);
    if (!guard) co_return outcome;

    if (outcome.succeeded) {
        // An install during the wait may have removed the entry, and `returning[id]` would then
        // create an empty one.
        if (m_returning.contains(id))
            edit(m_returning, Field::returning,
                 [&](auto& returning) { returning[id].settled = true; });
    } else {
        // The step is still tracked, so the state before the undo is rebuilt. The departure comes
        // back already folded, which hides the row without a new timer, and its fresh serial keeps
        // it apart from the old press.
        edit(m_returning, Field::returning, [&](auto& returning) { returning.erase(id); });
        edit(m_tracked, Field::tracked, [&](auto& tracked) { tracked.insert(id); });
        const std::int64_t serial = ++m_serial;
        edit(m_departures, Field::departures, [&](auto& departures) {
            departures[id] = Departure{departure.step, Why::track, true, serial};
        });
    }
    co_return outcome;
}

void NextStepsModel::markTracked(const NextStep& step)
{
    if (m_tracked.contains(step.id)) return;
    edit(m_tracked, Field::tracked, [&](auto& tracked) { tracked.insert(step.id); });
}

void NextStepsModel::toggle(const std::string& rowID)
{
    edit(m_expanded, Field::expanded, [&](auto& expanded) {
        // erase() returns 0 when the row was not expanded, and only then is it inserted.
        if (!expanded.erase(rowID)) expanded.insert(rowID);
    });
}

void NextStepsModel::choose(const std::string& country, const std::string& cardID)
{
    // One country is kept per card; a later choice replaces the earlier one.
    edit(m_chosen, Field::chosen, [&](auto& chosen) { chosen[cardID] = country; });
}

} // namespace tallisk
