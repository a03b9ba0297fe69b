/*
 * Fills the last step with the daily time, the app and the plan, starts the first measurement,
 * follows its progress and takes the user to the main window. startMeasuring launches watch, which
 * polls the database and calls land; land opens today's page and launches keepFresh, which goes on
 * refreshing without needing the model. m_watchRun retires an older watch and the shared
 * *m_followRun an older keepFresh, while m_landed keeps one measurement from landing twice.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/FailureNotice.h"
#include "Agent/Runtime.h"
#include "Countries/OnboardingCountries.h"
#include "DeveloperCatalogue/DeveloperCatalogue.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Platform/HealthMarks.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Toolbar.h"
#include "Work/ModelClock.h"
#include "Work/Worker.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>

namespace tallisk {

// What the measure step shows, read in one go off the window's thread. Outside the anonymous
// namespace: a coroutine frame holds it.
struct OnboardingMeasureRead {
    // Empty when no schedule was found; the step then has no daily time to show.
    std::optional<LaunchAgent::Schedule> schedule;
    // Trackings of all apps, competitors included; prepareMeasure picks out the user's own.
    std::vector<TrackingRow> rows;
};

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;

constexpr int kLatestShown = 4;

QCoro::Task<std::optional<OnboardingMeasureRead>> measureReadOnWorker(const QObject* owner,
                                                                      SharedRuntime data)
{
    return onWorker(owner, [data] {
        OnboardingMeasureRead read;
        // Read outside the try on purpose: a failure here fails the whole read and prepareMeasure
        // changes nothing, while unreadable trackings still let the schedule through.
        read.schedule = data->installedSchedule();
        try {
            read.rows = data->core().db().trackings();
        } catch (const std::exception&) {
            // The plan then counts no keyword and no country.
        }
        return read;
    });
}

// Whether the user was never asked to allow notifications; unknown counts as never asked.
QCoro::Task<std::optional<bool>> permissionUnaskedOnWorker(const QObject* owner, SharedRuntime data)
{
    return onWorker(owner, [data] {
        const auto* marks = data->marks();
        const auto known = marks ? NotificationPermissions::read(*marks) : std::nullopt;
        return !known || *known == NotificationPermission::notAsked;
    });
}

QCoro::Task<std::optional<std::vector<TrackedApp>>>
catalogueOnWorker(const QObject* owner, SharedRuntime data, std::vector<CatalogueApp> apps,
                  std::string country, std::chrono::system_clock::time_point now)
{
    return onWorker(owner, [data, apps, country, now] {
        return DeveloperCatalogue::add(apps, data->core().db(), country, now);
    });
}

// A failed read is no progress yet.
FirstMeasurement readProgress(SharedRuntime data, std::vector<TrackedApp> apps, Day today)
{
    try {
        return FirstMeasurement::read(data->core().db(), apps, today, kLatestShown);
    } catch (const std::exception&) {
        return {};
    }
}

QCoro::Task<std::optional<FirstMeasurement>>
progressOnWorker(const QObject* owner, SharedRuntime data, std::vector<TrackedApp> apps, Day today)
{
    return onWorker(owner, [data, apps, today] { return readProgress(data, apps, today); });
}

bool searchedThrough(const FirstMeasurement& progress)
{
    // Without the first test, 0 of 0 would pass as complete and end the watch before a search was
    // even planned. So 0 of 0 is false, 3 of 5 is false and 5 of 5 is true.
    return progress.searches > 0 && progress.searched >= progress.searches;
}

// Keeps the main window fresh after landing, until every tracked phrase was searched once that
// day, or `cycles` refreshes. It holds the owner weakly; `run` and `current` let a later landing
// end it.
QCoro::Task<> keepFresh(std::weak_ptr<OnboardingOwner> owner, SharedRuntime data,
                        std::vector<TrackedApp> apps, Day today,
                        std::shared_ptr<std::int64_t> current, std::int64_t run,
                        std::chrono::milliseconds pause, int cycles)
{
    // The progress reads need an object to resume on; the application outlives every model.
    const QObject* home = QCoreApplication::instance();
    for (int cycle = 0; cycle < cycles; ++cycle) {
        // The owner is locked inside a lambda so that the strong reference is dropped before the
        // pause. Held across the sleep, it would keep the owner alive for that long.
        const auto clock = [&] {
            const auto held = owner.lock();
            return held ? held->clock() : nullptr;
        }();
        if (!clock) co_return;
        co_await clock->sleep(pause);
        // Tested after the pause and again after the refresh, because a later landing can raise
        // the shared number during either.
        if (*current != run) co_return;
        if (const auto held = owner.lock())
            co_await held->refresh();
        else
            co_return;
        if (*current != run) co_return;
        const auto progress = co_await progressOnWorker(home, data, apps, today);
        // A missing progress does not end the loop; the next cycle refreshes and reads again.
        if (progress && searchedThrough(*progress)) co_return;
    }
}

} // namespace

// Fills the step from two reads: schedule and trackings first, then the chosen apps. If the first
// fails, what the step showed before stays.
QCoro::Task<> OnboardingModel::prepareMeasure()
{
    auto data = runtime();
    if (!data) co_return;
    QPointer<OnboardingModel> guard(this);
    std::optional<OnboardingMeasureRead> read;
    try {
        read = co_await measureReadOnWorker(this, data);
    } catch (const std::exception&) {
        co_return;
    }
    if (!read) co_return;
    std::optional<std::string> daily;
    if (read->schedule) {
        // The remainders keep each number within two digits and a possible sign, so the longest
        // text, -99:-99, takes 7 characters and fits with its terminator. Hour 7 and minute 5 give
        // 07:05.
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", read->schedule->hour % 100,
                      read->schedule->minute % 100);
        daily = std::string(text);
    }
    assign(m_dailyTime, std::move(daily), Field::dailyTime);

    const auto own = co_await myApps();
    if (!guard || !own) co_return;
    const auto apps = appleFirst(chosenApps(*own));
    // The first app in the order of appleFirst gives both name and icon. With no app chosen both
    // are emptied, so that they cannot show an earlier one.
    assign(m_appName, apps.empty() ? std::string() : apps.front().displayName(), Field::appName);
    assign(m_iconApp, apps.empty() ? std::nullopt : std::optional(apps.front()), Field::iconApp);

    // Sets count a repeated value once and put the countries in alphabetical order. One label
    // tracked in us and in de counts as 1 keyword with the countries de, us.
    std::set<std::string> labels;
    std::set<std::string> countries;
    for (const auto& row : read->rows) {
        // Competitors are tracked for the same keywords, but the plan describes the user's own
        // apps.
        if (!row.app.isMine) continue;
        labels.insert(row.concept_.label);
        countries.insert(row.phrase.market.country);
    }
    // Keywords and countries come from the trackings of all own apps, whereas the stores come from
    // the chosen apps alone.
    assign(m_plan,
           OnboardingPlan{static_cast<int>(labels.size()),
                          std::vector<std::string>(countries.begin(), countries.end()),
                          storesOf(apps)},
           Field::plan);
}

// Starts the measurement, marks the introduction as finished and launches the watch. It acts only
// in the ready state, so a second press after the switch to running does nothing.
QCoro::Task<> OnboardingModel::startMeasuring()
{
    const auto held = owner();
    auto data = runtime();
    if (!held || !data || m_pictureStep || m_measuring.measuringCase != Measuring::Case::ready)
        co_return;
    // The run is the user's first: without it the window stays at this step, saying why.
    if (!held->measureNow()) {
        // Neither the flow nor m_measuring has been touched yet, so the user can press again after
        // a refusal.
        assign(m_appMessage,
               std::optional(Strings::Toolbar::measureFailed(Strings::Notice::noDatabase())),
               Field::appMessage);
        co_return;
    }
    const auto clock = held->clock();
    const auto now = clock->now();
    m_startedAt = now;
    m_landed = false;
    // The watch's number is taken now: a landing before the watch begins makes it stale, so that
    // it never lands a second time.
    const auto run = ++m_watchRun;
    // save stores m_flow.progress, so the finished flow has to be assigned before it is called.
    auto flow = m_flow;
    flow.finish();
    assign(m_flow, flow, Field::flow);
    save();
    // The flow is finished from here on, and this flag is what makes isShown keep the window open
    // until land clears it.
    assign(m_presentingMeasurement, true, Field::presentingMeasurement);
    assign(m_measuring, Measuring{Measuring::Case::running, FirstMeasurement{}}, Field::measuring);

    QPointer<OnboardingModel> guard(this);
    const auto unasked = co_await permissionUnaskedOnWorker(this, data);
    if (!guard) co_return;
    // An absent answer asks nothing, unlike an unknown mark, which the worker already turned into
    // true.
    if (unasked && *unasked) {
        if (const auto still = owner()) still->askNotificationPermission();
    }
    const auto watched = co_await myApps();
    if (!guard || !watched) co_return;
    // The day comes from the moment of the press, not from the time now, since the waits above may
    // have run past midnight.
    const auto today = Day::of(now, data->calendar());

    // The watch starts before the catalogue apps are written: a landing while they are written
    // ends it, rather than a watch begun after that landing landing again.
    if (run == m_watchRun) static_cast<void>(watch(run, *watched, today));

    if (!m_otherApps.empty()) {
        // Moved out and cleared before the wait, so that a later call finds no apps left to add a
        // second time.
        auto others = std::move(m_otherApps);
        assign(m_otherApps, {}, Field::otherApps);
        co_await addOtherApps(std::move(others));
    }
}

// Adds the user's other catalogue apps to the database. A failure goes to the owner and not to the
// step's own message, as the user may have left the step by then.
QCoro::Task<> OnboardingModel::addOtherApps(std::vector<CatalogueApp> apps)
{
    auto data = runtime();
    const auto held = owner();
    if (!data || !held) co_return;
    std::exception_ptr failure;
    try {
        const auto added = co_await catalogueOnWorker(this, data, std::move(apps),
                                                      held->storeCountry(), held->clock()->now());
        if (!added) co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    const auto still = owner();
    if (!still) co_return;
    if (failure)
        still->fail(Strings::Notice::addFailed(Strings::Errors::plain(failure)));
    else
        still->fillFaces();
}

// Raising the number is the whole cancellation. A pending sleep or read is not interrupted; the
// watch compares its own number when it resumes and leaves without landing.
void OnboardingModel::cancelWatching()
{
    ++m_watchRun;
}

// Looks at the progress, pauses for watchPause and looks again, until every phrase was searched or
// the results have settled. The progress is assigned before the test for landing, so the final
// numbers are shown before the page changes.
QCoro::Task<> OnboardingModel::watch(std::int64_t run, std::vector<TrackedApp> apps, Day today)
{
    QPointer<OnboardingModel> guard(this);
    const auto held = owner();
    auto data = runtime();
    if (!held || !data) co_return;
    const auto clock = held->clock();
    const auto start = clock->now();
    std::optional<std::chrono::system_clock::time_point> firstResult;
    while (run == m_watchRun) {
        const auto progress = co_await progressOnWorker(this, data, apps, today);
        if (!guard || !progress || run != m_watchRun) co_return;
        const auto now = clock->now();
        // This is the time of the first look that found a result, not of the search itself;
        // settleAfter counts from here.
        if (progress->searched > 0 && !firstResult) firstResult = now;
        // The two exclude each other, as one needs a first result and the other its absence.
        // Stalling does not end the loop: a result that comes late turns the case back to running.
        const bool settled = firstResult && now - *firstResult > settleAfter;
        const bool stalled = !firstResult && now - start > stallAfter;
        assign(m_measuring,
               Measuring{stalled ? Measuring::Case::stalled : Measuring::Case::running, *progress},
               Field::measuring);
        // landAfter is a minimum stay. If it were 5 seconds and all searches were through after 2,
        // the loop would still go on until a look later than 5 seconds after the start.
        if ((searchedThrough(*progress) || settled) && now - start > landAfter) break;
        co_await clock->sleep(watchPause);
        if (!guard) co_return;
    }
    // The loop also ends through its own condition when the watch was cancelled during the pause,
    // and that way out must not land.
    if (!guard || run != m_watchRun) co_return;
    co_await land();
}

QCoro::Task<> OnboardingModel::land()
{
    // Called from the watch, this makes the watch's own number stale too, which no longer matters
    // because nothing follows its call to land.
    cancelWatching();
    // One landing per measurement: the watch and a press of the main button may both get here.
    if (m_landed) co_return;
    m_landed = true;
    QPointer<OnboardingModel> guard(this);
    co_await openToday();
    if (!guard) co_return;
    // Cleared only after openToday is through, so that the step does not close before the page
    // behind it has been refreshed.
    assign(m_presentingMeasurement, false, Field::presentingMeasurement);
    auto data = runtime();
    const auto held = owner();
    if (!data || !held) co_return;
    const auto own = co_await myApps();
    if (!guard || !own) co_return;
    const auto today = Day::of(held->clock()->now(), data->calendar());
    // The number is shared rather than a plain member because keepFresh can outlive the model.
    // Raising it ends the keepFresh of an earlier landing.
    const auto run = ++*m_followRun;
    static_cast<void>(keepFresh(m_owner, std::move(data), *own, today, m_followRun, run,
                                followPause, followCycles));
}

// The refresh comes before the switch, so that the page opens on the data just read.
QCoro::Task<> OnboardingModel::openToday()
{
    const auto held = owner();
    if (!held) co_return;
    QPointer<OnboardingModel> guard(this);
    co_await held->refresh();
    if (!guard) co_return;
    showProductToday();
}

} // namespace tallisk
