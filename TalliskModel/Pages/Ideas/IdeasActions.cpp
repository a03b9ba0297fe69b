/*
 * Takes a typed seed through the store's suggestions, a measurement of each idea and a popularity
 * estimate, and files an idea for daily tracking on request. findIdeas fills the slot of one app,
 * then awaits readIdeaEstimates and checkAllIdeas; the latter goes through checkIdea, which ends
 * in estimateIdea. The shared state is the owner's slots, changed through editIdeas and looked up
 * again after a wait, because another search may have run meanwhile. A search raises the slot's
 * `run`, and late results compare it before they write. followIdea stands apart from this chain
 * and does not depend on `run`.
 */
#include "Pages/Ideas/IdeasActions.h"

#include "Agent/Runtime.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/SuggestionBook.h"
#include "Niches/Ideas.h"
#include "Records/MarketKey.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"
#include "Work/PageContext.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace tallisk {

// What a search for ideas brings back to the window: the store's answer and the store-ads
// figures stored for its ideas. Outside the anonymous namespace: a coroutine frame holds it.
struct FoundIdeas {
    Ideas::Found found;
    // Keyed by idea id; an idea without a stored figure has no entry, so a missing key means
    // unknown, not zero.
    std::map<std::string, std::int64_t> popularity;
};

QCoro::Task<> IdeasActions::findIdeas()
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return;
    SearchService* search = m_owner.search();
    if (search == nullptr) co_return;
    const auto app = m_owner.appOnScreen();
    if (!app || !app->id) co_return;
    const auto market = m_owner.ideaMarket();
    if (!market) co_return;
    // A seed of white space alone trims to nothing and ends here, before any edit, so the earlier
    // results stay in the slot.
    const std::string seed(trimmedWhitespace(m_owner.shownSlot().seed));
    if (seed.empty()) co_return;

    const std::int64_t appID = *app->id;
    std::int64_t run = 0;
    // `run` is filled in by reference, so this relies on editIdeas applying the change before it
    // returns. The old ideas stay listed while the search runs, but what was measured of them
    // goes. `tracking` is left alone, since a follow in flight outlives the search and clears its
    // own key.
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        if (slot.country.empty()) slot.country = market->country;
        slot.state = IdeasState::searching;
        slot.checks.clear();
        slot.popularity.clear();
        slot.estimates.clear();
        slot.checking.clear();
        // checkAllIdeas refuses to start while this is set, so a loop left over from the older
        // search would otherwise block the new one.
        slot.measuringAll.reset();
        // With `run` going from 3 to 4, an answer of search 3 that arrives later finds 4 in the
        // slot and is dropped.
        run = ++slot.run;
    });

    // The work holds copies, and its share in the context keeps that alive until the worker is
    // done. `market` is captured as a plain value, taken out of the optional.
    auto work = [runtime, search, appID, market = *market, seed] {
        auto& db = runtime->core().db();
        std::set<std::string> tracked;
        try {
            const auto key = marketKey(market);
            // Only the rows of this app in this market count: a phrase tracked in another country
            // is still a new idea here.
            for (const auto& row : db.trackings())
                if (row.app.id == appID && marketKey(row.phrase.market) == key)
                    tracked.insert(row.phrase.text);
        } catch (...) {
            // Unreadable trackings: every idea is offered as new.
        }
        FoundIdeas answer{Ideas::find(seed, market, *search, tracked, FetchScope::userAction()),
                          {}};
        if (answer.found.ideas)
            for (const auto& idea : *answer.found.ideas) {
                try {
                    if (const auto value = db.popularity(idea.text, market.country))
                        answer.popularity[idea.id()] = *value;
                } catch (...) {
                    // That idea shows no store-ads figure.
                }
            }
        return answer;
    };
    const auto answer = co_await onWorker(this, work);
    if (!answer) co_return;

    const auto slot = m_owner.slots().find(appID);
    // A newer search owns the slot now.
    if (slot == m_owner.slots().end() || slot->second.run != run) co_return;
    // Emptying the ideas also takes the table off the page, which needs a slot with ideas. `app`,
    // `market` and `foundSeed` keep the values of the last answered search.
    if (answer->found.isUnavailable()) {
        m_owner.editIdeas(appID, [](IdeasSlot& slot) {
            slot.ideas.clear();
            slot.state = IdeasState::unavailable;
        });
        co_return;
    }
    const auto ideas = *answer->found.ideas;
    // App, market and seed are the ones the search started with, not those on screen now, which
    // may have changed during the wait. The later steps read them from the slot, so they must
    // belong to these ideas.
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        slot.app = *app;
        slot.market = *market;
        slot.foundSeed = seed;
        slot.ideas = ideas;
        slot.popularity = answer->popularity;
        slot.state = IdeasState::found;
    });
    // Stored estimates go in before the measuring starts, so that estimateIdea finds the fresh
    // ones and does not work them out again.
    co_await readIdeaEstimates(ideas, *market, appID);
    co_await checkAllIdeas(appID);
}

