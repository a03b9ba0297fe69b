/*
 * Turns the user's chosen apps into keyword candidates, ticks some of them, adds the stores'
 * suggestions and checks, and writes the ticked ones as trackings. prepareKeywords builds the
 * listing and then runs gatherSuggestions, gatherSuggestionsFrom and checkCandidates in turn, each
 * working on what the one before left in m_listing, m_suggested and m_suggestionPlace. Database
 * and store work goes through the worker functions, and the coroutines assign the members once
 * they resume. The counters m_keywordsRun, m_suggestionRun and m_checkRun let a newer call retire
 * an older one at its next answer. commitKeywords writes the result and keeps it in m_tracked.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/KeywordTracking.h"
#include "FirstRun/PrefixSuggestions.h"
#include "Niches/Ideas.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Text/TextFolding.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;

// The worker halves of the step's coroutines: plain functions, so that the coroutines' frames
// hold no lambda.

QCoro::Task<std::optional<std::optional<std::string>>>
subtitleOnWorker(const QObject* owner, SharedRuntime data, TrackedApp app,
                 std::optional<std::string> known, std::string country, Day today, bool useStore)
{
    // The lambda captures copies, so it depends on no local of the caller while the worker runs
    // it. The result has two levels: the outer optional says whether there is an answer at all,
    // the inner one whether that answer holds a subtitle. Callers must test them separately.
    return onWorker(owner, [data, app, known, country, today, useStore] {
        auto& core = data->core();
        // Without useStore no fetcher is handed on, which leaves the known subtitle and the
        // database as sources. prepareKeywords asks for this when m_pictureStep is set.
        const Fetcher* fetcher = useStore ? &core.fetcher() : nullptr;
        return OnboardingSetup::subtitle(app, known, country, today, core.db(), fetcher);
    });
}

QCoro::Task<std::optional<Demand::SuggestionLists>>
suggestionsOnWorker(const QObject* owner, SharedRuntime data, std::string prefix, Market market,
                    bool useStore, Day today, std::chrono::system_clock::time_point now)
{
    // The braces make a list of one, so each call asks about a single prefix and the caller can
    // publish between two calls.
    return onWorker(owner, [data, prefix, market, useStore, today, now] {
        auto& core = data->core();
        SearchService* search = useStore ? &data->ideaSearch() : nullptr;
        return OnboardingSetup::suggestions({prefix}, market, core.db(), search, today, now);
    });
}

// A user waits for the checks: the fetcher answers at once rather than waiting out a paused host.
QCoro::Task<std::optional<Ideas::Checked>> checkOnWorker(const QObject* owner, SharedRuntime data,
                                                         std::string text, Market market,
                                                         std::string appStoreID)
{
    return onWorker(owner, [data, text, market, appStoreID] {
        return Ideas::check(text, market, appStoreID, data->ideaSearch(), FetchScope::userAction());
    });
}

// Unlike myApps, this keeps the apps that are not marked as the user's own; commitKeywords hands
// them to tracking together with m_competitors.
QCoro::Task<std::optional<std::vector<TrackedApp>>> appsOnWorker(const QObject* owner,
                                                                 SharedRuntime data)
{
    return onWorker(owner, [data] { return data->core().db().apps(); });
}

// The write goes on when the model is gone: the trackings are the user's choice either way.
QCoro::Task<std::optional<std::vector<Tracking>>>
trackOnWorker(const QObject* owner, SharedRuntime data, std::vector<std::string> keywords,
              std::vector<std::string> countries, std::vector<TrackedApp> apps,
              std::vector<Tracking> replacing, Day today)
{
    return onWorker(owner, [data, keywords, countries, apps, replacing, today] {
        return OnboardingSetup::track(keywords, countries, apps, replacing, today,
                                      data->core().db());
    });
}

} // namespace

// Picks the one market in which the step asks for suggestions and runs its checks. The stores are
// the outer loop, so the first store is tried with every country before the second store gets a
// turn: stores A and B with countries us and de are tried as A/us, A/de, B/us, B/de. The result is
// nullopt when no pair has a market, which includes either list being empty.
std::optional<Market> OnboardingModel::suggestionMarket(const std::vector<std::string>& countries,
                                                        const std::vector<Store>& stores)
{
    for (const auto store : stores) {
        for (const auto& country : countries) {
            if (auto market = OnboardingCountries::market(country, store)) return market;
        }
    }
    return std::nullopt;
}

QCoro::Task<> OnboardingModel::prepareKeywords()
{
    auto data = runtime();
    if (!data) co_return;
    // Tells after a suspension whether the model still exists. The wait for myApps needs no test
    // of its own, as myApps returns nullopt when the model is gone.
    QPointer<OnboardingModel> guard(this);
    const auto own = co_await myApps();
    if (!own) co_return;
    const auto apps = appleFirst(chosenApps(*own));
    assign(m_stores, storesOf(apps), Field::stores);
    // Refreshed ahead of the early return below, because the competitors may have changed although
    // the apps did not.
    assign(m_hasCompetitors, !m_competitors.empty(), Field::hasCompetitors);
    refreshPlan();

    std::vector<std::int64_t> ids;
    for (const auto& app : apps) {
        // An app without an id is left out of the comparison, so gaining or losing only such an
        // app does not count as a change.
        if (app.id) ids.push_back(*app.id);
    }
    // The same apps: what the user ticked and what the store said stay as they were.
    if (ids == m_candidatesFor) co_return;
    // The ids were compared in order, so the same apps in another order count as new. They are
    // recorded before the subtitle reads start, so that a second call for the same apps returns
    // early instead of reading everything again.
    m_candidatesFor = ids;
    // A call for other apps raises this number; the older run then stops at its next subtitle and
    // leaves m_listing to the newer one.
    const auto run = ++m_keywordsRun;
    const auto country = m_countries.empty() ? std::string("us") : m_countries.front();
    std::vector<std::string> names;
    for (const auto& app : apps)
        names.push_back(app.name);
    assign(m_appNames, std::move(names), Field::appNames);

    // Collected here and published once after the loop, so that a run overtaken halfway leaves the
    // listing shown until then untouched.
    std::vector<KeywordCandidate> merged;
    for (const auto& app : apps) {
        // The subtitle that came with the user's pick is reused only when the store id matches
        // too. m_mine is looked up by store alone, and the pick found there may be a different
        // app.
        std::optional<std::string> known;
        if (const auto marked = m_mine.find(app.store);
            marked != m_mine.end() && marked->second.storeID == app.storeID)
            known = marked->second.subtitle;
        // The owner is held weakly by m_owner and may go away during a read, so it is asked for
        // again for each app.
        const auto held = owner();
        if (!held) co_return;
        const auto today = Day::of(held->clock()->now(), data->calendar());
        const bool useStore = !m_pictureStep;
        std::optional<std::string> subtitle;
        try {
            auto read = co_await subtitleOnWorker(this, data, app, known, country, today, useStore);
            if (!read) co_return;
            subtitle = std::move(*read);
        } catch (const std::exception&) {
            // The name's phrases alone.
        }
        // The guard comes first: reading m_keywordsRun is only valid while the model exists.
        if (!guard || run != m_keywordsRun) co_return;
        for (auto& candidate : OnboardingKeywords::listing(app.name, subtitle)) {
            // Candidates are merged by id and the first one stays. If two apps yield the same id,
            // the spelling from the app that comes earlier in apps is kept and the later one is
            // dropped.
            const auto key = candidate.id();
            if (std::none_of(merged.begin(), merged.end(),
                             [&](const KeywordCandidate& other) { return other.id() == key; }))
                merged.push_back(std::move(candidate));
        }
    }
    assign(m_listing, std::move(merged), Field::listing);
    // Suggestions, checks and ticks all belong to the previous listing, so they are replaced
    // before anything new is gathered. preselected reads m_listing, which is why the listing had
    // to be assigned first.
    assign(m_suggested, {}, Field::suggested);
    assign(m_checks, {}, Field::checks);
    assign(m_chosenForYou, false, Field::chosenForYou);
    assign(m_ticked, OnboardingKeywords::preselected(m_listing), Field::ticked);
    refreshPlan();
    co_await gatherSuggestions();
}

// Asks afresh for suggestions on the current listing. The run number is raised before anything
// else, so a gathering under way ends even when there turns out to be nothing to ask.
QCoro::Task<> OnboardingModel::gatherSuggestions()
{
    if (!runtime()) co_return;
    const auto run = ++m_suggestionRun;
    auto prefixes = OnboardingKeywords::prefixes(m_listing);
    const auto place = suggestionMarket(m_countries, m_stores);
    // With no market or no prefix there is nothing to wait for. The state is still set, since a
    // run that was just overtaken leaves it at asking.
    if (!place || prefixes.empty()) {
        assign(m_suggesting, Suggesting::answered, Field::suggesting);
        co_return;
    }
    co_await gatherSuggestionsFrom(std::move(prefixes), *place, run);
}

// Asks prefix by prefix and publishes after each answer, so that the first suggestions show while
// later prefixes are still pending. The checks start only after the last prefix, when the
// suggestions are complete.
QCoro::Task<> OnboardingModel::gatherSuggestionsFrom(std::vector<std::string> prefixes,
                                                     Market place, std::int64_t run)
{
    QPointer<OnboardingModel> guard(this);
    // checkCandidates reads its market from this member, so it must be set before the call at the
    // end.
    assign(m_suggestionPlace, std::optional(place), Field::suggestionPlace);
    assign(m_suggesting, Suggesting::asking, Field::suggesting);
    Demand::SuggestionLists gathered;
    for (const auto& prefix : prefixes) {
        auto data = runtime();
        const auto held = owner();
        if (!data || !held) co_return;
        // Read anew for each prefix, because a long gathering may run past midnight.
        const auto now = held->clock()->now();
        const auto today = Day::of(now, data->calendar());
        std::optional<Demand::SuggestionLists> answer;
        try {
            answer =
                co_await suggestionsOnWorker(this, data, prefix, place, !m_pictureStep, today, now);
        } catch (const std::exception&) {
            // Taken as no answer for this prefix.
            answer = Demand::SuggestionLists{};
        }
        // A missing answer ends the run. A failed one does not: it became an empty map above, and
        // the loop goes on to the next prefix.
        if (!guard || !answer || run != m_suggestionRun) co_return;
        if (const auto found = answer->find(prefix); found != answer->end())
            gathered[prefix] = found->second;
        // The list is rebuilt from all that was gathered so far. The code relies on candidates
        // putting the listing's own entries in front and cuts them off, so that m_suggested holds
        // only the additions: with 5 entries in the listing and 8 in all, the last 3 remain. The
        // min keeps the range valid should fewer come back than the listing has.
        auto all = OnboardingKeywords::candidates(m_listing, gathered);
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(all.size(), m_listing.size())));
        assign(m_suggested, std::move(all), Field::suggested);
    }
    // silent means that no answer had an entry for its prefix. An entry with an empty list still
    // counts as answered.
    assign(m_suggesting, gathered.empty() ? Suggesting::silent : Suggesting::answered,
           Field::suggesting);
    co_await checkCandidates();
}

// Checks candidates one at a time and adds each result to m_checks as it comes. toCheck is told
// which ids already have a result, so a repeated call can go on where an earlier one stopped.
QCoro::Task<> OnboardingModel::checkCandidates()
{
    if (m_pictureStep || !m_suggestionPlace) co_return;
    auto data = runtime();
    if (!data) co_return;
    QPointer<OnboardingModel> guard(this);
    const auto own = co_await myApps();
    // The place is tested a second time because it may have changed during the wait. own must be
    // looked at before it, since an empty own can mean that the model is gone.
    if (!own || !m_suggestionPlace) co_return;
    const auto place = *m_suggestionPlace;
    // The checks are made on behalf of the first of the user's own apps in that store; without one
    // there is no store id to check with.
    const auto app = std::find_if(own->begin(), own->end(),
                                  [&](const TrackedApp& one) { return one.store == place.store; });
    if (app == own->end()) co_return;
    const auto appStoreID = app->storeID;
    // Taken after the wait and just before the lists are read, so the last call to get here is the
    // one that goes on.
    const auto run = ++m_checkRun;
    auto all = m_listing;
    all.insert(all.end(), m_suggested.begin(), m_suggested.end());
    std::set<std::string> done;
    for (const auto& [key, checked] : m_checks)
        done.insert(key);
    const auto batch = OnboardingKeywords::toCheck(all, done, OnboardingKeywords::checkCap);
    for (const auto& candidate : batch) {
        std::optional<Ideas::Checked> result;
        try {
            result = co_await checkOnWorker(this, data, candidate.text, place, appStoreID);
        } catch (const std::exception&) {
            // A failed check is stored like any other result, so its id counts as done in later
            // calls until m_checks is cleared.
            result = Ideas::Checked::unavailable();
        }
        if (!guard || !result) co_return;
        // A newer run, or a commit under way, owns the checks.
        if (run != m_checkRun) co_return;
        // assign takes a whole new value for a field, so the map is copied, extended and handed
        // over rather than changed in place.
        auto checks = m_checks;
        checks[candidate.id()] = std::move(*result);
        assign(m_checks, std::move(checks), Field::checks);
    }
}

bool OnboardingModel::isTicked(const KeywordCandidate& candidate) const
{
    return std::find(m_ticked.begin(), m_ticked.end(), candidate.id()) != m_ticked.end();
}

// Takes a tick away or adds one at the end. When OnboardingKeywords::cap ticks are set, a further
// one is ignored without a message, while taking one away still works.
void OnboardingModel::toggle(const KeywordCandidate& candidate)
{
    const auto key = candidate.id();
    auto ticked = m_ticked;
    if (const auto found = std::find(ticked.begin(), ticked.end(), key); found != ticked.end())
        ticked.erase(found);
    else if (ticked.size() < OnboardingKeywords::cap)
        ticked.push_back(key);
    assign(m_ticked, std::move(ticked), Field::ticked);
    refreshPlan();
}

// Replaces all ticks, including those the user set by hand, with a choice made from the listing
// and the suggestions together. An empty m_appAbout is passed on as nullopt, not as an empty text.
void OnboardingModel::chooseForMe()
{
    const auto about = m_appAbout.empty() ? std::nullopt : std::optional(m_appAbout);
    auto all = m_listing;
    all.insert(all.end(), m_suggested.begin(), m_suggested.end());
    assign(m_ticked,
           OnboardingKeywords::chooseForMe(all, m_appNames, about, OnboardingKeywords::cap),
           Field::ticked);
    // A later toggle leaves this set; prepareKeywords clears it when it builds a new listing.
    assign(m_chosenForYou, true, Field::chosenForYou);
    refreshPlan();
}

// Turns the ticked ids into the texts to be written, in the order of the listing and then the
// suggestions, not in the order of ticking. An id found in neither list yields no text, so the
// result can be shorter than m_ticked.
std::vector<std::string> OnboardingModel::tickedKeywords() const
{
    std::vector<std::string> texts;
    std::set<std::string> seen;
    const auto collect = [&](const std::vector<KeywordCandidate>& candidates) {
        for (const auto& candidate : candidates) {
            const auto key = candidate.id();
            if (std::find(m_ticked.begin(), m_ticked.end(), key) == m_ticked.end()) continue;
            // Suggestions never repeat the listing; this keeps one spelling should they ever.
            if (seen.insert(key).second) texts.push_back(candidate.text);
        }
    };
    collect(m_listing);
    collect(m_suggested);
    return texts;
}

// Writes the ticked keywords and returns true only when both the write and the owner's refresh are
// over. False covers a refused start, a missing answer and a failure; a failure also leaves its
// message in m_appMessage.
QCoro::Task<bool> OnboardingModel::commitKeywords()
{
    auto data = runtime();
    if (!data || m_ticked.empty() || m_committing) co_return false;
    // A check still under way stops at its next answer.
    ++m_checkRun;
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);
    // Set before the first wait, so that a second call returns at the test above and canContinue
    // answers false meanwhile.
    assign(m_committing, true, Field::committing);
    // Taken before the first wait, so that ticks changed during the commit do not alter what is
    // written.
    const auto keywords = tickedKeywords();

    // caught hands an exception back as failure, which keeps a failed read apart from one that
    // merely brought no value.
    auto read = co_await caught(appsOnWorker(this, data));
    if (read.failure) {
        readFailedWhileCommitting(read.failure);
        co_return false;
    }
    if (!read.value) co_return false;
    const auto& apps = read.value;
    const auto targets = tracking(*apps, m_competitors);
    const auto held = owner();
    // Without an owner the system clock stands in, since the write needs a day either way.
    const auto today =
        Day::of(held ? held->clock()->now() : std::chrono::system_clock::now(), data->calendar());
    // m_tracked holds what the previous commit wrote and goes along as the trackings to replace.
    // Committing once more after a change of ticks or countries thus starts from the earlier
    // choice instead of leaving it beside the new one.
    auto written = co_await caught(
        trackOnWorker(this, data, keywords, m_countries, targets, m_tracked, today));
    if (written.failure) {
        trackFailedWhileCommitting(written.failure);
        co_return false;
    }
    if (!written.value) co_return false;
    m_tracked = std::move(*written.value);
    QPointer<OnboardingModel> guard(this);
    // m_committing stays set during the refresh, so the user cannot go on before the owner has
    // caught up with the new trackings.
    if (const auto still = owner()) co_await still->refresh();
    if (!guard) co_return false;
    assign(m_committing, false, Field::committing);
    co_return true;
}

// Clearing m_committing matters as much as the message: while it is set, canContinue is false and
// a new commit returns at once.
void OnboardingModel::readFailedWhileCommitting(std::exception_ptr failure)
{
    assign(m_appMessage,
           std::optional(Strings::Notice::readFailed(Strings::Errors::plain(failure))),
           Field::appMessage);
    assign(m_committing, false, Field::committing);
}

// m_tracked is left as it was, so that a retry replaces the same trackings as the failed attempt
// would have.
void OnboardingModel::trackFailedWhileCommitting(std::exception_ptr failure)
{
    assign(m_appMessage,
           std::optional(Strings::Notice::trackFailed(Strings::Errors::plain(failure))),
           Field::appMessage);
    assign(m_committing, false, Field::committing);
}

} // namespace tallisk
