/*
 * Keeps the state of the ideas page for each app and passes its searches, checks and follows to
 * the page work. Slots are stored by app id, and the getters and setters without an id act on the
 * app on screen. The country falls back in steps, from the slot's choice to the first tracked
 * market, and the market to search is built from it.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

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
    // The rank is the place in the list: "us" is 0 and "gb" is 3. Any country not listed gets 99,
    // which sorts it after all 13.
    const auto found = std::find(kIdeaCountryOrder.begin(), kIdeaCountryOrder.end(), code);
    return found == kIdeaCountryOrder.end() ? 99
                                            : static_cast<int>(found - kIdeaCountryOrder.begin());
}

} // namespace

const IdeasSlot& AppModel::ideasSlot() const
{
    // Static because a reference is returned: it must outlive the call when no saved app is shown
    // or the app has no slot yet.
    static const IdeasSlot empty;
    const auto app = appOnScreen();
    if (!app || !app->id) return empty;
    const auto slot = m_ideasSlots.find(*app->id);
    return slot == m_ideasSlots.end() ? empty : slot->second;
}

void AppModel::followIdeas(QObject& scope, std::function<void()> changed)
{
    followProp(Prop::ideasSlots, scope, std::move(changed));
}

void AppModel::editIdeas(std::int64_t appID, const std::function<void(IdeasSlot&)>& change)
{
    // Indexing creates the slot on the first edit, so callers need not check for one. Going
    // through mutate ties the change to the property that followIdeas listens to.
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
    // The user's choice wins, even if that country is not among the offered ones. The result is
    // empty when there is no choice and no tracked market.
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
        // Equal ranks are settled by code, so tracked markets "se", "fr", "at" and "us" come out
        // as "us", "fr", "at", "se".
        return rankA != rankB ? rankA < rankB : a < b;
    });
    return codes;
}

std::optional<Market> AppModel::ideaMarket() const
{
    const auto app = appOnScreen();
    if (!app) return std::nullopt;
    std::string country = ideasCountry();
    // A search needs some country, so "us" stands in when none is chosen or tracked.
    if (country.empty()) country = "us";
    if (app->id) {
        const auto markets = m_trackedMarkets.find(*app->id);
        if (markets != m_trackedMarkets.end()) {
            const auto market = markets->second.find(country);
            // A tracked market is returned as stored; only a country without one gets a market
            // built from the store and the code.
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
    // The market held in the slot comes first, so changing the chosen country does not relabel
    // ideas already found in another.
    return market ? market->country : ideasCountry();
}

std::optional<TrackedApp> AppModel::ideasPositionsApp() const
{
    return ideasSlot().state == IdeasState::idle ? std::nullopt : appOnScreen();
}

QCoro::Task<> AppModel::findIdeas()
{
    return m_work->ideas.findIdeas();
}

QCoro::Task<> AppModel::checkAllIdeas()
{
    const auto app = appOnScreen();
    // The id is read once, before the wait, so the checks stay with this app even if another comes
    // on screen meanwhile. Without a saved app nothing happens.
    if (app && app->id) co_await checkAllIdeas(*app->id);
}

QCoro::Task<> AppModel::checkAllIdeas(std::int64_t appID)
{
    return m_work->ideas.checkAllIdeas(appID);
}

QCoro::Task<> AppModel::checkIdea(WordIdea idea)
{
    const auto app = appOnScreen();
    if (app && app->id) co_await checkIdea(std::move(idea), *app->id);
}

QCoro::Task<> AppModel::checkIdea(WordIdea idea, std::int64_t appID)
{
    return m_work->ideas.checkIdea(std::move(idea), appID);
}

QCoro::Task<> AppModel::followIdea(WordIdea idea)
{
    return m_work->ideas.followIdea(std::move(idea));
}

} // namespace tallisk