// Measures from a copied list, because the slot can change at each wait. A set `measuringAll`
// means a loop is already under way, and a second call then does nothing.
QCoro::Task<> IdeasActions::checkAllIdeas(std::int64_t appID)
{
    const auto slot = m_owner.slots().find(appID);
    if (slot == m_owner.slots().end() || slot->second.measuringAll) co_return;
    std::vector<WordIdea> pending;
    // An unavailable answer is stored in `checks` as well, so such an idea is not pending here;
    // checkIdea itself can still measure it again.
    for (const auto& idea : slot->second.ideas)
        if (!slot->second.checks.contains(idea.id())) pending.push_back(idea);
    if (pending.empty()) co_return;

    const std::int64_t run = slot->second.run;
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        // With three ideas pending this starts at 0 of 3 and current() gives 1. After the first it
        // is 1 of 3 and current() gives 2; after the last, current() stays at 3.
        slot.measuringAll = IdeasProgress{0, static_cast<std::int64_t>(pending.size())};
    });
    // One search at a time, in the list's order: the store paces them anyway.
    for (const auto& idea : pending) {
        const auto now = m_owner.slots().find(appID);
        // A newer search has its own ideas and its own loop, so this one stops before it asks the
        // store again.
        if (now == m_owner.slots().end() || now->second.run != run) break;
        co_await checkIdea(idea, appID);
        m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
            // Counts the idea even when checkIdea returned early, for instance because it was
            // already being checked; otherwise the progress would never reach the total.
            if (slot.run == run && slot.measuringAll) ++slot.measuringAll->done;
        });
    }
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        // Without the comparison, a loop that was overtaken would wipe the progress of the newer
        // search.
        if (slot.run == run) slot.measuringAll.reset();
    });
}

// Measures one idea against the app and market its search was made for. It can be called on its
// own as well as from checkAllIdeas, so it tests for itself that the idea is still listed and not
// already in flight.
QCoro::Task<> IdeasActions::checkIdea(WordIdea idea, std::int64_t appID)
{
    const auto slot = m_owner.slots().find(appID);
    if (slot == m_owner.slots().end() || !slot->second.app || !slot->second.market) co_return;
    SearchService* search = m_owner.search();
    if (search == nullptr) co_return;
    const std::string key = idea.id();
    const auto& ideas = slot->second.ideas;
    if (std::none_of(ideas.begin(), ideas.end(),
                     [&](const WordIdea& listed) { return listed.id() == key; }))
        co_return;
    if (slot->second.checking.contains(key)) co_return;

    // Copied before the wait: a new search may replace the slot's app and market while the store
    // is being asked.
    const std::int64_t run = slot->second.run;
    const Market market = *slot->second.market;
    const std::string storeID = slot->second.app->storeID;
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) { slot.checking.insert(key); });

    const auto runtime = m_owner.context();
    // The work never reads `runtime`; it is captured to keep the context alive while `search`, a
    // plain pointer, is in use.
    auto work = [runtime, search, text = idea.text, market, storeID] {
        return Ideas::check(text, market, storeID, *search, FetchScope::userAction());
    };
    const auto checked = co_await onWorker(this, work);
    if (!checked) co_return;
    const auto now = m_owner.slots().find(appID);
    // The newer search has emptied `checking` already.
    if (now == m_owner.slots().end() || now->second.run != run) co_return;
    // One edit ends the check and stores its result, so observers never see the idea as neither
    // being checked nor measured.
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        slot.checking.erase(key);
        slot.checks[key] = *checked;
    });
    // Comes after the result is stored, because estimateIdea turns away an idea without an
    // available check.
    co_await estimateIdea(std::move(idea), market, appID);
}

