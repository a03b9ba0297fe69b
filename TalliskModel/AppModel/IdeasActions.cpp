#include "AppModel/AppModel.h"

#include "Work/PageContext.h"

#include "Agent/Runtime.h"
#include "Niches/Ideas.h"
#include "Records/MarketKey.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"
#include "Work/Worker.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <string_view>

namespace tallisk {

namespace {

// The markets most apps are measured in, offered first in this order; any other country after
// them, by its code.
constexpr std::array<std::string_view, 13> kIdeaCountryOrder{
    "us", "fr", "de", "gb", "it", "es", "br", "jp", "kr", "ru", "tr", "mx", "cn"};

int ideaCountryRank(std::string_view code)
{
    const auto found = std::find(kIdeaCountryOrder.begin(), kIdeaCountryOrder.end(), code);
    return found == kIdeaCountryOrder.end() ? 99
                                            : static_cast<int>(found - kIdeaCountryOrder.begin());
}

} // namespace

// What a search for ideas brings back to the window: the store's answer and the store-ads
// figures stored for its ideas. Outside the anonymous namespace: a coroutine frame holds it.
struct FoundIdeas {
    Ideas::Found found;
    std::map<std::string, std::int64_t> popularity;
};

const IdeasSlot& AppModel::ideasSlot() const
{
    static const IdeasSlot empty;
    const auto app = appOnScreen();
    if (!app || !app->id) return empty;
    const auto slot = m_ideasSlots.find(*app->id);
    return slot == m_ideasSlots.end() ? empty : slot->second;
}

void AppModel::editIdeas(std::int64_t appID, const std::function<void(IdeasSlot&)>& change)
{
    mutate<Prop::ideasSlots>([&](AppModelState::IdeasSlots& slots) { change(slots[appID]); });
}

void AppModel::setIdeasSeed(std::string seed)
{
    const auto app = appOnScreen();
    if (!app || !app->id) return;
    editIdeas(*app->id, [&](IdeasSlot& slot) { slot.seed = std::move(seed); });
}

std::string AppModel::ideasCountry() const
{
    if (!ideasSlot().country.empty()) return ideasSlot().country;
    const auto offered = ideaCountries();
    return offered.empty() ? std::string() : offered.front();
}

void AppModel::setIdeasCountry(std::string country)
{
    const auto app = appOnScreen();
    if (!app || !app->id) return;
    editIdeas(*app->id, [&](IdeasSlot& slot) { slot.country = std::move(country); });
}

std::vector<std::string> AppModel::ideaCountries() const
{
    const auto app = appOnScreen();
    if (!app || !app->id) return {};
    const auto markets = m_trackedMarkets.find(*app->id);
    if (markets == m_trackedMarkets.end()) return {};
    std::vector<std::string> codes;
    for (const auto& [code, market] : markets->second)
        codes.push_back(code);
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        const int rankA = ideaCountryRank(a);
        const int rankB = ideaCountryRank(b);
        return rankA != rankB ? rankA < rankB : a < b;
    });
    return codes;
}

std::optional<Market> AppModel::ideaMarket() const
{
    const auto app = appOnScreen();
    if (!app) return std::nullopt;
    std::string country = ideasCountry();
    if (country.empty()) country = "us";
    if (app->id) {
        const auto markets = m_trackedMarkets.find(*app->id);
        if (markets != m_trackedMarkets.end()) {
            const auto market = markets->second.find(country);
            if (market != markets->second.end()) return market->second;
        }
    }
    return Market::on(m_store, country, country);
}

SearchService* AppModel::ideaSearch() const
{
    return m_runtime ? &m_runtime->ideaSearch() : nullptr;
}

std::string AppModel::ideasFoundCountry() const
{
    const auto& market = ideasSlot().market;
    return market ? market->country : ideasCountry();
}

std::optional<TrackedApp> AppModel::ideasPositionsApp() const
{
    return ideasSlot().state == IdeasState::idle ? std::nullopt : appOnScreen();
}

