/*
 * Lets the pages' work act on the window model: requests come in through the owner interfaces and
 * are passed to the model, which holds the state. Much of it forwards directly. The logic of its
 * own lies in choosing the product before the launch plan is shown, in updating pages after a
 * brief is saved, and in editing the tracking marks and the follow run in place.
 */
#include "AppModel/PageWork.h"

#include "Pages/PlanApp/PlanAppForm.h"
#include "Pages/Proposer/ProposerModel.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace tallisk {

std::shared_ptr<PageContext> AppModel::PageWork::context() const
{
    return m_model.sharedRuntime();
}

QCoro::Task<> AppModel::PageWork::refresh()
{
    // The model's own task is returned without awaiting it, so this call adds no coroutine of its
    // own that would have to outlive the wait.
    return m_model.refresh();
}

QCoro::Task<> AppModel::PageWork::refreshAfterAction()
{
    return m_model.refreshAfterAction();
}

void AppModel::PageWork::show(std::string message)
{
    m_model.show(std::move(message));
}

void AppModel::PageWork::fail(std::string message)
{
    m_model.fail(std::move(message));
}

std::optional<TrackedApp> AppModel::PageWork::appOnScreen() const
{
    return m_model.appOnScreen();
}

std::vector<TrackedApp> AppModel::PageWork::allApps() const
{
    return m_model.allApps();
}

NextStepsModel& AppModel::PageWork::nextSteps()
{
    return m_model.nextSteps();
}

bool AppModel::PageWork::tracksStep(const std::string& stepID) const
{
    return m_model.trackingSteps().contains(stepID);
}

void AppModel::PageWork::markTracking(const std::string& stepID, bool tracking)
{
    // Both branches can be repeated without harm: inserting an id already in the set, or erasing
    // one that is not there, leaves the set as it was.
    m_model.mutate<AppModel::Prop::trackingSteps>([&](auto& ids) {
        if (tracking)
            ids.insert(stepID);
        else
            ids.erase(stepID);
    });
}

SearchService* AppModel::PageWork::search() const
{
    return m_model.ideaSearch();
}

std::optional<Market> AppModel::PageWork::ideaMarket() const
{
    return m_model.ideaMarket();
}

const IdeasSlot& AppModel::PageWork::shownSlot() const
{
    return m_model.ideasSlot();
}

const std::map<std::int64_t, IdeasSlot>& AppModel::PageWork::slots() const
{
    return m_model.ideasSlots();
}

void AppModel::PageWork::editIdeas(std::int64_t appID,
                                   const std::function<void(IdeasSlot&)>& change)
{
    m_model.editIdeas(appID, change);
}

QCoro::Task<ActionOutcome> AppModel::PageWork::track(TrackedApp app, std::string meaning,
                                                     std::string country, std::string language,
                                                     std::string phrase)
{
    return m_model.track(std::move(app), std::move(meaning), std::move(country),
                         std::move(language), std::move(phrase));
}

const std::optional<Page>& AppModel::PageWork::page() const
{
    return m_model.page();
}

// Passes true as the fourth argument where `follow` passes false. Dropping the returned task does
// not cancel it, because a QCoro task starts at once and runs on without its handle.
void AppModel::PageWork::followAlone(std::string storeID, Store store, std::string country,
                                     std::optional<TrackedApp> from)
{
    // The follow reports its own outcome and marks the key in flight: the answer is not needed.
    static_cast<void>(
        m_model.follow(std::move(storeID), store, std::move(country), true, std::move(from)));
}

void AppModel::PageWork::backToToday()
{
    m_model.backToToday();
}

std::shared_ptr<ModelClock> AppModel::PageWork::clock() const
{
    return m_model.clock();
}

std::optional<std::string> AppModel::PageWork::shownProductName() const
{
    const auto product = m_model.shownProduct();
    // The name is copied into the answer, so it does not depend on the local `product`. No product
    // gives none, while a product with an empty name gives an empty string.
    return product ? std::optional<std::string>(product->name) : std::nullopt;
}

std::optional<std::set<std::int64_t>> AppModel::PageWork::shownProductApps() const
{
    return m_model.shownProductApps();
}

bool AppModel::PageWork::sheetOpen() const
{
    // There is no separate flag: the sheet counts as open for as long as the window model holds a
    // local-words model.
    return m_model.localWords() != nullptr;
}

void AppModel::PageWork::setSheet(std::shared_ptr<LocalWordsModel> sheet)
{
    m_model.setLocalWords(std::move(sheet));
}

void AppModel::PageWork::open(std::optional<std::string> focus)
{
    m_model.openLocalWords(std::move(focus));
}

std::optional<std::optional<std::string>> AppModel::PageWork::chooseFile()
{
    // An empty outer optional means that no chooser is set. With a chooser, its own answer is
    // passed on, so callers must check the outer level before the inner one.
    if (!m_model.m_astroChooser) return std::nullopt;
    return m_model.m_astroChooser();
}

