/*
 * Reads an Apple app's storefronts country by country on a worker and keeps the plan's country
 * list, which can be filled from what was read. Control runs from prepareCountries through
 * readCountries and runCountryReading to walkCountries; each reading then returns to the main
 * thread through take, which updates the model and answers whether to go on. The number in
 * m_countryRun ties these steps together: a walk that carries an older number can no longer change
 * the model. The editing methods change the list through setCountries and then call refreshPlan.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "Countries/OnboardingCountries.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Work/MainThreadCall.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

// What one walk over the storefronts needs, copied for its worker. Outside the
// anonymous namespace: a coroutine frame holds it.
struct OnboardingCountryWalk {
    std::shared_ptr<PageContext> data;
    std::shared_ptr<ModelClock> clock;
    std::shared_ptr<std::stop_source> stop;
    // Held weakly, since the walk may outlast the model.
    QPointer<OnboardingModel> model;
    std::string appID;
    std::string first;
    std::vector<std::string> languages;
    std::set<std::string> skip;
    // The value of m_countryRun when this walk began; take compares the two.
    std::int64_t run = 0;
};

namespace {

// The first app of the Apple stores among `apps`, in store order: Google Play pages carry no
// ratings per country.
std::optional<TrackedApp> appleApp(const std::vector<TrackedApp>& apps)
{
    // The outer loop runs over the stores, so kAllStores decides which app wins, not the order of
    // `apps`.
    for (const auto store : kAllStores) {
        if (!isApple(store)) continue;
        const auto found = std::find_if(apps.begin(), apps.end(),
                                        [&](const TrackedApp& app) { return app.store == store; });
        if (found != apps.end()) return *found;
    }
    return std::nullopt;
}

// The clock comes by value so that the coroutine frame keeps it alive while suspended. The result
// is always true and only gives awaitOnMain a value to carry.
QCoro::Task<bool> pauseBetweenReads(std::shared_ptr<ModelClock> clock)
{
    co_await clock->sleep(OnboardingModel::countryPause);
    co_return true;
}

QCoro::Task<bool> takeReading(OnboardingModel& model, StorefrontReading reading,
                              std::string country, std::int64_t run)
{
    co_return model.take(reading, country, run);
}

// The walk blocks its worker: each read is a store call, and each pause and each report is handed
// to the main thread and waited for, or given up as soon as the reading is stopped.
void walkCountries(const OnboardingCountryWalk& walk)
{
    const auto token = walk.stop->get_token();
    OnboardingSetup::readCountries(
        walk.first, walk.languages, walk.skip,
        [&](const std::string& country) {
            return OnboardingSetup::storefront(walk.appID, country, walk.data->core().fetcher(),
                                               token);
        },
        [&] {
            awaitOnMain<bool>(
                walk.model,
                [clock = walk.clock](OnboardingModel&) { return pauseBetweenReads(clock); }, token);
        },
        [&](const std::string& country, const StorefrontReading& reading) {
            // No value, as after a stop, becomes false, the same answer take gives when it refuses
            // a reading.
            return awaitOnMain<bool>(
                       walk.model,
                       [country, reading, run = walk.run](OnboardingModel& model) {
                           return takeReading(model, reading, country, run);
                       },
                       token)
                .value_or(false);
        },
        token);
}

QCoro::Task<std::optional<WorkDone>> readStorefronts(const QObject* owner,
                                                     OnboardingCountryWalk walk)
{
    // The worker owns its copy of the walk, so take can insert into m_countriesAnswered on the
    // main thread while the walk uses its own `skip` set.
    return onLongWorker(owner, [walk = std::move(walk)] { walkCountries(walk); });
}

} // namespace

// Worked out afresh on each call, so the result can change while a reading is still bringing in
// ratings.
std::vector<CountryProposal> OnboardingModel::proposals() const
{
    return OnboardingCountries::proposals(m_appLanguages, m_countryReviews, m_macRegion);
}

QCoro::Task<> OnboardingModel::prepareCountries()
{
    const auto own = co_await myApps();
    if (!own) co_return;
    const auto apps = chosenApps(*own);
    // The stores must be set before refreshPlan, which builds the plan from m_stores.
    assign(m_stores, storesOf(apps), Field::stores);
    refreshPlan();
    readCountries(apps);
}

void OnboardingModel::readCountries(const std::vector<TrackedApp>& apps)
{
    if (m_pictureStep || !runtime()) return;
    const auto app = appleApp(apps);
    if (!app) {
        assign(m_readingCountries,
               apps.empty() ? ReadingCountries::idle() : ReadingCountries::playOnly(),
               Field::readingCountries);
        return;
    }
    // Every country has been settled by earlier readings, so no new walk starts.
    if (m_countriesAnswered.size() >= OnboardingCountries::all().size()) {
        assign(m_readingCountries, ReadingCountries::finished(), Field::readingCountries);
        return;
    }
    // Two guards retire the previous walk: the stop request ends its waiting, and the new number
    // makes take refuse a report already on its way. If run 3 is active, this one becomes 4 and a
    // late report carrying 3 gets false.
    if (m_countryReading) m_countryReading->request_stop();
    const auto run = ++m_countryRun;
    const auto& all = OnboardingCountries::all();
    auto first = std::find(all.begin(), all.end(), m_searchCountry) != all.end()
                     ? m_searchCountry
                     : std::string("us");
    // Progress resumes from the countries already settled: with 12 answered, it starts at 12
    // rather than 0.
    assign(m_readingCountries,
           ReadingCountries::reading(static_cast<int>(m_countriesAnswered.size())),
           Field::readingCountries);
    static_cast<void>(runCountryReading(app->storeID, std::move(first), run));
}

QCoro::Task<> OnboardingModel::runCountryReading(std::string appID, std::string first,
                                                 std::int64_t run)
{
    auto data = runtime();
    const auto held = owner();
    if (!data || !held) co_return;
    auto stop = data->jobStop();
    // Stored before the first suspension, so stopReadingCountries can reach this walk while it
    // runs.
    m_countryReading = stop;
    OnboardingCountryWalk walk{data,           held->clock(),       stop,
                               this,           std::move(appID),    std::move(first),
                               m_appLanguages, m_countriesAnswered, run};
    try {
        if (!co_await readStorefronts(this, std::move(walk))) co_return;
    } catch (const std::exception&) {
        // The reading ends early; what it settled stays, the rest is read at the next visit.
    }
    // The model may have changed during the wait. A newer run owns the state by now, and a
    // `stopped` set by take must not be overwritten with `finished`.
    if (m_countryRun == run && m_readingCountries.readingCase == ReadingCountries::Case::reading)
        assign(m_readingCountries, ReadingCountries::finished(), Field::readingCountries);
}

// Applies one reading on the main thread and returns whether the walk should continue.
bool OnboardingModel::take(const StorefrontReading& reading, const std::string& country,
                           std::int64_t run)
{
    if (run != m_countryRun) return false;
    switch (reading.readingCase) {
    case StorefrontReading::Case::found:
        m_countriesAnswered.insert(country);
        // A country with zero ratings counts as answered but gets no entry in m_countryReviews.
        if (reading.ratings > 0) {
            auto reviews = m_countryReviews;
            reviews[country] = reading.ratings;
            assign(m_countryReviews, std::move(reviews), Field::countryReviews);
        }
        // Only the first languages and description count; later countries add ratings only.
        if (m_appLanguages.empty()) assign(m_appLanguages, reading.languages, Field::appLanguages);
        if (m_appAbout.empty()) assign(m_appAbout, reading.about, Field::appAbout);
        break;
    case StorefrontReading::Case::notThere:
        // Absence is a definite answer too, so later readings skip this country.
        m_countriesAnswered.insert(country);
        break;
    case StorefrontReading::Case::unanswered:
        // Tried again at the next reading.
        break;
    case StorefrontReading::Case::stop:
        // Returns before the progress update below, which would replace `stopped` with `reading`.
        assign(m_readingCountries, ReadingCountries::stopped(), Field::readingCountries);
        return false;
    }
    assign(m_readingCountries,
           ReadingCountries::reading(static_cast<int>(m_countriesAnswered.size())),
           Field::readingCountries);
    return true;
}

void OnboardingModel::stopReadingCountries()
{
    if (m_countryReading) {
        m_countryReading->request_stop();
        m_countryReading.reset();
    }
    // Raised even without a stop source, so that any report still under way is refused.
    ++m_countryRun;
    if (m_readingCountries.readingCase == ReadingCountries::Case::reading)
        assign(m_readingCountries, ReadingCountries::idle(), Field::readingCountries);
}

// Leaves the plan as it was; callers follow up with refreshPlan.
void OnboardingModel::setCountries(std::vector<std::string> countries)
{
    assign(m_countries, std::move(countries), Field::countries);
}

// Keeps the present choices and their order, appending only what is new: us, de with proposals de,
// fr gives us, de, fr.
void OnboardingModel::addSuggested()
{
    auto countries = m_countries;
    for (const auto& proposal : proposals()) {
        if (std::find(countries.begin(), countries.end(), proposal.country) == countries.end())
            countries.push_back(proposal.country);
    }
    setCountries(std::move(countries));
    refreshPlan();
}

// Unlike addSuggested, this replaces the list, dropping countries that are not proposed.
void OnboardingModel::keepSuggested()
{
    std::vector<std::string> countries;
    for (const auto& proposal : proposals())
        countries.push_back(proposal.country);
    // Without proposals, for instance before any reading, the defaults for the region stand in.
    if (countries.empty()) countries = OnboardingCountries::defaults(m_macRegion);
    setCountries(std::move(countries));
    refreshPlan();
}

void OnboardingModel::addAllCountries()
{
    auto countries = m_countries;
    for (const auto& code : OnboardingCountries::all()) {
        if (std::find(countries.begin(), countries.end(), code) == countries.end())
            countries.push_back(code);
    }
    setCountries(std::move(countries));
    refreshPlan();
}

void OnboardingModel::addCountry(const std::string& code)
{
    if (std::find(m_countries.begin(), m_countries.end(), code) != m_countries.end()) return;
    auto countries = m_countries;
    countries.push_back(code);
    setCountries(std::move(countries));
    refreshPlan();
}

void OnboardingModel::removeCountry(const std::string& code)
{
    // The last remaining country cannot be removed, so this method never empties the list.
    if (m_countries.size() <= 1) return;
    auto countries = m_countries;
    if (std::erase(countries, code) == 0) return;
    setCountries(std::move(countries));
    refreshPlan();
}

// Must run after a change to m_ticked, m_countries or m_stores, as the plan is built from their
// values at the time of the call.
void OnboardingModel::refreshPlan()
{
    assign(m_plan, OnboardingPlan{static_cast<int>(m_ticked.size()), m_countries, m_stores},
           Field::plan);
}

} // namespace tallisk
