/*
 * Holds the state of the local-words sheet. Loading reads the needs and stored records on a
 * worker, builds rows from them and merges the recorded candidates; asking the AI service feeds
 * new records through the same merge. Both then check candidates against the stores, and each
 * result reorders its row. Using or keeping settles a row, while a typed word joins its
 * candidates. Members change on this object's thread and are announced by field; workers get
 * copies, and each coroutine tests a guard after waiting because the sheet may be gone.
 */
#include "Pages/LocalWords/LocalWordsModel.h"

#include "AI/AIError.h"
#include "AI/AIQuotaMemory.h"
#include "AI/LocalWordsAgent.h"
#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "LocalWords/LocalWordCheck.h"
#include "LocalWords/LocalWords.h"
#include "LocalWords/Vocabulary.h"
#include "Records/Calendar.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AIService.h"
#include "Strings/Errors.h"
#include "Strings/LocalWords.h"
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <mutex>
#include <tuple>

namespace tallisk {

namespace {

namespace Local = Strings::LocalWords;

using Case = LocalWordsModel::Row::State::Case;

// Names one word of one row in m_checkingWords. Callers pass the candidate's key, not its text,
// both when adding and when erasing; a mix of the two would leave entries behind.
std::string checkingEntry(const std::string& row, const std::string& word)
{
    return row + "|" + word;
}

// The failure sentence of an asking that did not go through; forgets the remembered count when
// the request may have used up a proposal.
std::string askFailure(TalliskDatabase* db, std::exception_ptr failure)
{
    // Rethrowing is how the stored exception's type is told apart: an AIError speaks for itself,
    // with or without a database, and anything else is wrapped in the general sentence.
    try {
        std::rethrow_exception(failure);
    } catch (const AIError& error) {
        if (db) return AIQuotaMemory::afterFailure(*db, error);
        return error.message();
    } catch (...) {
        return Local::askFailed(Strings::Errors::plain(std::current_exception()));
    }
}

} // namespace

// Wires the model to the running application. Without a context the services stay empty, and load
// then ends in the failed phase because there is no database.
LocalWordsModel::Services LocalWordsModel::Services::live(std::shared_ptr<PageContext> runtime)
{
    Services services;
    if (!runtime) return services;
    auto& core = runtime->core();
    // A plain pointer into the context's core. It stays valid through keepAlive, which is set
    // below and copied into each worker job.
    services.db = &core.db();
    services.today = [calendar = runtime->calendar()] {
        return Day::of(std::chrono::system_clock::now(), calendar);
    };
    const auto environment = runtime->environment();
    // The picture and speed modes never ask a store.
    const bool quiet =
        environment.contains("TALLISK_SNAPSHOT") || environment.contains("TALLISK_PERF");
    // The check stack makes a folder of its own: it is built on the first check, on a worker.
    struct Checker {
        // The flag lives beside the stack in shared storage, so copies of the search function use
        // one stack between them.
        std::once_flag once;
        std::unique_ptr<Runtime::CheckStack> stack;
    };
    if (!quiet) {
        auto checker = std::make_shared<Checker>();
        services.search = [checker, runtime]() -> SearchService* {
            // The stores' tasks can reach this at the same moment, and call_once lets just one of
            // them build the stack while the other waits. If building throws, the flag stays unset
            // and the next check tries again.
            std::call_once(checker->once, [&] { checker->stack = runtime->core().checker(); });
            return &checker->stack->search();
        };
    }
    services.agent = [maker = runtime->ai()](OnWait onWait) -> std::unique_ptr<ProposalAI> {
        // Thrown when the agent is called, not while the services are built, so a missing AI
        // service surfaces as a failed asking and leaves the rest of the sheet working.
        if (!maker) throw AIError::unavailable();
        return maker(std::move(onWait));
    };
    // The move comes last because the lines above still read or copy the context.
    services.keepAlive = std::move(runtime);
    return services;
}

// The normalised key serves as identity, so two spellings with the same key count as one candidate
// in merging, selecting and checking.
std::string LocalWordsModel::Candidate::id() const
{
    return LocalWords::key(text);
}

bool LocalWordsModel::Candidate::suggested() const
{
    return std::ranges::any_of(checks, [](const auto& entry) { return entry.second.suggested; });
}

// Follows the order of kAllStores, which gives phraseIDs and the check jobs the same store order
// each time.
std::vector<Store> LocalWordsModel::Row::stores() const
{
    std::vector<Store> found;
    for (const auto store : kAllStores)
        if (phrases.contains(store)) found.push_back(store);
    return found;
}

std::vector<std::int64_t> LocalWordsModel::Row::phraseIDs() const
{
    std::vector<std::int64_t> ids;
    for (const auto store : stores())
        if (const auto& phrase = phrases.at(store); phrase.id) ids.push_back(*phrase.id);
    return ids;
}

// Returns the selected candidate, or the first one when nothing is selected or the selection is no
// longer in the list. It is null just when there are no candidates. The pointer leads into this
// row and ends with its candidate list.
const LocalWordsModel::Candidate* LocalWordsModel::Row::choice() const
{
    if (candidates.empty()) return nullptr;
    if (selected)
        for (const auto& candidate : candidates)
            if (candidate.id() == *selected) return &candidate;
    return &candidates.front();
}

// Rows in other states are settled: apply leaves them alone, they get no check jobs, and use, keep
// and addOwn refuse them.
bool LocalWordsModel::Row::isOpen() const
{
    return state.stateCase == Case::notAsked || state.stateCase == Case::proposed ||
           state.stateCase == Case::nothing;
}

// Prefers the current choice if it is suggested itself, so useAllSuggested respects a pick among
// several suggested words. Otherwise it takes the first suggested one, even when the choice is a
// different word.
const LocalWordsModel::Candidate* LocalWordsModel::Row::suggested() const
{
    if (const auto* chosen = choice(); chosen && chosen->suggested()) return chosen;
    for (const auto& candidate : candidates)
        if (candidate.suggested()) return &candidate;
    return nullptr;
}

LocalWordsModel::LocalWordsModel(Services services, std::optional<std::string> focus,
                                 std::optional<std::set<std::int64_t>> scope,
                                 std::optional<std::string> appName, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_focus(std::move(focus)),
      m_scope(std::move(scope)), m_appName(std::move(appName))
{
}

LocalWordsModel::~LocalWordsModel() = default;

// Fills the fields directly, without signals and without services. With no database, use, keep and
// addOwn return at once on such a model, so the shown state stays as given.
std::unique_ptr<LocalWordsModel> LocalWordsModel::preview(Preview shown,
                                                          std::optional<std::string> appName)
{
    auto model = std::make_unique<LocalWordsModel>(Services{}, std::nullopt, std::nullopt,
                                                   std::move(appName));
    model->m_phase = shown.phase;
    model->m_failure = std::move(shown.failure);
    model->m_needs = std::move(shown.needs);
    model->m_rows = std::move(shown.rows);
    model->m_quota = std::move(shown.quota);
    model->m_waitNote = std::move(shown.waitNote);
    model->m_checking = shown.checking;
    model->m_checkingWords = std::move(shown.checkingWords);
    model->m_working = std::move(shown.working);
    model->m_usingAll = shown.usingAll;
    model->m_problem = std::move(shown.problem);
    model->m_expanded = std::move(shown.expanded);
    model->m_drafts = std::move(shown.drafts);
    return model;
}

// The one path by which most fields change: an equal value is dropped silently, and a new one is
// stored before the signal, so a handler that reads the field sees the new value.
template <typename Value> void LocalWordsModel::assign(Value& field, Value value, Field which)
{
    if (field == value) return;
    field = std::move(value);
    Q_EMIT changed(which);
}

void LocalWordsModel::setPhase(Phase phase, std::string failure)
{
    // Phase and sentence count together, so a second failure with a different text is still
    // announced although the phase stays the same.
    if (m_phase == phase && m_failure == failure) return;
    m_phase = phase;
    m_failure = std::move(failure);
    Q_EMIT changed(Field::phase);
}

void LocalWordsModel::setExpanded(std::set<std::string> expanded)
{
    assign(m_expanded, std::move(expanded), Field::expanded);
}

void LocalWordsModel::setDraft(const std::string& row, std::string text)
{
    // Edits a copy because assign needs the old map for its comparison; changing the member in
    // place would leave nothing to compare and no signal.
    auto drafts = m_drafts;
    drafts[row] = std::move(text);
    assign(m_drafts, std::move(drafts), Field::drafts);
}

// The pointer is good only until the rows are replaced. Coroutines therefore look the row up again
// after waiting instead of keeping the earlier pointer.
LocalWordsModel::Row* LocalWordsModel::row(const std::string& id)
{
    const auto found = std::ranges::find(m_rows, id, &Row::id);
    return found == m_rows.end() ? nullptr : &*found;
}

void LocalWordsModel::replaceRow(Row changed)
{
    auto rows = m_rows;
    const auto found = std::ranges::find(rows, changed.id, &Row::id);
    // A row that has gone in the meantime is dropped without a signal.
    if (found == rows.end()) return;
    *found = std::move(changed);
    assign(m_rows, std::move(rows), Field::rows);
}

// Makes one row per concept, word key and country. The same phrase needed in two stores of one
// country becomes a single row with two phrases; in a second country it becomes a second row.
std::vector<LocalWordsModel::Row> LocalWordsModel::rows(const std::vector<LocalWordNeed>& needs,
                                                        const std::optional<std::string>& focus)
{
    std::vector<Row> made;
    for (const auto& need : needs) {
        const auto& market = need.phrase.market;
        const auto id =
            need.concept_ + "|" + LocalWords::key(need.phrase.text) + "|" + market.country;
        const auto known = std::ranges::find(made, id, &Row::id);
        if (known != made.end()) {
            known->phrases.insert_or_assign(market.store, need.phrase);
            // The first need that has a source decides the row's languages of origin; later ones
            // only fill the gap if there was none.
            if (known->from.empty() && need.source)
                known->from = LocalWords::searchLanguages(*need.source);
            continue;
        }
        Row row;
        row.id = id;
        row.word = need.phrase.text;
        row.concept_ = need.concept_;
        row.country = market.country;
        row.languages = LocalWords::searchLanguages(market);
        if (need.source) row.from = LocalWords::searchLanguages(*need.source);
        row.foreign = need.foreign;
        row.phrases.emplace(market.store, need.phrase);
        made.push_back(std::move(row));
    }
    if (!focus) return made;
    // The stable partition moves the focused concept to the front and keeps the given order within
    // both parts.
    std::ranges::stable_partition(made, [&](const Row& row) { return row.concept_ == *focus; });
    return made;
}

// Sorts candidates into suggested ones, then those still lacking a check in some store, then those
// checked everywhere without a suggestion. With A checked everywhere and B unchecked, B comes
// first; once A's check suggests it, A leads. The sort is stable, so equals keep their order.
LocalWordsModel::Row LocalWordsModel::reordered(Row row)
{
    const auto stores = row.stores();
    const auto tier = [&](const Candidate& candidate) {
        if (candidate.suggested()) return 0;
        if (stores.empty()) return 2;
        const bool everywhere = std::ranges::all_of(
            stores, [&](Store store) { return candidate.checks.contains(store); });
        return everywhere ? 2 : 1;
    };
    std::ranges::stable_sort(row.candidates, {}, tier);
    const bool known = row.selected && std::ranges::any_of(row.candidates, [&](const Candidate& c) {
                           return c.id() == *row.selected;
                       });
    // The selection follows the best candidate until the user picks one. A pick survives
    // reordering as long as that candidate is still in the row; otherwise the first takes over.
    if (!row.picked || !known)
        row.selected = row.candidates.empty()
                           ? std::nullopt
                           : std::optional<std::string>(row.candidates.front().id());
    return row;
}

// Gathers rows that differ only in country under one word and concept, in order of first
// appearance. The group's languages of origin and foreign mark come from its first row, and the
// rows are copies.
std::vector<LocalWordsModel::Group> LocalWordsModel::groups() const
{
    std::vector<Group> found;
    for (const auto& row : m_rows) {
        const auto id = row.concept_ + "|" + LocalWords::key(row.word);
        const auto group = std::ranges::find(found, id, &Group::id);
        if (group != found.end())
            group->rows.push_back(row);
        else
            found.push_back({id, row.word, row.concept_, row.from, row.foreign, {row}});
    }
    return found;
}

// Collects the phrase ids of rows not asked yet and keeps the needs with those ids. Going back to
// the needs matters because LocalWords::pairs works on them, not on rows. A phrase without an id
// cannot be matched and is left out.
std::vector<LocalWordPair> LocalWordsModel::toAsk() const
{
    std::set<std::int64_t> open;
    for (const auto& row : m_rows)
        if (row.state.stateCase == Case::notAsked)
            for (const auto id : row.phraseIDs())
                open.insert(id);
    std::vector<LocalWordNeed> kept;
    for (const auto& need : m_needs)
        if (need.phrase.id && open.contains(*need.phrase.id)) kept.push_back(need);
    return LocalWords::pairs(kept);
}

// Counts rows, not words: an open row with two suggested candidates adds one, in line with
// useAllSuggested, which uses one word per row.
std::int64_t LocalWordsModel::suggestedCount() const
{
    return std::ranges::count_if(m_rows, [](const Row& row) {
        return row.isOpen() && std::ranges::any_of(row.candidates, &Candidate::suggested);
    });
}

// Merges stored records, keyed by phrase id, into the open rows. Words with the same key from
// different stores become one candidate with a check for each store, so a word recorded and
// checked for two stores appears once with two checks.
void LocalWordsModel::apply(const std::map<std::int64_t, LocalWordRecord>& records)
{
    auto rows = m_rows;
    for (auto& row : rows) {
        // Skipping settled rows keeps a row marked used or kept in this sheet from being opened
        // again by records that arrive later.
        if (!row.isOpen()) continue;
        auto candidates = row.candidates;
        std::optional<std::string> keptReason;
        bool asked = false;
        for (const auto store : row.stores()) {
            const auto& phrase = row.phrases.at(store);
            if (!phrase.id) continue;
            const auto record = records.find(*phrase.id);
            if (record == records.end()) continue;
            if (record->second.askedOn) asked = true;
            if (record->second.keep) keptReason = record->second.reason;
            for (const auto& word : record->second.words) {
                const auto wordKey = LocalWords::key(word.text);
                const auto same = std::ranges::find_if(
                    candidates, [&](const Candidate& c) { return c.id() == wordKey; });
                // A known word keeps its text and source and gains at most a check. A record
                // without a check does not remove one the candidate already has.
                if (same != candidates.end()) {
                    if (word.check) same->checks.insert_or_assign(store, *word.check);
                    continue;
                }
                Candidate added{word.text, word.source, {}};
                if (word.check) added.checks.emplace(store, *word.check);
                candidates.push_back(std::move(added));
            }
        }
        // The order sets the priority: a keep in any store settles the whole row even if there are
        // candidates, and "nothing" needs an asking that left none. A row with none of these stays
        // as it was. With several keeps, the last store's reason is shown.
        if (keptReason)
            row.state = Row::State::kept(*keptReason);
        else if (!candidates.empty())
            row.state = Row::State{Case::proposed, {}, {}};
        else if (asked)
            row.state = Row::State{Case::nothing, {}, {}};
        row.candidates = std::move(candidates);
        row = reordered(std::move(row));
    }
    assign(m_rows, std::move(rows), Field::rows);
}

// Reads everything on a worker, then fills the members in one go on this thread. Store checks
// start after the phase is ready, so the rows can be shown while checks are still running.
QCoro::Task<> LocalWordsModel::load()
{
    const QPointer<LocalWordsModel> guard(this);
    auto* db = m_services.db;
    if (!db) {
        setPhase(Phase::failed, Strings::Notice::readFailed(Strings::Errors::plain(
                                    std::make_exception_ptr(std::runtime_error("no database")))));
        co_return;
    }
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    // The system's lists are read on the worker: their first reading takes a while.
    auto work = [db, scope = m_scope, given = m_services.vocabulary, keep = m_services.keepAlive] {
        auto needs = LocalWords::needs(*db, given ? *given : Vocabulary::system());
        // With a scope, a need stays if at least one of its `mine` ids is in it: for scope {1, 2},
        // a need with {2, 7} stays and one with {7} goes.
        if (scope)
            std::erase_if(needs, [&](const LocalWordNeed& need) {
                return std::ranges::none_of(need.mine,
                                            [&](std::int64_t id) { return scope->contains(id); });
            });
        auto records = db->localWordRecords();
        auto apps = db->apps();
        std::erase_if(apps, [&](const TrackedApp& app) {
            return !app.isMine || (scope && (!app.id || !scope->contains(*app.id)));
        });
        return std::make_tuple(std::move(needs), std::move(records), std::move(apps));
    };
    auto outcome = co_await caught(onWorker(this, std::move(work)));
    // The sheet can be destroyed during the wait; nothing of this object may be touched before the
    // test.
    if (!guard) co_return;
    if (outcome.failure) {
        setPhase(Phase::failed,
                 Strings::Notice::readFailed(Strings::Errors::plain(outcome.failure)));
        co_return;
    }
    auto& read = outcome.value;
    if (!read) co_return;
    m_needs = std::move(std::get<0>(*read));
    m_apps = std::move(std::get<2>(*read));
    // The new rows carry no candidates yet, so apply has to follow to bring the recorded words and
    // states back.
    assign(m_rows, rows(m_needs, m_focus), Field::rows);
    apply(std::get<1>(*read));
    assign(m_quota, AIQuotaMemory::remembered(*db, std::chrono::system_clock::now()), Field::quota);
    setPhase(Phase::ready);
    co_await checkPending();
}

// Lists each missing pairing of candidate and store in the open rows. Two candidates in two stores
// with one check present give three jobs. Phrases without an id are passed over because recording
// a check needs one.
std::vector<LocalWordsModel::Job> LocalWordsModel::pendingJobs() const
{
    std::vector<Job> jobs;
    for (const auto& row : m_rows) {
        if (!row.isOpen()) continue;
        for (const auto& candidate : row.candidates)
            for (const auto store : row.stores()) {
                const auto& phrase = row.phrases.at(store);
                if (candidate.checks.contains(store) || !phrase.id) continue;
                jobs.push_back({row.id, candidate.id(), candidate.text, phrase.market, *phrase.id});
            }
    }
    return jobs;
}

// Runs in rounds and only once at a time. A call during a run sets a flag and returns; the running
// one then collects the jobs afresh, which picks up candidates added in between.
QCoro::Task<> LocalWordsModel::checkPending()
{
    if (m_checking) {
        m_checkAgain = true;
        co_return;
    }
    const QPointer<LocalWordsModel> guard(this);
    do {
        // Cleared before the jobs are collected, so a request that arrives during this round still
        // leads to another.
        m_checkAgain = false;
        const auto jobs = pendingJobs();
        if (jobs.empty()) co_return;
        std::set<std::string> entries;
        // The set holds a word once per row, while progress counts jobs: one word missing in two
        // stores is one entry and two jobs.
        for (const auto& job : jobs)
            entries.insert(checkingEntry(job.row, job.word));
        assign(m_checking,
               std::optional<Progress>(Progress{0, static_cast<std::int64_t>(jobs.size())}),
               Field::checking);
        assign(m_checkingWords, std::move(entries), Field::checkingWords);
        const auto today = m_services.today ? m_services.today() : Day{};
        // One task per store, each over its own jobs in order: the stores' requests stay apart.
        std::vector<QCoro::Task<>> tasks;
        for (const auto store : kAllStores) {
            std::vector<Job> ofStore;
            std::ranges::copy_if(jobs, std::back_inserter(ofStore),
                                 [&](const Job& job) { return job.market.store == store; });
            if (!ofStore.empty()) tasks.push_back(checkStore(std::move(ofStore), today));
        }
        // The tasks began when they were created, so awaiting them in turn does not run the stores
        // one after the other; it just waits until the last has finished.
        for (auto& task : tasks)
            co_await std::move(task);
        if (!guard) co_return;
        assign(m_checking, std::optional<Progress>(), Field::checking);
        assign(m_checkingWords, std::set<std::string>(), Field::checkingWords);
    } while (m_checkAgain);
}

// Works through one store's jobs strictly in order, waiting for each before starting the next, so
// a store gets one check at a time from this run.
QCoro::Task<> LocalWordsModel::checkStore(std::vector<Job> jobs, Day today)
{
    const QPointer<LocalWordsModel> guard(this);
    for (const auto& job : jobs) {
        // Captures copies and the keepAlive handle but not this object, so a check still running
        // when the sheet closes has all it needs.
        auto work = [job, today, db = m_services.db, search = m_services.search,
                     keep = m_services.keepAlive]() -> std::optional<StoreCheck> {
            if (!db) return std::nullopt;
            // Without a search function, as in the quiet modes, the check is called with a null
            // service.
            auto* service = search ? search() : nullptr;
            auto check =
                LocalWordCheck::check(job.text, job.market, *db, service, today,
                                      std::chrono::system_clock::now(), FetchScope::userAction());
            if (check) {
                try {
                    LocalWords::recordCheck(*check, job.word, job.phraseID, *db);
                } catch (const std::exception&) {
                    // The result still reaches the row; the next opening checks again.
                }
            }
            return check;
        };
        // Two layers with different meanings: the outer one is empty when the worker gave no
        // answer, the inner one when the check ran but had no result.
        std::optional<std::optional<StoreCheck>> answer;
        try {
            answer = co_await onWorker(this, std::move(work));
        } catch (const std::exception&) {
            // Sets the outer layer with an empty inner one, so a check that threw counts as done
            // without a result and the next job still runs.
            answer = std::optional<StoreCheck>();
        }
        if (!guard || !answer) co_return;
        took(job, *answer);
    }
}

void LocalWordsModel::took(const Job& job, const std::optional<StoreCheck>& check)
{
    if (m_checking) {
        auto progress = *m_checking;
        // Failed checks advance the count too, so the progress can reach its total.
        ++progress.done;
        assign(m_checking, std::optional<Progress>(progress), Field::checking);
    }
    auto entries = m_checkingWords;
    entries.erase(checkingEntry(job.row, job.word));
    assign(m_checkingWords, std::move(entries), Field::checkingWords);
    if (!check) return;
    const auto* found = row(job.row);
    if (!found) return;
    auto changed = *found;
    const auto candidate = std::ranges::find_if(
        changed.candidates, [&](const Candidate& c) { return c.id() == job.word; });
    // The row or the candidate may have changed while the check ran; a result without a place to
    // go is dropped.
    if (candidate == changed.candidates.end()) return;
    candidate->checks.insert_or_assign(job.market.store, *check);
    // A new check can change the candidate's tier, so the row is sorted again and an unpicked
    // selection moves along.
    replaceRow(reordered(std::move(changed)));
}

// Sends the unasked words to the AI service on a worker, reads all records back and merges them
// through apply, then has the new candidates checked. A failure ends in the failed phase and
// leaves the rows as they were.
QCoro::Task<> LocalWordsModel::ask()
{
    // The mark stays set through the checks that follow a successful asking, so a second asking
    // cannot begin before they end.
    if (m_askingNow) co_return;
    auto pairs = toAsk();
    if (pairs.empty()) co_return;
    const QPointer<LocalWordsModel> guard(this);
    auto onWait = [guard](double) {
        // The wait callback may come from the worker that runs the asking, so the change is queued
        // to the application's thread, and the guard is tested there, right before use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard] {
                if (guard)
                    guard->assign(
                        guard->m_waitNote,
                        std::optional<std::string>(std::string(Strings::AIService::warmingUp())),
                        Field::waitNote);
            },
            Qt::QueuedConnection);
    };
    m_askingNow = true;
    setPhase(Phase::asking);
    assign(m_problem, std::optional<std::string>(), Field::problem);
    auto* db = m_services.db;
    const auto today = m_services.today ? m_services.today() : Day{};
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    auto work = [pairs = std::move(pairs), apps = m_apps, agent = m_services.agent, onWait, db,
                 today, language = Strings::language(), keep = m_services.keepAlive] {
        if (!agent || !db) throw AIError::unavailable();
        const auto ai = agent(onWait);
        if (!ai) throw AIError::unavailable();
        // The language was captured when the job was made; this applies it on the worker so that
        // texts made during the asking are in the interface language.
        const Strings::ScopedLanguage scoped(language);
        LocalWordsAgent::ask(pairs, apps, *ai, *db, today);
        // The records read back after the asking are what the sheet merges; nothing is taken from
        // the call itself.
        return db->localWordRecords();
    };
    auto outcome = co_await caught(onWorker(this, std::move(work)));
    if (!guard) co_return;
    const auto failure = outcome.failure;
    auto& records = outcome.value;
    if (failure) {
        setPhase(Phase::failed, askFailure(db, failure));
        // Only the AI service says anything new of the quota.
        bool fromTheService = false;
        try {
            std::rethrow_exception(failure);
        } catch (const AIError&) {
            fromTheService = true;
        } catch (...) {
        }
        if (db && fromTheService)
            assign(m_quota, AIQuotaMemory::remembered(*db, std::chrono::system_clock::now()),
                   Field::quota);
    } else if (records) {
        assign(m_quota, AIQuotaMemory::remembered(*db, std::chrono::system_clock::now()),
               Field::quota);
        apply(*records);
        setPhase(Phase::ready);
        co_await checkPending();
        if (!guard) co_return;
    }
    m_askingNow = false;
    assign(m_waitNote, std::optional<std::string>(), Field::waitNote);
}

