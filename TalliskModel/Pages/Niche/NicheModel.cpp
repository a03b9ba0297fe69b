/*
 * Backs a page on which the user picks a country and an App Store category, has that niche read,
 * and gets phrases to tick and app ideas from the AI. Database reads, the finder and AI requests
 * run on workers through the free coroutines near the top, which take copies of what they need;
 * the model's own coroutines resume with the result and store it through apply() and assign(). A
 * reading goes from start() to read() to runFinder(), whose reports reload the run as it grows,
 * and closes with a last refresh() and load(). m_generation rises with a new pick, an opened run
 * or a start, so that an older pick's late answer is dropped.
 */
#include "Pages/Niche/NicheModel.h"

#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"
#include "AI/NicheIdeas.h"
#include "Agent/Runtime.h"
#include "Base/EitherStop.h"
#include "Work/PageContext.h"
#include "Countries/OnboardingCountries.h"
#include "Niches/NicheFinder.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AIService.h"
#include "Strings/Errors.h"
#include "Strings/Language.h"
#include "Strings/Niche.h"
#include "Strings/NicheScreen.h"
#include "Work/MainThreadCall.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <utility>

namespace tallisk {

// What one read of saved readings gives. Outside the anonymous namespace: the loads' coroutine
// frames hold it.
struct NicheBundle {
    // Filled by readPage() alone, as is `quota`. readLatest() and readRun() leave both empty, so
    // their bundles must not be used to replace the model's runs or quota.
    std::vector<NicheFinder::Run> runs;
    std::optional<NicheFinder::Result> result;
    std::optional<NicheIdeas::Kept> ideas;
    std::optional<AIQuota> quota;
};

// What one AI request gives: its outcome and the quota remembered afterwards.
struct NicheAsked {
    NicheIdeas::Outcome outcome;
    std::optional<AIQuota> quota;
};

// What the reading's worker works with. Outside the anonymous namespace too: the reading's
// coroutine frame holds it.
struct ReadingWork {
    // A full copy, so it carries `keep` and the pointers stay valid for the whole reading.
    NicheModel::Services services;
    NicheFinder::Niche niche;
    Day today;
    // Shared with the model's m_task. The model drops its share when the reading ends or when it
    // is destroyed, and the worker's token still has its source.
    std::shared_ptr<std::stop_source> stop;
    // Turns null when the model is destroyed, which a plain pointer would not show.
    QPointer<NicheModel> model;
};

// Stands in the named namespace because the class befriends this very function; one of the same
// name in the anonymous namespace would be another function and could not reach the private
// report().
QCoro::Task<bool> reportOnMain(NicheModel& model, NicheFinder::Niche niche,
                               NicheFinder::Progress progress)
{
    return model.report(std::move(niche), progress);
}

namespace {

using Instant = std::chrono::system_clock::time_point;
using Bundle = std::optional<NicheBundle>;
constexpr int kRunsShown = 20;

// The work below runs on a worker. It is made of plain functions rather than lambdas inside the
// coroutines, and captures values only; each holds `keep`, so the runtime outlives it. A read that
// throws gives no bundle: a failed read counts as nothing saved.

Bundle withIdeas(const TalliskDatabase& db, std::optional<NicheFinder::Result> result,
                 NicheBundle bundle = {})
{
    // Looked up by the run's own id while `result` is still whole; the next step moves it away.
    // Without a result no ideas are looked up.
    if (result) bundle.ideas = db.nicheIdeas(result->run.id);
    bundle.result = std::move(result);
    return bundle;
}

// The two layers of optional differ: the outer one is empty when the worker call gave nothing
// back, and load() then changes no state; the inner one is empty when the database read threw, and
// load() then shows no runs and no quota.
QCoro::Task<std::optional<Bundle>> readPage(const QObject* owner, NicheModel::Services services,
                                            Instant now)
{
    return onWorker(owner, [db = services.db, keep = services.keep, now]() -> Bundle {
        try {
            NicheBundle bundle;
            bundle.runs = db->nicheRuns(kRunsShown);
            bundle.quota = AIQuotaMemory::remembered(*db, now);
            // With no saved run the remembered quota is still worth returning, so this is a bundle
            // without a result rather than none.
            if (bundle.runs.empty()) return bundle;
            // Copied out first because the next line moves `bundle` into an argument, and C++
            // doesn't fix the order in which arguments are evaluated: reading runs.front() there
            // could meet an emptied vector.
            const auto newest = bundle.runs.front().id;
            return withIdeas(*db, NicheFinder::result(*db, newest), std::move(bundle));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

QCoro::Task<std::optional<Bundle>> readLatest(const QObject* owner, NicheModel::Services services,
                                              NicheFinder::Niche niche)
{
    return onWorker(owner, [db = services.db, keep = services.keep, niche]() -> Bundle {
        try {
            auto result = NicheFinder::latest(*db, niche);
            // Nothing saved for the niche looks the same to callers as a read that threw:
            // showPicked() clears the page for both, refresh() leaves it alone for both.
            if (!result) return std::nullopt;
            return withIdeas(*db, std::move(result));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

QCoro::Task<std::optional<Bundle>> readRun(const QObject* owner, NicheModel::Services services,
                                           std::int64_t runID)
{
    return onWorker(owner, [db = services.db, keep = services.keep, runID]() -> Bundle {
        try {
            auto result = NicheFinder::result(*db, runID);
            if (!result) return std::nullopt;
            return withIdeas(*db, std::move(result));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    });
}

// The finder blocks its worker; each report is handed to the main thread and waited for, so the
// next search starts only once the page has reloaded the run, or at once when the reading stops.
// The reload runs on the pool too: the finder's thread is lent back to it.
QCoro::Task<std::optional<NicheFinder::Ending>> runFinder(const QObject* owner, ReadingWork work)
{
    return onLongWorker(owner, [work = std::move(work)] {
        const auto& services = work.services;
        const NicheFinder::Finder finder(*services.db, *services.fetcher, *services.search,
                                         *services.sleeper, services.now);
        // The same token goes to the finder and to the wait inside each report, so one stop
        // request reaches both a search under way and a worker waiting for the main thread.
        const auto token = work.stop->get_token();
        return finder.run(
            work.niche, work.today,
            [&](const NicheFinder::Progress& progress) {
                // The niche and progress are copied into the call, as a stop can end this wait
                // before the main thread has got to it. The bool that comes back is not used.
                awaitOnMain<bool>(
                    work.model,
                    [niche = work.niche, progress](NicheModel& model) {
                        return reportOnMain(model, niche, progress);
                    },
                    token);
            },
            token);
    });
}

QCoro::Task<std::optional<NicheAsked>> askAgent(const QObject* owner, NicheModel::Services services,
                                                NicheFinder::Result result,
                                                std::shared_ptr<ProposalAI> ai, Instant now,
                                                UILanguage language)
{
    // The services are captured whole, since the ask needs the database and the quitting token,
    // and `keep` must come along with them.
    return onWorker(owner, [services = std::move(services), result = std::move(result),
                            ai = std::move(ai), now, language] {
        NicheAsked asked;
        asked.outcome =
            NicheIdeas::ask(result, *ai, *services.db, now, language, services.quitting);
        asked.quota = AIQuotaMemory::remembered(*services.db, now);
        return asked;
    });
}

QCoro::Task<std::optional<std::optional<AIQuota>>>
quotaAfterFailure(const QObject* owner, NicheModel::Services services, bool forget, Instant now)
{
    return onWorker(owner, [db = services.db, keep = services.keep, forget, now] {
        // Forgetting comes before reading, so the value returned is what is left afterwards. With
        // `forget` false this is a plain reread.
        if (forget) AIQuotaMemory::forget(*db);
        return AIQuotaMemory::remembered(*db, now);
    });
}

} // namespace

NicheModel::Services NicheModel::Services::live(std::shared_ptr<PageContext> runtime)
{
    // Only references are taken here: the database, the store and the clock are reached on the
    // workers, and `today` and `now` read the clock alone.
    Runtime& core = runtime->core();
    Services services;
    services.db = &core.db();
    services.fetcher = &core.fetcher();
    services.search = &core.search();
    services.sleeper = &core.sleeper();
    services.today = [&core] { return core.today(); };
    services.now = [sleeper = &core.sleeper()] { return sleeper->now(); };
    services.build = buildKind::current;
    services.agent = runtime->ai();
    services.quitting = runtime->quitting();
    // Moved last, as the lines above still use `runtime`. From here on `keep` holds the runtime
    // for the raw pointers and for `today` and `now`, which capture only a reference and a
    // pointer.
    services.keep = std::move(runtime);
    return services;
}

NicheModel::NicheModel(Services services, std::optional<std::string> country, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    // A preset country is taken as given, without a check against countries(). Nothing is read
    // from the database here; that waits for load().
    if (country) {
        m_country = std::move(*country);
    } else {
        // Held in a named string because the string_view passed on below points into it. An empty
        // code becomes no region at all.
        const auto region = QLocale::territoryToCode(QLocale::system().territory()).toStdString();
        m_country =
            defaultCountry(region.empty() ? std::nullopt : std::optional<std::string_view>(region));
    }
}

NicheModel::~NicheModel()
{
    // The finder's worker then ends as soon as it next looks.
    if (m_task) m_task->request_stop();
}

std::string NicheModel::defaultCountry(std::optional<std::string_view> region)
{
    const auto codes = OnboardingCountries::defaults(region);
    return codes.empty() ? "us" : codes.front();
}

std::vector<NicheFinder::Category> NicheModel::categories()
{
    return NicheFinder::categories();
}

std::vector<std::string> NicheModel::countries()
{
    return OnboardingCountries::all();
}

std::optional<NicheFinder::Niche> NicheModel::niche() const
{
    if (!m_genre) return std::nullopt;
    return NicheFinder::niche(Store::appStore, m_country, *m_genre);
}

bool NicheModel::canStart() const
{
    return !isRunning() && niche().has_value();
}

bool NicheModel::isPicked(const NicheFinder::Run& run) const
{
    // m_genre is optional, and an empty one equals no number, so no run counts as picked until a
    // category is chosen.
    return run.country == m_country && m_genre == run.genre && run.store == Store::appStore;
}

bool NicheModel::isDoneToday() const
{
    // Tied to the calendar day: a run finished on the 4th blocks a new reading on the 4th, but on
    // the 5th its day no longer equals today and canRead() can be true again.
    return m_result && m_result->run.finished() && m_result->run.day == m_services.today() &&
           isPicked(m_result->run);
}

bool NicheModel::isBlockedToday() const
{
    using End = NicheFinder::Run::End;
    // Either source is enough. read() sets m_ending before it reloads the run, so the block
    // already holds while the shown run still carries its earlier end.
    return m_result && m_result->run.day == m_services.today() && isPicked(m_result->run) &&
           (m_result->run.end == End::blocked || m_ending == End::blocked);
}

bool NicheModel::canRead() const
{
    // start() repeats only the canStart() part of this test, so a caller that wants the once-a-day
    // and blocked rules must ask here first.
    return canStart() && !isDoneToday() && !isBlockedToday();
}

bool NicheModel::canContinue() const
{
    using End = NicheFinder::Run::End;
    if (!m_result || isRunning()) return false;
    const auto& run = m_result->run;
    // The day matters because start() clears a shown run from another day; only a run of today
    // stays on the page and is gone on with.
    return run.end != End::blocked && m_ending != End::blocked && isPicked(run) &&
           !run.finished() && run.day == m_services.today();
}

std::optional<std::string> NicheModel::progressText() const
{
    if (!m_progress) return std::nullopt;
    return Strings::Niche::progress(*m_progress);
}

std::optional<std::string> NicheModel::endingText() const
{
    // A failure text wins over an ending. Without a shown result the ending is worded with 0
    // searches.
    if (m_failure) return m_failure;
    if (!m_ending) return std::nullopt;
    return Strings::Niche::ending(*m_ending, m_result ? m_result->run.searched : 0);
}

QCoro::Task<> NicheModel::load()
{
    auto read = co_await readPage(this, m_services, m_services.now());
    if (!read) co_return;
    const Bundle& bundle = *read;
    assign(m_runs, bundle ? bundle->runs : std::vector<NicheFinder::Run>{}, Field::runs);
    assign(m_quota, bundle ? bundle->quota : std::nullopt, Field::quota);
    // Tested after the wait, since a pick, an opened run or a start may have come in meanwhile.
    // Once a reading is shown, a later load() renews just the runs and the quota, which is what
    // read() uses it for at its end.
    if (!m_result && !isRunning() && bundle && bundle->result) {
        // Makes a showPicked() still waiting for its read drop its answer, which would otherwise
        // replace the reading shown here.
        ++m_generation;
        assign(m_country, bundle->result->run.country, Field::country);
        assign(m_genre, std::optional<int>(bundle->result->run.genre), Field::genre);
        apply(bundle->result, bundle->ideas);
    }
    // Set after a failed read too: it says that the first read came back, not that it found
    // something.
    assign(m_loaded, true, Field::loaded);
}

QCoro::Task<> NicheModel::loadOnce()
{
    if (m_loadAsked) co_return;
    // Set before the wait, so a second caller during the first read returns at once, possibly
    // while loaded() is still false. A failed first read is not tried again through here.
    m_loadAsked = true;
    co_await load();
}

QCoro::Task<> NicheModel::open(std::int64_t runID)
{
    if (isRunning()) co_return;
    auto read = co_await readRun(this, m_services, runID);
    // A run that is gone or can't be read leaves the picks and the shown reading untouched.
    if (!read || !*read) co_return;
    const NicheBundle& bundle = **read;
    ++m_generation;
    assign(m_country, bundle.result->run.country, Field::country);
    assign(m_genre, std::optional<int>(bundle.result->run.genre), Field::genre);
    apply(bundle.result, bundle.ideas);
}

QCoro::Task<> NicheModel::choose(std::string country)
{
    if (isRunning()) co_return;
    assign(m_country, std::move(country), Field::country);
    // Runs even when the country was already picked: assign() then signals nothing, but the saved
    // reading is read again.
    co_await showPicked();
}

QCoro::Task<> NicheModel::choose(int genre)
{
    if (isRunning()) co_return;
    assign(m_genre, std::optional<int>(genre), Field::genre);
    co_await showPicked();
}

QCoro::Task<> NicheModel::showPicked()
{
    // Marks this pick. If the first of two quick picks gets ticket 5 and the second 6, the first
    // one's answer finds m_generation at 6 and is dropped, whichever read finishes first.
    const auto ticket = ++m_generation;
    assign(m_ending, std::optional<NicheFinder::Ending>{}, Field::ending);
    assign(m_failure, std::optional<std::string>{}, Field::failure);
    const auto picked = niche();
    if (!picked) {
        apply(std::nullopt, std::nullopt);
        co_return;
    }
    auto read = co_await readLatest(this, m_services, *picked);
    if (!read) co_return;
    if (m_generation != ticket || isRunning()) co_return;
    // The pick has changed, so a niche with nothing saved must clear the page; the former niche's
    // phrases would otherwise stay under the new pick.
    if (*read)
        apply((*read)->result, (*read)->ideas);
    else
        apply(std::nullopt, std::nullopt);
}

void NicheModel::apply(std::optional<NicheFinder::Result> result,
                       std::optional<NicheIdeas::Kept> ideas)
{
    const auto id = result ? std::optional<std::int64_t>(result->run.id) : std::nullopt;
    // Ticks and selection are ordinals within one run, so they are reset when the id changes, and
    // before m_result is replaced, so that no view pairs old ordinals with new phrases. Reloads of
    // the same run, as during a reading, keep what the user chose.
    if (id != m_choiceRun) {
        m_choiceRun = id;
        assign(m_selected, std::optional<int>{}, Field::selected);
        assign(m_chosen, std::set<int>{}, Field::chosen);
        m_selectionTouched = false;
        m_chosenTouched = false;
        assign(m_ideasProblem, std::optional<std::string>{}, Field::ideasProblem);
    }
    // Worked out before `result` is moved from. Ideas saved for run 7 are not shown beside run 8.
    const bool ideasFit = result && ideas && ideas->runID == result->run.id;
    assign(m_result, std::move(result), Field::result);
    assign(m_ideas, ideasFit ? std::move(ideas) : std::nullopt, Field::ideas);
    // No defaults while a reading runs, as its phrases are still coming in. read() clears
    // m_running before its last refresh(), so they are set then, on the phrases saved by the end.
    if (isRunning() || !m_result) return;
    // Both tests are needed: a user who unticks everything leaves an empty set too, and the
    // touched flag keeps it from being filled again on the next reload.
    if (!m_chosenTouched && m_chosen.empty())
        assign(m_chosen, NicheList::defaultChosen(m_result->phrases), Field::chosen);
    // Same rule for the selection: one the user cleared stays cleared.
    if (!m_selectionTouched && !m_selected) {
        const auto ranked = NicheList::ranked(m_result->phrases);
        if (!ranked.empty())
            assign(m_selected, std::optional<int>(ranked.front()), Field::selected);
    }
}

void NicheModel::start()
{
    const auto picked = niche();
    if (isRunning() || !picked) return;
    const Day today = m_services.today();
    // Today's run of the same niche stays on the page, so going on with it keeps its phrases,
    // ticks and ideas in view. A run of another niche or day is cleared first.
    if (m_result && (!isPicked(m_result->run) || m_result->run.day != today))
        apply(std::nullopt, std::nullopt);
    ++m_generation;
    assign(m_running, picked, Field::running);
    assign(m_ending, std::optional<NicheFinder::Ending>{}, Field::ending);
    assign(m_failure, std::optional<std::string>{}, Field::failure);
    // Stands until the finder's first report, so the page has a progress to show from the moment
    // m_running is set.
    assign(m_progress,
           std::optional<NicheFinder::Progress>({NicheFinder::Phase::readingCharts, 0,
                                                 static_cast<int>(NicheFinder::charts.size())}),
           Field::progress);
    // Must be in place before read() is called, which copies it into the worker's data before its
    // first wait.
    m_task = followingStop(m_services.quitting);
    // Set before the coroutine starts, so finished() called right after start() waits.
    m_inTask = true;
    // A QCoro task starts at once and goes on when its Task object is dropped. Nobody awaits this
    // one, so read() has to handle its own exceptions from the finder and check after its waits
    // that the model still exists.
    static_cast<void>(read(*picked, today));
}

QCoro::Task<> NicheModel::read(NicheFinder::Niche niche, Day today)
{
    const QPointer<NicheModel> self(this);
    ReadingWork work{m_services, niche, today, m_task, self};
    std::optional<NicheFinder::Ending> ending;
    std::optional<std::string> failure;
    try {
        auto done = co_await runFinder(this, std::move(work));
        if (!done) co_return;
        ending = *done;
    } catch (const std::exception& error) {
        failure = Strings::Niche::notKept(Strings::Errors::plain(error));
    }
    if (!self) co_return;
    // One of the two is set, not both: start() emptied them, and a thrown error leaves `ending`
    // empty.
    if (ending)
        assign(m_ending, ending, Field::ending);
    else
        assign(m_failure, std::move(failure), Field::failure);
    // Cleared before the reloads below, because apply() holds back the default ticks and selection
    // while isRunning() is true.
    assign(m_running, std::optional<NicheFinder::Niche>{}, Field::running);
    assign(m_progress, std::optional<NicheFinder::Progress>{}, Field::progress);
    m_task.reset();
    // First the run just read, then the list of runs and the quota. In this order load() finds a
    // result already shown and doesn't put the newest run in its place.
    co_await refresh(niche);
    if (!self) co_return;
    co_await load();
    if (!self) co_return;
    // Cleared before the signal, so that a slot calling finished() returns at once instead of
    // waiting for a signal already sent.
    m_inTask = false;
    Q_EMIT readingEnded();
}

QCoro::Task<bool> NicheModel::report(NicheFinder::Niche niche, NicheFinder::Progress progress)
{
    const QPointer<NicheModel> self(this);
    assign(m_progress, std::optional<NicheFinder::Progress>(progress), Field::progress);
    // The chart phase only moves the progress; later phases reload the run, and this wait is what
    // holds the finder back meanwhile.
    if (progress.phase != NicheFinder::Phase::readingCharts) co_await refresh(std::move(niche));
    // The model may have been destroyed during the reload, so the answer comes from the guarded
    // pointer and no member is touched.
    co_return static_cast<bool>(self);
}

QCoro::Task<> NicheModel::refresh(NicheFinder::Niche niche)
{
    auto read = co_await readLatest(this, m_services, niche);
    // A failed or empty read keeps what is shown, unlike showPicked(): one bad reload in the
    // middle of a reading must not wipe the page.
    if (!read || !*read) co_return;
    apply((*read)->result, (*read)->ideas);
}

void NicheModel::stop()
{
    if (m_task) m_task->request_stop();
}

QCoro::Task<> NicheModel::finished()
{
    // Asks m_inTask rather than isRunning(), which turns false before the last reloads are done.
    if (!m_inTask) co_return;
    co_await qCoro(this, &NicheModel::readingEnded);
}

void NicheModel::select(std::optional<int> ordinal)
{
    assign(m_selected, ordinal, Field::selected);
    // Set for an empty choice as well, so apply() won't select the top phrase again.
    // moveSelection() comes through here and counts as a choice too.
    m_selectionTouched = true;
}

void NicheModel::moveSelection(int step, const std::vector<int>& order)
{
    select(NicheList::move(m_selected, step, order));
}

void NicheModel::toggleChosen(int ordinal)
{
    m_chosenTouched = true;
    // Changed as a copy, since assign() compares old with new: editing m_chosen in place would
    // leave nothing to compare and send no signal.
    auto chosen = m_chosen;
    // erase() returns how many it removed. With 2 and 5 ticked, toggling 5 leaves 2, while
    // toggling 7 removes none and so adds it.
    if (!chosen.erase(ordinal)) chosen.insert(ordinal);
    assign(m_chosen, std::move(chosen), Field::chosen);
}

std::vector<std::string> NicheModel::chosenPhrases() const
{
    if (!m_result) return {};
    return NicheList::chosenTerms(m_result->phrases, m_chosen);
}

std::optional<NichePlanRequest> NicheModel::planRequest(std::vector<std::string> phrases,
                                                        std::optional<std::string> title) const
{
    if (!m_result) return std::nullopt;
    return NichePlanRequest::from(m_result->run, std::move(phrases), std::move(title));
}

std::optional<std::string> NicheModel::ideasUnavailable() const
{
    // The first reason that applies is the one shown, so the order of these tests decides the
    // message. A request already under way is not among them; canSuggestIdeas() adds that.
    if (!m_services.agent) return std::string(Strings::NicheScreen::noAgent());
    if (isRunning()) return std::string(Strings::NicheScreen::afterTheRun());
    const auto openings =
        m_result ? NicheIdeas::openings(m_result->phrases) : std::vector<NicheFinder::Phrase>{};
    if (std::ssize(openings) < NicheIdeas::fewestPhrases)
        return std::string(Strings::NicheScreen::needsOpenings());
    // A remembered zero blocks only while it is current; once it has lapsed the user may ask
    // again.
    if (m_quota && m_quota->remaining == 0 && m_quota->isCurrent(m_services.now()))
        return AIServiceError::quotaSpent(*m_quota).message();
    return std::nullopt;
}

bool NicheModel::canSuggestIdeas() const
{
    return !m_askingIdeas && !ideasUnavailable();
}

bool NicheModel::ideasAreFresh() const
{
    // Ideas loaded from the database never set m_freshIdeasRun. It holds one run: after asking on
    // run 4 and then on run 7, reopening run 4 shows its ideas as not fresh.
    return m_ideas && m_freshIdeasRun == m_ideas->runID;
}

QCoro::Task<> NicheModel::suggestIdeas()
{
    if (m_askingIdeas || ideasUnavailable() || !m_result || !m_services.agent) co_return;
    const QPointer<NicheModel> self(this);
    std::shared_ptr<ProposalAI> ai;
    try {
        // The callback may come from any thread, so it only carries the guarded pointer along; the
        // pointer is tested and used in the posted call, on the main thread. The number of seconds
        // is not shown.
        ai = m_services.agent([self](double) {
            // Posted to the application object, which outlives the model.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->assign(self->m_waitNote,
                                     std::optional<std::string>(Strings::AIService::warmingUp()),
                                     Field::waitNote);
                },
                Qt::QueuedConnection);
        });
    } catch (const AIError& error) {
        // Making the AI failed before m_askingIdeas was set, so there is nothing to undo but the
        // message to show.
        assign(m_ideasProblem, std::optional<std::string>(error.message()), Field::ideasProblem);
        co_return;
    } catch (const std::exception& error) {
        assign(m_ideasProblem, std::optional<std::string>(Strings::Errors::plain(error)),
               Field::ideasProblem);
        co_return;
    }
    // Set before the first wait, so a second call returns at its opening test.
    assign(m_askingIdeas, true, Field::askingIdeas);
    assign(m_ideasProblem, std::optional<std::string>{}, Field::ideasProblem);
    const Instant now = m_services.now();
    // Remembered because the user may open another run during the wait; the ideas must go to the
    // run they were asked for.
    const auto runID = m_result->run.id;

    std::optional<NicheAsked> asked;
    std::exception_ptr failure;
    try {
        auto done = co_await askAgent(this, m_services, *m_result, ai, now, Strings::language());
        if (!done) co_return;
        asked = std::move(*done);
    } catch (...) {
        // Kept for later because C++ allows no co_await inside a catch handler, and the handling
        // below has to wait for a worker.
        failure = std::current_exception();
    }
    if (!self) co_return;

    if (asked) {
        // Taken whichever run is now shown, as the quota doesn't belong to a run.
        assign(m_quota, asked->quota, Field::quota);
        if (m_result && m_result->run.id == runID) {
            if (!asked->outcome.ideas.empty()) {
                assign(m_ideas,
                       std::optional<NicheIdeas::Kept>(
                           NicheIdeas::Kept{runID, std::move(asked->outcome.ideas), now}),
                       Field::ideas);
                m_freshIdeasRun = runID;
                // A counter, not a flag: assign() signals only a changed value, so going from 2 to
                // 3 announces each arrival even when the ideas equal the former ones.
                assign(m_ideasArrival, m_ideasArrival + 1, Field::ideasArrival);
            } else {
                // Earlier ideas for this run stay in place; only the message is new.
                assign(m_ideasProblem,
                       std::optional<std::string>(Strings::NicheScreen::noIdeaKept()),
                       Field::ideasProblem);
            }
        }
    } else {
        std::string problem;
        std::optional<bool> forget; // none: not the AI's failure
        try {
            // Thrown again to sort it by type. AIError is tried first, so that the general handler
            // can't take it and lose its own message and the quota step.
            std::rethrow_exception(failure);
        } catch (const AIError& error) {
            problem = error.message();
            // Three states: none leaves the quota as it is, false rereads it, true forgets the
            // remembered one first. True needs both a release build and an error after which the
            // request may have been counted.
            forget = m_services.build == BuildKind::release && error.mayHaveCounted();
        } catch (const std::exception& error) {
            problem = Strings::Errors::plain(error);
        } catch (...) {
            problem = Strings::Errors::plain(failure);
        }
        // Tests whether there is a value, not whether it is true: an AI error with false enters as
        // well and has the quota reread.
        if (forget) {
            // A failed read of the quota counts as none remembered: the ask still ends.
            std::optional<AIQuota> quota;
            try {
                auto read = co_await quotaAfterFailure(this, m_services, *forget, now);
                if (!read) co_return;
                quota = *read;
            } catch (const std::exception&) {
                quota.reset();
            }
            assign(m_quota, std::move(quota), Field::quota);
            if (*forget) problem += " " + std::string(Strings::AIService::mayHaveCounted());
        }
        assign(m_ideasProblem, std::optional<std::string>(std::move(problem)), Field::ideasProblem);
    }
    // Reached by success and failure alike, so that a new request is possible and the warming-up
    // note doesn't outlast this one.
    assign(m_askingIdeas, false, Field::askingIdeas);
    assign(m_waitNote, std::optional<std::string>{}, Field::waitNote);
}

} // namespace tallisk
