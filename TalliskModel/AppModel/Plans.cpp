/*
 * Answers the model's questions about planned apps and the user's own products. Creating a plan,
 * opening the planner and reading or saving a brief are handed straight to m_work->plans, with
 * arguments moved along. The rest works on state held in memory: isNotOut() decides from
 * m_unreleased whether a product is still a draft, and both shownNotOut() and switcherMine() rest
 * on that answer.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "Pages/Proposer/ProposerModel.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "FirstRun/PlanChecks.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"
#include "Pages/PlanApp/PlanAppForm.h"

#include "Agent/Runtime.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <exception>
#include <variant>

namespace tallisk {

QCoro::Task<AppModel::Outcome> AppModel::createPlan(AppPlanRequest request)
{
    return m_work->plans.create(std::move(request));
}

void AppModel::planApp(PlanPrefill prefill)
{
    m_work->plans.open(std::move(prefill));
}

QCoro::Task<AppModel::Outcome> AppModel::createPlan(std::shared_ptr<PlanAppForm> form)
{
    return m_work->plans.create(std::move(form));
}

QCoro::Task<std::optional<AppBrief>> AppModel::brief(TrackedApp app)
{
    return m_work->plans.brief(std::move(app));
}

QCoro::Task<AppModel::Outcome> AppModel::saveBrief(std::string text, TrackedApp app)
{
    return m_work->plans.saveBrief(std::move(text), std::move(app));
}

// True for an own product with at least one app when each of its apps is in m_unreleased. With
// apps 4 and 7, a set of {4} gives false and {4, 7} gives true. After a failed read refresh()
// leaves the set empty, so no product counts as a draft.
bool AppModel::isNotOut(const Product& product) const
{
    const auto apps = product.apps();
    // std::all_of is true for an empty range, so without the empty() test a product with no apps
    // would pass as not out.
    return product.isMine && !apps.empty() &&
           std::all_of(apps.begin(), apps.end(), [&](const TrackedApp& app) {
               // An app without an id cannot be looked up and counts as out, which makes the whole
               // product out.
               return app.id && m_unreleased.contains(*app.id);
           });
}

bool AppModel::shownNotOut() const
{
    const auto product = shownProduct();
    return product && isNotOut(*product);
}

void AppModel::copyListing()
{
    if (!m_proposer) return;
    const auto& proposal = m_proposer->proposal();
    // The notice below must follow a real copy, so a missing proposal or clipboard ends here
    // without a message.
    if (!proposal || !m_textClipboard) return;
    m_textClipboard(PlanChecks::copyText(*proposal));
    show(std::string(Strings::Plan::copied()));
}

std::vector<SwitcherList::Entry> AppModel::switcherMine() const
{
    const auto shown = shownProduct();
    std::vector<SwitcherList::Entry> out;
    for (const Product& product : m_products) {
        if (!product.isMine) continue;
        SwitcherList::Entry entry;
        entry.id = product.id;
        entry.name = product.name;
        entry.notOut = isNotOut(product);
        const auto apps = product.apps();
        if (entry.notOut) {
            int phrases = 0;
            // Sums the counts app by app: 3 phrases for one and 2 for another give 5, even where
            // they share a phrase. phraseCount(const Product&) differs, as its figure counts
            // shared phrases once.
            for (const auto& app : apps) {
                if (!app.id) continue;
                const auto found = m_appPhraseCounts.find(*app.id);
                if (found != m_appPhraseCounts.end()) phrases += found->second;
            }
            entry.detail = Strings::SideNav::draftKeywords(phrases);
        } else {
            entry.detail = SidebarLayout::stage(product, false);
            // Only figures the model holds add up: an app it has none for shows nothing, not 0.
            for (const auto& app : apps) {
                if (!app.id) continue;
                const auto found = m_topTens.find(*app.id);
                // topTen stays empty until a first figure is found. Figures of 2 and none give 2,
                // and a lone stored 0 gives 0.
                if (found != m_topTens.end())
                    entry.topTen = entry.topTen.value_or(0) + found->second;
            }
        }
        entry.current = shown && shown->id == product.id;
        if (!apps.empty()) {
            // The first app stands for the product's icon; without apps both icon fields keep
            // their defaults.
            entry.iconStore = apps.front().store;
            entry.iconStoreID = apps.front().storeID;
        }
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace tallisk