// Marks the choice as picked, which keeps reordered from replacing it when later checks arrive.
// The argument is a candidate's key, not its text.
void LocalWordsModel::select(const std::string& candidate, const std::string& rowID)
{
    const auto* found = row(rowID);
    if (!found) return;
    auto changed = *found;
    changed.selected = candidate;
    changed.picked = true;
    replaceRow(std::move(changed));
}

// Puts the row's chosen word in use for all its phrases. The row is marked as working for the
// duration, which turns away a second use or keep of it. An empty answer leaves the row open and
// the count unchanged.
QCoro::Task<> LocalWordsModel::use(std::string rowID)
{
    const auto* found = row(rowID);
    if (!m_services.db || !found || !found->isOpen() || !found->choice() ||
        m_working.contains(rowID))
        co_return;
    const QPointer<LocalWordsModel> guard(this);
    auto working = m_working;
    working.insert(rowID);
    assign(m_working, std::move(working), Field::working);
    // Copied before the wait, because the row it comes from may be replaced by then.
    const auto word = found->choice()->text;
    const auto today = m_services.today ? m_services.today() : Day{};
    auto work = [word, ids = found->phraseIDs(), today, db = m_services.db,
                 keep = m_services.keepAlive] { return LocalWords::use(word, ids, today, *db); };
    auto outcome = co_await caught(onWorker(this, std::move(work)));
    if (!guard) co_return;
    const auto failure = outcome.failure;
    const auto& switched = outcome.value;
    if (failure) {
        assign(m_problem,
               std::optional<std::string>(Local::useFailed(Strings::Errors::plain(failure))),
               Field::problem);
    } else if (switched && !switched->empty()) {
        if (const auto* still = row(rowID)) {
            auto changed = *still;
            changed.state = Row::State::used(word, today);
            replaceRow(std::move(changed));
            // This count is what LocalWordsActions::closed reads to decide whether to report used
            // words and take back past days.
            assign(m_usedCount, m_usedCount + 1, Field::usedCount);
            assign(m_problem, std::optional<std::string>(), Field::problem);
        }
    }
    // Starts from the current set, not the copy made before the wait: another row may have begun
    // or finished since, and the old copy would undo that.
    auto after = m_working;
    after.erase(rowID);
    assign(m_working, std::move(after), Field::working);
}

