/*
 * Hands out one kept model per pair of the user's app and a target, built on the first request and
 * moved to the front of the list on later ones. A request goes through the owner's runtime, its
 * current product and that product's app on the target's store, and gives none when one of these
 * is lacking. Opening a sheet uses the same lookup and then starts a load.
 */
#include "AppModel/TheirKeywordsModels.h"

#include "AppModel/AppModel.h"
#include "Strings/Notice.h"
#include "Strings/TheirKeywords.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace tallisk {

TheirKeywordsModel* TheirKeywordsModels::model(const TheirKeywords::Target& target, AppModel& owner)
{
    if (owner.runtime() == nullptr) return nullptr;
    const auto product = owner.currentProduct();
    if (!product) return nullptr;
    const auto& app = product->app(target.store);
    if (!app || !app->id) return nullptr;
    const auto found = owner.trackedMarkets().find(*app->id);
    // An app without tracked markets gets an empty map, so its model is still made.
    auto markets =
        found == owner.trackedMarkets().end() ? std::map<std::string, Market>{} : found->second;
    // The user's app id is part of the key, so one target seen from two of the user's apps has two
    // models.
    const std::string key = std::to_string(*app->id) + "|" + target.id();

    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&](const Kept& entry) { return entry.key == key; });
    if (kept != m_kept.end()) {
        kept->model->setMarkets(std::move(markets));
        // Asking for C in A, B, C gives C, A, B. `kept` may then point at another entry, so the
        // answer is read from the front.
        std::rotate(m_kept.begin(), kept, kept + 1);
        return m_kept.front().model.get();
    }
    m_kept.insert(m_kept.begin(),
                  Kept{key, *app->id,
                       std::make_unique<TheirKeywordsModel>(target, *app, owner.sharedRuntime(),
                                                            std::move(markets))});
    // The new entry is at the front, so its app counts as recent and pruning cannot remove the
    // model returned next.
    prune();
    return m_kept.front().model.get();
}

void TheirKeywordsModels::open(const TheirKeywords::Target& target, AppModel& owner)
{
    if (TheirKeywordsModel* opened = model(target, owner)) static_cast<void>(opened->load());
}

std::string TheirKeywordsModels::unavailable(const TheirKeywords::Target& target,
                                             const AppModel& owner)
{
    if (owner.runtime() == nullptr) {
        const auto& problems = owner.problems();
        if (const auto failed = problems.find("database"); failed != problems.end())
            return failed->second;
        return std::string(Strings::Notice::noDatabase());
    }
    return Strings::TheirKeywords::noAppOnStore(target.store);
}

void TheirKeywordsModels::prune()
{
    // Distinct app ids by last use: entries of apps 7, 7, 3, 9, 5, 2 give 7, 3, 9, 5, 2, and the
    // cut to four leaves out 2.
    std::vector<std::int64_t> recent;
    for (const auto& entry : m_kept) {
        if (std::find(recent.begin(), recent.end(), entry.appID) == recent.end())
            recent.push_back(entry.appID);
    }
    if (recent.size() <= kKeptApps) return;
    recent.resize(kKeptApps);
    std::erase_if(m_kept, [&](const Kept& entry) {
        return !entry.model->runningCountry() &&
               std::find(recent.begin(), recent.end(), entry.appID) == recent.end();
    });
}

} // namespace tallisk
