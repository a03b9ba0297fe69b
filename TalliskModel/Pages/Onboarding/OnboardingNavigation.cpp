/*
 * Moves the first run from step to step. Its starting step comes from what the database holds, and
 * some steps must pass a commit before they can be left. A button press enters through primary,
 * which moves at once or runs the step's commit first; move then changes the flow, saves it and
 * prepares the step it reached. The flow is changed on a copy and handed back through assign, so
 * the member goes from one complete value to the next. Leaving early and starting over both stop
 * the background work first.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Storage/TalliskDatabase.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

// What the window's appearance reads. Outside the anonymous namespace: a coroutine frame holds it.
struct OnboardingAppearRead {
    bool hasApp = false;
    bool hasKeywords = false;
    // Ids of the stored apps at that moment. None means the apps could not be read, which is not
    // the same as an empty set from a database without apps.
    std::optional<std::set<std::int64_t>> before;
};

namespace {

QCoro::Task<std::optional<OnboardingAppearRead>> readAppearance(const QObject* owner,
                                                                std::shared_ptr<PageContext> data)
{
    return onWorker(owner, [data] {
        TalliskDatabase& db = data->core().db();
        OnboardingAppearRead read;
        // The apps and the trackings are read in separate try blocks, so a failure in one leaves
        // the other's answer usable.
        try {
            std::set<std::int64_t> ids;
            for (const auto& app : db.apps()) {
                if (app.isMine) read.hasApp = true;
                if (app.id) ids.insert(*app.id);
            }
            // Handed over after the loop has ended, so a read that throws leaves this empty and
            // not half filled.
            read.before = std::move(ids);
        } catch (const std::exception&) {
            // No app known: the flow falls back to the app step, and nothing is remembered.
        }
        try {
            const auto rows = db.trackings();
            read.hasKeywords = std::any_of(rows.begin(), rows.end(),
                                           [](const auto& row) { return row.app.isMine; });
        } catch (const std::exception&) {
            // Taken as no keywords.
        }
        return read;
    });
}

// The step's commit, then one step on when it went through.
QCoro::Task<> commitThenMove(OnboardingModel* model, OnboardingStep step)
{
    // The model may be destroyed while the commit is awaited. After the switch it is reached
    // through this guard alone, and a commit that answers false leaves the user on the same step.
    QPointer<OnboardingModel> guard(model);
    bool moveOn = false;
    switch (step) {
    case OnboardingStep::app:
        moveOn = co_await model->commitApps();
        break;
    case OnboardingStep::keywords:
        moveOn = co_await model->commitKeywords();
        break;
    case OnboardingStep::competitors:
        moveOn = co_await model->commitCompetitors();
        break;
    case OnboardingStep::welcome:
    case OnboardingStep::countries:
    case OnboardingStep::measure:
        break;
    }
    if (guard && moveOn) guard->move(OnboardingModel::Direction::forward);
}

} // namespace

QCoro::Task<> OnboardingModel::appeared()
{
    if (!owner()) co_return;
    auto data = runtime();
    // With a picture step or without a database nothing is read, and the step is prepared as it
    // stands.
    if (!m_pictureStep && data) {
        auto read = co_await readAppearance(this, std::move(data));
        // An empty answer from the worker ends the appearance here: the flow is not begun and
        // nothing is saved.
        if (!read) co_return;
        auto flow = m_flow;
        flow.begin(read->hasApp, read->hasKeywords);
        assign(m_flow, flow, Field::flow);
        m_before = std::move(read->before);
        save();
    }
    co_await prepare(step());
}

QCoro::Task<> OnboardingModel::prepare(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::app:
        co_await prepareApp();
        break;
    case OnboardingStep::countries:
        co_await prepareCountries();
        break;
    case OnboardingStep::keywords:
        // Not awaited: the suggestions and checks go on while the user ticks.
        static_cast<void>(prepareKeywords());
        break;
    case OnboardingStep::competitors:
        // Not awaited either, so preparing this step ends while the discovery may still run;
        // setUpLater and showAgain call stopDiscovery for that reason.
        static_cast<void>(startDiscovery());
        break;
    case OnboardingStep::measure:
        co_await prepareMeasure();
        break;
    case OnboardingStep::welcome:
        break;
    }
}

QCoro::Task<> OnboardingModel::prepareApp()
{
    const auto own = co_await myApps();
    if (!own) co_return;
    assign(m_existingMine, alreadyYours(*own, m_added), Field::existingMine);
    // Fills the search text from the first app already there, and leaves text the user has typed
    // alone.
    if (m_query.empty() && !m_existingMine.empty())
        assign(m_query, m_existingMine.front().displayName(), Field::query);
}

void OnboardingModel::move(Direction direction)
{
    if (m_pictureStep || !owner()) return;
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);
    // Must look at the step before the flow changes. The reading stops whichever way the user
    // leaves the countries.
    if (m_flow.step() == OnboardingStep::countries) stopReadingCountries();
    // Set before the flow changes: the window picks the page transition from it.
    assign(m_direction, direction, Field::direction);
    auto flow = m_flow;
    if (direction == Direction::backward)
        flow.back();
    else
        flow.advance();
    assign(m_flow, flow, Field::flow);
    save();
    // The flow may have no step after the change, and then there is nothing to prepare. The task
    // is not awaited, so move can return while the preparation goes on.
    if (const auto step = m_flow.step()) static_cast<void>(prepare(*step));
}

void OnboardingModel::primary()
{
    switch (step()) {
    case OnboardingStep::welcome:
    case OnboardingStep::countries:
        move(Direction::forward);
        break;
    case OnboardingStep::app:
    case OnboardingStep::keywords:
    case OnboardingStep::competitors:
        // These steps store something first, and commitThenMove calls move itself once the commit
        // has gone through.
        static_cast<void>(commitThenMove(this, step()));
        break;
    case OnboardingStep::measure:
        if (m_measuring.measuringCase == Measuring::Case::ready) {
            static_cast<void>(startMeasuring());
            break;
        }
        // A press in the first second is taken as the press that started the measurement.
        if (const auto held = owner();
            held && m_startedAt && held->clock()->now() - *m_startedAt <= std::chrono::seconds(1))
            break;
        // With a start at 10.0 s, a press at 11.0 s is still dropped and one at 11.2 s lands.
        // Without a start time or an owner the press lands straight away.
        static_cast<void>(land());
        break;
    }
}

void OnboardingModel::setUpLater()
{
    if (m_pictureStep || !owner()) return;
    cancelWatching();
    stopDiscovery();
    stopReadingCountries();
    // Chooses the page before the flow is skipped and before the owner is asked to refresh, so it
    // works on the products the owner holds now.
    showProductToday();
    auto flow = m_flow;
    flow.skip();
    assign(m_flow, flow, Field::flow);
    save();
    assign(m_presentingMeasurement, false, Field::presentingMeasurement);
    static_cast<void>(refreshOwner(m_owner));
}

// The locked pointer lives in the coroutine frame, so the owner stays alive until its refresh has
// ended; an owner already gone makes this do nothing. No member of the model is used, so the task
// does not depend on it.
QCoro::Task<> OnboardingModel::refreshOwner(std::weak_ptr<OnboardingOwner> owner)
{
    if (const auto held = owner.lock()) co_await held->refresh();
}

void OnboardingModel::showProductToday()
{
    const auto held = owner();
    if (!held) return;
    const auto& products = held->products();
    auto product = std::find_if(products.begin(), products.end(),
                                [](const Product& product) { return product.isMine; });
    // Without a product of the user's own the first one is taken. In an empty list begin equals
    // end, so the next check leaves the page unchanged.
    if (product == products.end()) product = products.begin();
    if (product != products.end()) held->setPage(Page::today(product->id));
}

void OnboardingModel::showAgain()
{
    if (m_pictureStep || !owner()) return;
    // Running work is stopped before the fields below are emptied, so that the new run starts from
    // blank answers.
    cancelWatching();
    stopDiscovery();
    stopReadingCountries();
    assign(m_nameChecks, {}, Field::nameChecks);
    assign(m_answers, {}, Field::answers);
    assign(m_mine, {}, Field::mine);
    m_chosen.clear();
    assign(m_countryReviews, {}, Field::countryReviews);
    assign(m_appLanguages, {}, Field::appLanguages);
    assign(m_rivalAnswers, {}, Field::rivalAnswers);
    m_discovered.clear();
    assign(m_competitors, {}, Field::competitors);
    assign(m_byHand, {}, Field::byHand);
    m_added.clear();
    assign(m_listing, {}, Field::listing);
    assign(m_suggested, {}, Field::suggested);
    assign(m_ticked, {}, Field::ticked);
    m_tracked.clear();
    m_candidatesFor.clear();
    assign(m_touched, {}, Field::touched);
    assign(m_expanded, {}, Field::expanded);
    m_iconsAsked.clear();
    m_countriesAnswered.clear();
    assign(m_appAbout, {}, Field::appAbout);
    assign(m_query, {}, Field::query);
    assign(m_rivalQuery, {}, Field::rivalQuery);
    assign(m_appMessage, std::optional<std::string>{}, Field::appMessage);
    assign(m_rivalMessage, std::optional<std::string>{}, Field::rivalMessage);
    if (m_finder) setFinder(std::nullopt);
    assign(m_readingCountries, ReadingCountries::idle(), Field::readingCountries);
    assign(m_searching, Searching::idle, Field::searching);
    assign(m_rivalSearching, Searching::idle, Field::rivalSearching);
    assign(m_suggesting, Suggesting::idle, Field::suggesting);
    assign(m_chosenForYou, false, Field::chosenForYou);
    assign(m_discovering, false, Field::discovering);
    assign(m_asked, std::int64_t{0}, Field::asked);
    assign(m_toAsk, std::int64_t{0}, Field::toAsk);
    assign(m_measuring, Measuring{}, Field::measuring);
    assign(m_direction, Direction::forward, Field::direction);
    // A first read of the stored progress still to come leaves this run alone.
    m_loaded = true;
    // The flow goes back to welcome after the answers are cleared, and the save that follows
    // stores that fresh start.
    assign(m_flow, OnboardingFlow{OnboardingProgress::at(OnboardingStep::welcome)}, Field::flow);
    save();
}

} // namespace tallisk