// Goes through the rows one at a time, waiting for each use to finish. A row that fails sets the
// problem text and the loop goes on with the next.
QCoro::Task<> LocalWordsModel::useAllSuggested()
{
    if (m_usingAll) co_return;
    const QPointer<LocalWordsModel> guard(this);
    assign(m_usingAll, true, Field::usingAll);
    // Each use replaces m_rows, so looping over the member would leave the iterator and the word
    // pointer dangling; the copy keeps both valid. Whether the row is still open is tested again
    // on the live row by use.
    const auto snapshot = m_rows;
    for (const auto& row : snapshot) {
        if (!row.isOpen()) continue;
        const auto* word = row.suggested();
        if (!word) continue;
        // Needed first because use takes the row's current choice, which may be a word that is not
        // suggested.
        select(word->id(), row.id);
        co_await use(row.id);
        if (!guard) co_return;
    }
    assign(m_usingAll, false, Field::usingAll);
}

// Settles the row with the words it already has. Unlike use it needs no candidate, so a row that
// was never asked can be kept too; both share the working mark, so they cannot run on the same row
// together.
QCoro::Task<> LocalWordsModel::keep(std::string rowID)
{
    const auto* found = row(rowID);
    if (!m_services.db || !found || !found->isOpen() || m_working.contains(rowID)) co_return;
    const QPointer<LocalWordsModel> guard(this);
    auto working = m_working;
    working.insert(rowID);
    assign(m_working, std::move(working), Field::working);
    auto work = [ids = found->phraseIDs(), db = m_services.db, keep = m_services.keepAlive] {
        LocalWords::keep(ids, *db);
    };
    const auto failure = (co_await caught(onWorker(this, std::move(work)))).failure;
    if (!guard) co_return;
    if (failure) {
        assign(m_problem,
               std::optional<std::string>(Local::notKept(Strings::Errors::plain(failure))),
               Field::problem);
    } else {
        if (const auto* still = row(rowID)) {
            auto changed = *still;
            // A keep made here has no reason; reasons come from stored records through apply.
            changed.state = Row::State::kept({});
            replaceRow(std::move(changed));
        }
        assign(m_problem, std::optional<std::string>(), Field::problem);
    }
    auto after = m_working;
    after.erase(rowID);
    assign(m_working, std::move(after), Field::working);
}