QCoro::Task<> AppModel::findIdeas()
{
    if (!m_runtime) co_return;
    SearchService* search = ideaSearch();
    if (search == nullptr) co_return;
    const auto app = appOnScreen();
    if (!app || !app->id) co_return;
    const auto market = ideaMarket();
    if (!market) co_return;
    const std::string seed(trimmedWhitespace(ideasSlot().seed));
    if (seed.empty()) co_return;

    const std::int64_t appID = *app->id;
    std::int64_t run = 0;
    editIdeas(appID, [&](IdeasSlot& slot) {
        if (slot.country.empty()) slot.country = market->country;
        slot.state = IdeasState::searching;
        slot.checks.clear();
        slot.popularity.clear();
        slot.estimates.clear();
        slot.checking.clear();
        slot.measuringAll.reset();
        run = ++slot.run;
    });

    auto work = [runtime = m_runtime, search, appID, market = *market, seed] {
        auto& db = runtime->core().db();
        std::set<std::string> tracked;
        try {
            const auto key = marketKey(market);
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

    const auto slot = m_ideasSlots.find(appID);
    // A newer search owns the slot now.
    if (slot == m_ideasSlots.end() || slot->second.run != run) co_return;
    if (answer->found.isUnavailable()) {
        editIdeas(appID, [](IdeasSlot& slot) {
            slot.ideas.clear();
            slot.state = IdeasState::unavailable;
        });
        co_return;
    }
    const auto ideas = *answer->found.ideas;
    editIdeas(appID, [&](IdeasSlot& slot) {
        slot.app = *app;
        slot.market = *market;
        slot.foundSeed = seed;
        slot.ideas = ideas;
        slot.popularity = answer->popularity;
        slot.state = IdeasState::found;
    });
    co_await readIdeaEstimates(ideas, *market, appID);
    co_await checkAllIdeas(appID);
}

QCoro::Task<> AppModel::checkAllIdeas()
{
    const auto app = appOnScreen();
    if (app && app->id) co_await checkAllIdeas(*app->id);
}

QCoro::Task<> AppModel::checkAllIdeas(std::int64_t appID)
{
    const auto slot = m_ideasSlots.find(appID);
    if (slot == m_ideasSlots.end() || slot->second.measuringAll) co_return;
    std::vector<WordIdea> pending;
    for (const auto& idea : slot->second.ideas)
        if (!slot->second.checks.contains(idea.id())) pending.push_back(idea);
    if (pending.empty()) co_return;

    const std::int64_t run = slot->second.run;
    editIdeas(appID, [&](IdeasSlot& slot) {
        slot.measuringAll = IdeasProgress{0, static_cast<std::int64_t>(pending.size())};
    });
    // One search at a time, in the list's order: the store paces them anyway.
    for (const auto& idea : pending) {
        const auto now = m_ideasSlots.find(appID);
        if (now == m_ideasSlots.end() || now->second.run != run) break;
        co_await checkIdea(idea, appID);
        editIdeas(appID, [&](IdeasSlot& slot) {
            if (slot.run == run && slot.measuringAll) ++slot.measuringAll->done;
        });
    }
    editIdeas(appID, [&](IdeasSlot& slot) {
        if (slot.run == run) slot.measuringAll.reset();
    });
}

QCoro::Task<> AppModel::checkIdea(WordIdea idea)
{
    const auto app = appOnScreen();
    if (app && app->id) co_await checkIdea(std::move(idea), *app->id);
}

QCoro::Task<> AppModel::checkIdea(WordIdea idea, std::int64_t appID)
{
    const auto slot = m_ideasSlots.find(appID);
    if (slot == m_ideasSlots.end() || !slot->second.app || !slot->second.market) co_return;
    SearchService* search = ideaSearch();
    if (search == nullptr) co_return;
    const std::string key = idea.id();
    const auto& ideas = slot->second.ideas;
    if (std::none_of(ideas.begin(), ideas.end(),
                     [&](const WordIdea& listed) { return listed.id() == key; }))
        co_return;
    if (slot->second.checking.contains(key)) co_return;

    const std::int64_t run = slot->second.run;
    const Market market = *slot->second.market;
    const std::string storeID = slot->second.app->storeID;
    editIdeas(appID, [&](IdeasSlot& slot) { slot.checking.insert(key); });

    auto work = [runtime = m_runtime, search, text = idea.text, market, storeID] {
        return Ideas::check(text, market, storeID, *search, FetchScope::userAction());
    };
    const auto checked = co_await onWorker(this, work);
    if (!checked) co_return;
    const auto now = m_ideasSlots.find(appID);
    // The newer search has emptied `checking` already.
    if (now == m_ideasSlots.end() || now->second.run != run) co_return;
    editIdeas(appID, [&](IdeasSlot& slot) {
        slot.checking.erase(key);
        slot.checks[key] = *checked;
    });
    co_await estimateIdea(std::move(idea), market, appID);
}

QCoro::Task<> AppModel::followIdea(WordIdea idea)
{
    if (!m_runtime) co_return;
    const auto app = appOnScreen();
    if (!app || !app->id) co_return;
    const std::int64_t appID = *app->id;
    const auto slot = m_ideasSlots.find(appID);
    if (slot == m_ideasSlots.end() || !slot->second.app || !slot->second.market) co_return;
    const std::string key = idea.id();
    if (slot->second.tracking.contains(key)) co_return;

    const TrackedApp slotApp = *slot->second.app;
    const Market market = *slot->second.market;
    const std::string foundSeed = slot->second.foundSeed;
    editIdeas(appID, [&](IdeasSlot& slot) { slot.tracking.insert(key); });

    auto lookUp = [runtime = m_runtime, foundSeed, market, slotApp] {
        try {
            return Ideas::concept_(foundSeed, market, slotApp, runtime->core().db());
        } catch (...) {
            // Filed under the seed itself.
            return foundSeed;
        }
    };
    const auto label = co_await onWorker(this, lookUp);
    if (!label) co_return;
    const auto outcome =
        co_await track(slotApp, *label, market.country, market.language, idea.text);

    editIdeas(appID, [&](IdeasSlot& slot) {
        slot.tracking.erase(key);
        if (!outcome.succeeded) return;
        const auto listed = std::find_if(slot.ideas.begin(), slot.ideas.end(),
                                         [&](const WordIdea& one) { return one.id() == key; });
        if (listed != slot.ideas.end()) listed->tracked = true;
    });
    if (outcome.succeeded)
        show(outcome.message);
    else
        fail(outcome.message);
}

} // namespace tallisk