// Files the idea under a concept label and tracks it for the app and market of the last answered
// search, which may differ from the market chosen since. `tracking` holds the idea's key until the
// outcome is in, so a second call for the same idea meanwhile does nothing.
QCoro::Task<> IdeasActions::followIdea(WordIdea idea)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return;
    const auto app = m_owner.appOnScreen();
    if (!app || !app->id) co_return;
    const std::int64_t appID = *app->id;
    const auto slot = m_owner.slots().find(appID);
    if (slot == m_owner.slots().end() || !slot->second.app || !slot->second.market) co_return;
    const std::string key = idea.id();
    if (slot->second.tracking.contains(key)) co_return;

    const TrackedApp slotApp = *slot->second.app;
    const Market market = *slot->second.market;
    const std::string foundSeed = slot->second.foundSeed;
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) { slot.tracking.insert(key); });

    auto lookUp = [runtime, foundSeed, market, slotApp] {
        try {
            return Ideas::concept_(foundSeed, market, slotApp, runtime->core().db());
        } catch (...) {
            // Filed under the seed itself.
            return foundSeed;
        }
    };
    const auto label = co_await onWorker(this, lookUp);
    if (!label) co_return;
    // track belongs to the owner and is not tied to this object's life as onWorker is, so the
    // guard has to tell whether `m_owner` can still be reached after the wait.
    const QPointer<IdeasActions> guard(this);
    const auto outcome =
        co_await m_owner.track(slotApp, *label, market.country, market.language, idea.text);
    if (!guard) co_return;

    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        // The key goes on failure too, so the follow can be tried again. There is no `run` test:
        // the phrase is tracked whatever was searched since, and the mark is set only if the idea
        // is still listed.
        slot.tracking.erase(key);
        if (!outcome.succeeded) return;
        const auto listed = std::find_if(slot.ideas.begin(), slot.ideas.end(),
                                         [&](const WordIdea& one) { return one.id() == key; });
        if (listed != slot.ideas.end()) listed->tracked = true;
    });
    if (outcome.succeeded)
        m_owner.show(outcome.message);
    else
        m_owner.fail(outcome.message);
}

QCoro::Task<> IdeasActions::readIdeaEstimates(std::vector<WordIdea> ideas, Market market,
                                              std::int64_t appID)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return;
    // The read runs on a worker: a search started meanwhile owns the slot, and these estimates,
    // perhaps of another market, are not its own.
    const auto slot = m_owner.slots().find(appID);
    // A missing slot counts as run 0, here and in the comparison below. If a first search makes
    // the slot during the read, its run is 1 and these estimates are dropped.
    const std::int64_t run = slot == m_owner.slots().end() ? 0 : slot->second.run;
    auto work = [runtime, ideas = std::move(ideas), market] {
        std::map<std::string, IdeaEstimate> read;
        for (const auto& idea : ideas) {
            try {
                const auto stored = runtime->core().db().popularityEstimate(idea.text, market.store,
                                                                            market.country);
                // Taken without a test of age: an old estimate is shown until estimateIdea, which
                // does test it, replaces it.
                if (stored) read[idea.id()] = IdeaEstimate::done(*stored);
            } catch (...) {
                // That idea waits for an estimate of its own.
            }
        }
        return read;
    };
    const auto read = co_await onWorker(this, work);
    // Nothing stored: observers hear nothing.
    if (!read || read->empty()) co_return;
    const auto current = m_owner.slots().find(appID);
    if ((current == m_owner.slots().end() ? 0 : current->second.run) != run) co_return;
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        for (const auto& [key, estimate] : *read)
            slot.estimates[key] = estimate;
    });
}

