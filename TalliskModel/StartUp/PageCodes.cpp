/*
 * Turns a short code into calls on the window model. `apply` compares the code with one branch
 * after another, and the first branch that returns ends the work, so the order of the branches
 * matters. Codes with a second step wait for data that loads later, mostly through `pollFor` on
 * the model's clock, then look at that data again and stop quietly when it is still missing.
 */
#include "StartUp/PageCodes.h"

#include "AppModel/AppModel.h"
#include "Competitors/NameWatch.h"
#include "FirstRun/AppPlanner.h"
#include "NextSteps/NextStep.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "Platform/Preferences.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/StoreReview.h"
#include "Work/ModelClock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace tallisk {

namespace PageCodes {

namespace {

// The codes that only change the page.
std::optional<Page> pageOf(std::string_view code)
{
    if (code == "proposer") return Page::proposer();
    if (code == "idees") return Page::ideas();
    if (code == "apps") return Page::apps();
    if (code == "reglages") return Page::settings();
    if (code == "historique") return Page::storeHistory();
    // "leursmots" shares this page; `apply` then picks the competitor whose keywords are shown.
    if (code == "concurrents" || code == "leursmots") return Page::competitors();
    if (code == "motscles" || code == "motscles:grille") return Page::keywordTable();
    if (code == "avis" || code == "avis:reponse") return Page::reviews();
    if (code == "afaire" || code == "preparer") return Page::nextSteps();
    if (code == "niche") return Page::niche();
    // No page is not an error: `apply` goes on to the store codes and the prefixed ones.
    return std::nullopt;
}

std::optional<Store> storeOf(std::string_view code)
{
    // Reached only after `pageOf` has found nothing, so a code added to both would change the page
    // and not the store.
    if (code == "play") return Store::googlePlay;
    if (code == "ipad") return Store::iPad;
    if (code == "mac") return Store::mac;
    return std::nullopt;
}

// An own product not out yet becomes the one on screen; false when there is none.
bool showProductNotOut(AppModel& model)
{
    const auto& products = model.products();
    const auto found = std::find_if(products.begin(), products.end(),
                                    [&model](const Product& each) { return model.isNotOut(each); });
    // Returns before the iterator is read, since there is no product behind it; the selection
    // stays as it was.
    if (found == products.end()) return false;
    model.selectProduct(found->id);
    return true;
}

// Tests `ready` up to `tests` times, sleeping `interval` after each test that finds it unmet; the
// outcome is the caller's to look at again.
QCoro::Task<> pollFor(AppModel& model, int tests, std::chrono::milliseconds interval,
                      std::function<bool()> ready)
{
    // A model without a clock gets a system one for this wait alone. The shared pointer lives in
    // the coroutine's frame, so the clock stays alive while the coroutine is suspended on it.
    const std::shared_ptr<ModelClock> clock =
        model.clock() ? model.clock() : std::make_shared<SystemModelClock>();
    // With 20 tests 250 ms apart, the tests fall at 0, 250 and so on up to 4750 ms. The last sleep
    // ends at 5 s with no test after it, which is why callers must check the data themselves.
    for (int test = 0; test < tests; ++test) {
        if (ready()) co_return;
        // Throws CancellationError once the clock's waits are ended, which leaves the loop and
        // passes through the awaiting helper, so its remaining steps don't run.
        co_await clock->sleep(interval);
    }
}

// Together these two bound a second step's wait to about 5 seconds of the model's clock: 20 times
// 250 ms.
constexpr int kSecondStepTests = 20;
constexpr std::chrono::milliseconds kSecondStepInterval{250};

// The competitor whose keywords to show: the first ranked one already followed, else the first.
QCoro::Task<> pickCompetitor(AppModel& model)
{
    // The test holds the model by reference across each suspension, so the model must outlive this
    // coroutine.
    std::function<bool()> measured = [&model] { return model.competitors().has_value(); };
    co_await pollFor(model, kSecondStepTests, kSecondStepInterval, std::move(measured));
    const auto competitors = model.competitors();
    if (!competitors) co_return;
    // Ranks for the store of the measured app, which need not be asked of the model again after
    // the wait.
    const auto ranked = competitors->finder.ranked(competitors->app.store);
    if (ranked.empty()) co_return;
    const auto followed = std::find_if(ranked.begin(), ranked.end(), [&](const auto& each) {
        return competitors->followed.contains(each.app.storeID);
    });
    // `ranked` is not empty here, so `front` is valid. With A, B, C ranked and only B followed, B
    // is taken; with none followed, A is.
    model.setTheirKeywords(
        TheirKeywords::targetOf(followed != ranked.end() ? *followed : ranked.front()));
}

// Opens the reply composer of the first review without a reply, with a sample reply in it.
QCoro::Task<> composeReply(AppModel& model)
{
    ReviewsModel& reviews = model.reviews();
    std::function<bool()> loaded = [&reviews] { return !reviews.reviews().empty(); };
    co_await pollFor(model, kSecondStepTests, kSecondStepInterval, std::move(loaded));
    // Read again after the wait: the list may have filled during the last sleep, or still be
    // empty, in which case the search below finds nothing.
    const auto& list = reviews.reviews();
    const auto unanswered =
        std::find_if(list.begin(), list.end(), [](const StoreReview& each) { return !each.reply; });
    if (unanswered == list.end()) co_return;
    // A copy, so that the review and its id stay valid for both calls even if composing changes
    // the list.
    const StoreReview review = *unanswered;
    reviews.compose(review);
    reviews.setDraft(review.id, std::string(kSampleReply));
}

// Opens the proposer on the first open step that comes with a draft.
QCoro::Task<> prepareFirstDraft(AppModel& model)
{
    // No polling here: awaiting the refresh means the open steps are read after it has finished.
    co_await model.nextSteps().refresh();
    const auto open = model.nextSteps().open();
    const auto withDraft = std::find_if(open.begin(), open.end(),
                                        [](const NextStep& each) { return !each.drafts.empty(); });
    // When no open step has a draft, the page is left as `apply` set it.
    if (withDraft != open.end()) model.prepare(*withDraft);
}

// Opens the name watch of the latest app that came up on the name of the app on screen.
QCoro::Task<> openLatestNameWatch(AppModel& model)
{
    std::function<bool()> read = [&model] { return model.today().has_value(); };
    co_await pollFor(model, kSecondStepTests, kSecondStepInterval, std::move(read));
    const auto today = model.today();
    if (!today) co_return;
    // The alert's subject names the watched app as well as the newcomer: the page takes the
    // newcomer's store id alone.
    const auto& alerts = today->alerts;
    // Walks from the back, taking the last alert as the latest. An alert of another kind, or one
    // whose subject yields no newcomer, is passed over and the search goes on to the one before
    // it.
    for (auto each = alerts.rbegin(); each != alerts.rend(); ++each) {
        if (each->kind != AlertKind::anotherAppOnName) continue;
        if (const auto newcomer = NameWatch::newcomer(each->subject, today->app)) {
            model.openNameWatch(*newcomer);
            co_return;
        }
    }
}

// What follows `prefix`, as a view into `code` that is valid only while that text lives. "nom:42"
// with "nom:" gives "42"; "nom:" alone gives an empty view, which is not the same as none.
std::optional<std::string_view> after(std::string_view code, std::string_view prefix)
{
    if (!code.starts_with(prefix)) return std::nullopt;
    return code.substr(prefix.size());
}

} // namespace

// `code` is taken by value so that it lives in the coroutine's frame: the views cut from it stay
// valid across the awaits. The model and the preferences are not kept alive here and must outlast
// the task.
QCoro::Task<> apply(AppModel& model, std::string code, Preferences* preferences)
{
    if (code == "classements" || code == "classements:ferme") {
        if (preferences) preferences->setBoolean("overview.charts.open", code == "classements");
        co_return;
    }
    // Written before the page is set below, and without returning, because `pageOf` still has to
    // handle the same code.
    if ((code == "motscles" || code == "motscles:grille") && preferences)
        preferences->setString("keywords.layout", code == "motscles" ? "list" : "grid");
    if (code == "avis:play") {
        model.setStore(Store::googlePlay);
        model.setPage(Page::reviews());
        co_return;
    }
    // The page changes before the second step starts, so it is on screen even when that step's
    // data never comes.
    if (const auto page = pageOf(code)) {
        model.setPage(*page);
        if (code == "leursmots") co_await pickCompetitor(model);
        if (code == "avis:reponse") co_await composeReply(model);
        if (code == "preparer") co_await prepareFirstDraft(model);
        co_return;
    }
    if (code == "planifier") {
        model.planApp(PlanPrefill{});
        co_return;
    }
    if (code == "motslocaux") {
        model.openLocalWords();
        co_return;
    }
    if (const auto store = storeOf(code)) {
        model.setStore(*store);
        co_return;
    }
    if (code == "lancement" || code == "lancement:fiche") {
        // The left side runs for both codes and selects the product; the proposer opens only for
        // the longer code, and only when a product was found.
        if (showProductNotOut(model) && code == "lancement:fiche") model.setPage(Page::proposer());
        co_return;
    }
    if (const auto country = after(code, "pays:")) {
        model.openCountry(std::string(*country));
        co_return;
    }
    if (const auto seed = after(code, "idees:")) {
        // Split and checked before the model is touched: with any count but two, even the page
        // stays as it is.
        const auto parts = pieces(*seed);
        if (parts.size() != 2) co_return;
        model.setPage(Page::ideas());
        model.setIdeasSeed(parts[0]);
        model.setIdeasCountry(parts[1]);
        // The search comes last, once the seed and the country are both set.
        co_await model.findIdeas();
        co_return;
    }
    if (code == "nom") {
        co_await openLatestNameWatch(model);
        co_return;
    }
    // "nom" alone has no colon, so it never matches here, and an empty id opens nothing.
    if (const auto storeID = after(code, "nom:")) {
        if (!storeID->empty()) model.openNameWatch(std::string(*storeID));
        co_return;
    }
    if (const auto keyword = after(code, "mot:")) {
        // Not const, so that both pieces can be moved into the call.
        auto parts = pieces(*keyword);
        if (parts.size() == 2) co_await model.openKeyword(std::move(parts[0]), std::move(parts[1]));
    }
}

} // namespace PageCodes

} // namespace tallisk
