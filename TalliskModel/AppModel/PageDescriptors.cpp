#include "AppModel/PageTable.h"

#include "AppModel/AppModel.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Competitors/AppCompetitors.h"
#include "Competitors/NameWatchDetail.h"
#include "AppModel/PageModels.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/DayReads.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"

#include <cassert>
#include <chrono>
#include <exception>

namespace tallisk {

namespace {

template <typename Case> bool is(const Page& page)
{
    return page.is<Case>();
}

// Whether the read model in `slot` is there and read for the page on screen and its app.
template <typename Model> bool heldForPagesApp(const AppModel& model, const ReadSlot<Model>& slot)
{
    return slot.heldFor(Pages::shown(model));
}

// The day pages: the today page reads its trends and charts beside the today and overview read
// models; the keyword table needs only those two.
PageStore readDay(const PageRead& in, bool withTrends)
{
    // The competitor relations cost more than most of the page's reads: built once, read twice.
    // The trackings and the app's finals are read once too, for every read model of the page.
    const auto competitors = AppCompetitors::of(in.app, in.db, in.day);
    const auto shared = DayReads::read(in.db, in.app, in.day);
    auto today = ReadModels::today(in.db, in.app, in.day, in.calendar,
                                   std::chrono::system_clock::now(), competitors, shared);
    auto overview = Overview::model(in.db, in.app, in.day, &shared);
    if (!withTrends) {
        return [today = std::move(today), overview = std::move(overview)](AppModel& model) mutable {
            model.setDayReads(std::move(today), std::move(overview));
        };
    }
    // The charts card is a bonus: failing to read it shows no card rather than no page.
    std::optional<CategoryChartsCard> charts;
    try {
        charts = CategoryCharts::card(in.db, in.app, in.day);
    } catch (const std::exception&) {
        charts = std::nullopt;
    }
    auto trends = OverviewTrends::read(in.db, in.app, in.day, competitors, &shared.trackings);
    return [today = std::move(today), overview = std::move(overview), charts = std::move(charts),
            trends = std::move(trends)](AppModel& model) mutable {
        model.setDayReads(std::move(today), std::move(overview), std::move(charts),
                          std::move(trends));
    };
}

// The reviews page shows the App Store app, else the Google Play app, else whatever the product
// has. Falling back to one of the product's own stores keeps the store's assignment from starting
// a load that would assign it again, without end, on a product with neither app.
Store reviewsStore(const Product& product)
{
    if (product.ios) return Store::appStore;
    if (product.android) return Store::googlePlay;
    const auto stores = product.stores();
    return stores.empty() ? Store::appStore : stores.front();
}

bool dayReady(const AppModel& model)
{
    const auto shown = Pages::shown(model);
    return model.today().heldFor(shown) && model.overview().heldFor(shown);
}

// Each row names only what its page has; the members it leaves out take their defaults. GCC 12
// still warns of members left out of a designated initialiser, which C++20 defines.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::vector<PageDescriptor> makeDescriptors()
{
    using App = PageDescriptor::App;
    return {
        {.matches = is<Page::Today>,
         .key = "today",
         .app = App::product,
         .remembersProduct = true,
         .read = [](const PageRead& in) { return readDay(in, true); },
         .ready = dayReady},
        {.matches = is<Page::KeywordTable>,
         .key = "keywordTable",
         .app = App::product,
         .remembersProduct = true,
         .read = [](const PageRead& in) { return readDay(in, false); },
         .ready = [](const AppModel& model) { return heldForPagesApp(model, model.overview()); }},
        {.matches = is<Page::Keyword>,
         .key = "keyword",
         .app = App::detail,
         .read = [](const PageRead& in) -> PageStore {
             auto read = ReadModels::keyword(in.db, in.app, in.page.as<Page::Keyword>()->phraseID,
                                             in.keywordDays, in.day, in.calendar);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setKeywordRead(std::move(read));
             };
         },
         .ready = [](const AppModel& model) { return model.keyword().heldFor(model.shownPage()); }},
        {.matches = is<Page::Market>,
         .key = "market",
         .app = App::detail,
         .read = [](const PageRead& in) -> PageStore {
             auto read =
                 ReadModels::market(in.db, in.app, in.page.as<Page::Market>()->country, in.day);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setMarketRead(std::move(read));
             };
         },
         .ready = [](const AppModel& model) { return model.market().heldFor(model.shownPage()); }},
        {.matches = is<Page::NameWatch>,
         .key = "nameWatch",
         .app = App::detail,
         .read = [](const PageRead& in) -> PageStore {
             // Its searches are told by the day they were made, so it reads up to today.
             auto read =
                 NameWatch::detail(in.db, in.app, in.page.as<Page::NameWatch>()->storeID, in.today);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setNameWatchRead(std::move(read));
             };
         },
         .ready =
             [](const AppModel& model) {
                 // Only on its own page: the name watch's read names the newcomer it shows.
                 return model.page() && model.page()->is<Page::NameWatch>() &&
                        model.nameWatch().heldFor(model.shownPage());
             }},
        {.matches = is<Page::Ideas>},
        {.matches = is<Page::NextSteps>,
         // The to-do list keeps its own results and problems.
         .loadOwn = [](AppModel& model, std::optional<TrackedApp>) -> QCoro::Task<> {
             return model.nextSteps().refresh();
         }},
        {.matches = is<Page::Proposer>},
        {.matches = is<Page::StoreHistory>,
         .key = "storeHistory",
         .app = App::product,
         .read = [](const PageRead& in) -> PageStore {
             auto read = StoreHistory::model(in.db, in.app);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setStoreHistoryRead(std::move(read));
             };
         },
         .ready =
             [](const AppModel& model) { return heldForPagesApp(model, model.storeHistory()); }},
        {.matches = is<Page::Competitors>,
         .key = "competitors",
         .app = App::product,
         .read = [](const PageRead& in) -> PageStore {
             auto read = MeasuredCompetitors::measured(in.db, in.app, in.day);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setCompetitorsRead(std::move(read));
             };
         },
         .ready =
             [](const AppModel& model) { return heldForPagesApp(model, model.competitors()); }},
        {.matches = is<Page::Apps>},
        {.matches = is<Page::Settings>},
        {.matches = is<Page::Experiment>},
        {.matches = is<Page::Reviews>,
         .app = App::product,
         .remembersProduct = true,
         .storeFor = reviewsStore,
         // The reviews model loads and keeps its own results and problems.
         .loadOwn = [](AppModel& model, std::optional<TrackedApp> app) -> QCoro::Task<> {
             return model.reviews().load(app->appleHolder(model.allApps()));
         },
         // The page shows the reviews model's app only while it is the page's app's holder.
         .ready =
             [](const AppModel& model) {
                 const auto app = Pages::pagesApp(model);
                 return app && model.reviewsAppID() &&
                        model.reviewsAppID() == app->appleHolder(model.allApps()).id;
             }},
        {.matches = is<Page::LaunchPlan>,
         .key = "launchPlan",
         .app = App::product,
         .remembersProduct = true,
         .read = [](const PageRead& in) -> PageStore {
             auto read = LaunchPlan::model(in.db, in.app, in.day);
             return [read = std::move(read)](AppModel& model) mutable {
                 model.setLaunchPlanRead(std::move(read));
             };
         },
         .ready = [](const AppModel& model) { return heldForPagesApp(model, model.launchPlan()); }},
        {.matches = is<Page::Niche>},
    };
}

#pragma GCC diagnostic pop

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
    const auto product = model.currentProduct();
    return product ? product->app(model.store()) : std::nullopt;
}

ShownPage shown(const AppModel& model)
{
    const auto app = pagesApp(model);
    return {model.page(), app ? app->id : std::nullopt};
}

bool belongsToPagesApp(const AppModel& model, const std::optional<std::int64_t>& id)
{
    const auto app = pagesApp(model);
    return id == (app ? app->id : std::nullopt);
}

} // namespace Pages

} // namespace tallisk
