#include "AppModel/PageTable.h"

#include "AppModel/AppModel.h"
#include "Pages/Competitors/CompetitorsRow.h"
#include "Pages/Keyword/KeywordRow.h"
#include "Pages/LaunchPlan/LaunchPlanRow.h"
#include "Pages/Market/MarketRow.h"
#include "Pages/NameWatch/NameWatchRow.h"
#include "Pages/NextSteps/NextStepsRow.h"
#include "Pages/Niche/NicheRow.h"
#include "Pages/Reviews/ReviewsRow.h"
#include "Pages/Settings/SettingsRow.h"
#include "Pages/StoreHistory/StoreHistoryRow.h"
#include "Pages/Today/DayRows.h"

#include <cassert>

namespace tallisk {

namespace {

// The page modules: one row per page, in the order of the `Page` cases. A page's folder gives
// its row; a page that reads nothing and always shows needs only its case.
std::vector<PageDescriptor> makeDescriptors()
{
    return {
        PageRows::today(),
        PageRows::keywordTable(),
        PageRows::keyword(),
        PageRows::market(),
        PageRows::nameWatch(),
        PageDescriptor::of<Page::Ideas>(),
        PageRows::nextSteps(),
        PageDescriptor::of<Page::Proposer>(),
        PageRows::storeHistory(),
        PageRows::competitors(),
        PageDescriptor::of<Page::Apps>(),
        PageRows::settings(),
        PageDescriptor::of<Page::Experiment>(),
        PageRows::reviews(),
        PageRows::launchPlan(),
        PageRows::niche(),
    };
}

} // namespace

const std::vector<PageDescriptor>& pageDescriptors()
{
    static const std::vector<PageDescriptor> descriptors = makeDescriptors();
    return descriptors;
}

const PageDescriptor& pageDescriptor(const Page& page)
{
    for (const auto& descriptor : pageDescriptors()) {
        if (descriptor.matches(page)) return descriptor;
    }
    assert(false && "every page case has a descriptor");
    return pageDescriptors().front();
}

std::optional<std::string_view> pageKey(const std::optional<Page>& page)
{
    if (!page) return std::nullopt;
    return pageDescriptor(*page).key;
}

const std::set<std::string, std::less<>>& pageKeys()
{
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> all;
        for (const auto& descriptor : pageDescriptors()) {
            if (descriptor.key) all.emplace(*descriptor.key);
        }
        return all;
    }();
    return keys;
}

namespace Pages {

std::optional<TrackedApp> pagesApp(const AppModel& model)
{
    return model.pagesApp();
}

bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id)
{
    const auto app = model.pagesApp();
    return id == (app ? app->id : std::nullopt);
}

} // namespace Pages

} // namespace tallisk