// Adds the row's draft as a candidate of its own. An empty draft is ignored, while a word that is
// too long, already tracked or could not be saved sets the problem text and keeps the draft, so
// the user can correct it.
QCoro::Task<> LocalWordsModel::addOwn(std::string rowID)
{
    const auto* found = row(rowID);
    if (!m_services.db || !found || !found->isOpen()) co_return;
    const auto draft = m_drafts.contains(rowID) ? m_drafts.at(rowID) : std::string();
    const auto word = LocalWords::typed(draft);
    if (word.empty()) co_return;
    const QPointer<LocalWordsModel> guard(this);
    // A word too long to track is not the word already tracked: it gets its own sentence.
    if (!LocalWords::usable(word)) {
        assign(m_problem, std::optional<std::string>(std::string(Local::tooLong())),
               Field::problem);
        co_return;
    }
    auto work = [word, ids = found->phraseIDs(), db = m_services.db, keep = m_services.keepAlive] {
        return LocalWords::addOwn(word, ids, *db);
    };
    auto outcome = co_await caught(onWorker(this, std::move(work)));
    if (!guard) co_return;
    const auto failure = outcome.failure;
    const auto& added = outcome.value;
    if (failure) {
        assign(m_problem,
               std::optional<std::string>(Local::notKept(Strings::Errors::plain(failure))),
               Field::problem);
        co_return;
    }
    if (!added) co_return;
    // Here the call succeeded but answered false, which is shown as already tracked; failures were
    // handled above.
    if (!*added) {
        assign(m_problem, std::optional<std::string>(std::string(Local::alreadyTracked())),
               Field::problem);
        co_return;
    }
    assign(m_problem, std::optional<std::string>(), Field::problem);
    setDraft(rowID, {});
    const auto* still = row(rowID);
    if (!still) co_return;
    auto changed = *still;
    const auto wordKey = LocalWords::key(word);
    // If the word is already a candidate, perhaps from the AI service, it is not added twice; the
    // steps below then just select it.
    if (std::ranges::none_of(changed.candidates,
                             [&](const Candidate& c) { return c.id() == wordKey; }))
        changed.candidates.push_back({word, LocalCandidate::Source::you, {}});
    // A row that was never asked now counts as proposed, so toAsk no longer includes it.
    changed.state = Row::State{Case::proposed, {}, {}};
    replaceRow(std::move(changed));
    // Selecting marks the word as picked, so it stays chosen even if a check later puts a
    // suggested word ahead of it.
    select(wordKey, rowID);
    // Checks the new word in the row's stores. If a run is already going, this returns at once and
    // that run takes the word in its next round.
    co_await checkPending();
}

} // namespace tallisk