const std::optional<AstroPreview>& AppModel::PageWork::preview() const
{
    return m_model.astroPreview();
}

void AppModel::PageWork::setPreview(std::optional<AstroPreview> preview)
{
    m_model.setAstroPreview(std::move(preview));
}

void AppModel::PageWork::setOutcome(std::optional<ActionOutcome> outcome)
{
    m_model.setAstroOutcome(std::move(outcome));
}

std::string AppModel::PageWork::storeCountry() const
{
    return m_model.storeCountry();
}

void AppModel::PageWork::fetchIcons(std::vector<IconWanted> wanted)
{
    m_model.fetchIcons(std::move(wanted));
}

void AppModel::PageWork::fillFaces()
{
    m_model.fillFaces();
}

void AppModel::PageWork::showLaunchPlan(const TrackedApp& app)
{
    const auto& products = m_model.products();
    const auto product = std::find_if(products.begin(), products.end(), [&](const Product& p) {
        // The list is fetched once and kept, so that both iterators below belong to the same list.
        const auto apps = p.apps();
        return std::any_of(apps.begin(), apps.end(),
                           [&](const TrackedApp& tracked) { return tracked.id == app.id; });
    });
    // An app that no product holds changes nothing: product, store and page all stay as they were.
    if (product == products.end()) return;
    // `product` points into the model's own list, so its id is read here, before any setter has
    // run, and the iterator is not used again.
    m_model.setLastProductID(product->id);
    if (m_model.store() != app.store) m_model.setStore(app.store);
    // The page comes last, when product and store have already been set to those of `app`. Set
    // earlier, the launch plan could be shown for the previous product or store.
    m_model.setPage(Page::launchPlan());
}

int AppModel::PageWork::phraseCount(const TrackedApp& app) const
{
    return m_model.phraseCount(app);
}

const std::shared_ptr<PlanAppForm>& AppModel::PageWork::sheet() const
{
    return m_model.planSheet();
}

// Shares its name with the local-words setter and is told apart by the pointer type alone. On this
// class a bare `nullptr` would fit both equally and not compile, so clearing needs a typed
// pointer.
void AppModel::PageWork::setSheet(std::shared_ptr<PlanAppForm> form)
{
    m_model.setPlanSheet(std::move(form));
}

QCoro::Task<> AppModel::PageWork::briefSaved(std::int64_t appID)
{
    // The window model can be destroyed while a load is awaited, and this object goes before it.
    // The guard lives in the coroutine's frame, so it can still be asked afterwards, when
    // `m_model` may no longer be touched.
    const QPointer<AppModel> guard(&m_model);
    if (m_model.page() && m_model.page()->is<Page::LaunchPlan>()) {
        co_await m_model.load();
        if (!guard) co_return;
    }
    // The write-your-listing page shows the brief as stored (trimmed, cut, or gone when empty).
    auto* proposer = m_model.m_proposer.get();
    // The member is read directly, so a page model that was never made stays unmade. It reads
    // again only for the saved app: with app 9 in the proposer, saving the brief of app 7 reads
    // nothing. Nothing of this object is used after the await, so no second guard check follows.
    if (proposer && proposer->app() && proposer->app()->id == appID) co_await proposer->readBrief();
}

const std::optional<FollowRun>& AppModel::PageWork::running() const
{
    return m_model.followRunning();
}

std::optional<FollowRun> AppModel::PageWork::shownRun() const
{
    return m_model.followRun();
}

void AppModel::PageWork::setRunning(std::optional<FollowRun> run)
{
    m_model.setFollowRunning(std::move(run));
}

void AppModel::PageWork::editRunning(const std::function<void(FollowRun&)>& edit)
{
    // Call this only while `running()` holds a run, since `edit` receives the value inside the
    // optional. The run is changed in place, under its property, instead of being copied out and
    // set again.
    m_model.mutate<AppModel::Prop::followRunning>([&](auto& run) { edit(*run); });
}

bool AppModel::PageWork::stopsRun() const
{
    return m_model.stopsFollowRun();
}

void AppModel::PageWork::setStopsRun(bool stops)
{
    m_model.setStopsFollowRun(stops);
}

const std::set<std::string>& AppModel::PageWork::followsInFlight() const
{
    return m_model.followsInFlight();
}

QCoro::Task<AppModel::FollowResult> AppModel::PageWork::follow(std::string storeID, Store store,
                                                               std::string country,
                                                               std::optional<TrackedApp> from)
{
    // The caller gets the task and can await the result, unlike in `followAlone`, which drops it.
    return m_model.follow(std::move(storeID), store, std::move(country), false, std::move(from));
}

} // namespace tallisk