// Works in two waits, one for the clock and one for the estimate, and tests the slot again after
// each. An estimate already held is remembered, so a failed attempt does not lose it.
QCoro::Task<> IdeasActions::estimateIdea(WordIdea idea, Market market, std::int64_t appID)
{
    const auto runtime = m_owner.context();
    if (!runtime) co_return;
    SearchService* search = m_owner.search();
    if (search == nullptr) co_return;
    const std::string key = idea.id();
    // Only a measured idea without the store's own figure is estimated.
    const auto measured = [&]() -> const IdeasSlot* {
        const auto slot = m_owner.slots().find(appID);
        if (slot == m_owner.slots().end()) return nullptr;
        const auto check = slot->second.checks.find(key);
        if (check == slot->second.checks.end() || check->second.isUnavailable()) return nullptr;
        const auto shown = figure(idea, slot->second, market.store);
        if (shown && !shown->isEstimate()) return nullptr;
        return &slot->second;
    };
    if (measured() == nullptr) co_return;

    auto readToday = [runtime] {
        auto& core = runtime->core();
        return std::make_pair(core.today(), core.sleeper().now());
    };
    const auto clock = co_await onWorker(this, readToday);
    if (!clock) co_return;
    const auto [today, now] = *clock;
    const IdeasSlot* slot = measured();
    if (slot == nullptr) co_return;
    std::optional<IdeaEstimate> previous;
    if (const auto entry = slot->estimates.find(key); entry != slot->estimates.end()) {
        previous = entry->second;
        // A fresh estimate stays: estimates are worth a week.
        if (previous->kind == IdeaEstimate::Kind::done && previous->estimate->isFresh(today))
            co_return;
    }
    const std::int64_t run = slot->run;
    m_owner.editIdeas(appID,
                      [&](IdeasSlot& slot) { slot.estimates[key] = IdeaEstimate::estimating(); });

    auto work = [runtime, search, text = idea.text, market, today,
                 now]() -> std::optional<PopularityEstimate> {
        // The inner optional is empty when no estimate could be made; the one onWorker adds around
        // it is empty when there is no result to land. The two are told apart below: the first
        // still updates the slot, the second ends the method.
        auto& db = runtime->core().db();
        try {
            SuggestionBook book(&db, *search, market, today, now);
            return PopularityEstimates::estimate(text, book, db, today, now,
                                                 FetchScope::userAction());
        } catch (...) {
            return std::nullopt;
        }
    };
    const auto estimate = co_await onWorker(this, work);
    if (!estimate) co_return;

    // The slot may have been searched again, moved to another market or lost the idea meanwhile.
    const auto current = m_owner.slots().find(appID);
    if (current == m_owner.slots().end() || current->second.run != run) co_return;
    if (!current->second.market || marketKey(*current->second.market) != marketKey(market))
        co_return;
    const auto& ideas = current->second.ideas;
    if (std::none_of(ideas.begin(), ideas.end(),
                     [&](const WordIdea& listed) { return listed.id() == key; }))
        co_return;
    // Replaces the estimating mark in each case. If an outdated estimate was held and the new
    // attempt gives nothing, the old one returns; with no finished one before, the idea becomes
    // unanswered.
    m_owner.editIdeas(appID, [&](IdeasSlot& slot) {
        if (*estimate)
            slot.estimates[key] = IdeaEstimate::done(**estimate);
        else if (previous && previous->kind == IdeaEstimate::Kind::done)
            slot.estimates[key] = *previous;
        else
            slot.estimates[key] = IdeaEstimate::unanswered();
    });
}

std::optional<PopularityFigure> IdeasActions::figure(const WordIdea& idea, const IdeasSlot& slot,
                                                     Store store)
{
    const std::string key = idea.id();
    std::optional<std::int64_t> apple;
    // findIdeas looks the figures up by phrase and country without regard to the store, so the
    // store is tested here, before a figure can win over the estimate.
    if (PopularityFigure::applesFigureCounts(store))
        if (const auto found = slot.popularity.find(key); found != slot.popularity.end())
            apple = found->second;
    std::optional<PopularityEstimate> estimate;
    // An entry that is still estimating or went unanswered counts as no estimate.
    if (const auto found = slot.estimates.find(key);
        found != slot.estimates.end() && found->second.kind == IdeaEstimate::Kind::done)
        estimate = found->second.estimate;
    return PopularityFigure::of(apple, estimate);
}

IdeasActions::IdeasActions(IdeasOwner& owner, QObject* parent) : QObject(parent), m_owner(owner) {}

} // namespace tallisk
