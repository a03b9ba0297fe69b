/*
 * Holds the state of the introduction and answers what the window asks of it: whether it shows, at
 * which step, whether the user can go on and what the footer says. noteData loads the stored
 * progress and save stores later changes, with m_flowMoves telling the load that the flow has
 * moved meanwhile. m_unsaved and m_saving let a single writer follow the latest progress. The
 * steps get their lists of apps through myApps, chosenApps and storesOf. With m_pictureStep set,
 * progress is neither loaded nor saved.
 */
#include "Pages/Onboarding/OnboardingModel.h"

#include "Work/PageContext.h"
#include "Agent/Runtime.h"
#include "Countries/OnboardingCountries.h"
#include "Pages/Onboarding/OnboardingOwner.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "Text/ASCIIText.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <utility>

namespace tallisk {

// What the first note of the data reads. Outside the anonymous namespace: a coroutine frame
// holds it.
struct OnboardingNoteRead {
    // Empty when the apps could not be read, which is not the same as a count of 0.
    std::optional<std::int64_t> appsTracked;
    OnboardingProgress progress = OnboardingProgress::notStarted();
};

namespace {

std::string storeNames(const std::vector<Store>& stores)
{
    std::vector<std::string> names;
    for (const auto store : stores)
        names.emplace_back(displayName(store));
    return Strings::list(names);
}

std::string competitorNames(const std::vector<FoundApp>& competitors)
{
    // A rival followed in both stores usually bears one name in each: it is named once, where it
    // first comes.
    std::vector<std::string> names;
    for (const auto& app : competitors)
        if (std::find(names.begin(), names.end(), app.name) == names.end())
            names.push_back(app.name);
    return Strings::Onboarding::competitors(Strings::list(names));
}

// The tracked app a found app becomes when written as the user's own, without label.
TrackedApp asOwnApp(const FoundApp& found)
{
    // The id is left unset because nothing has been written yet, so the result serves for naming
    // the app and not for matching by id.
    TrackedApp app;
    app.store = found.store;
    app.storeID = found.storeID;
    app.name = found.name;
    app.isMine = true;
    return app;
}

// The worker halves of the coroutines below: plain functions, so that the coroutines' frames hold
// no lambda.

QCoro::Task<std::optional<OnboardingNoteRead>> readNote(const QObject* owner,
                                                        std::shared_ptr<PageContext> data)
{
    return onWorker(owner, [data] {
        TalliskDatabase& db = data->core().db();
        OnboardingNoteRead read;
        try {
            read.appsTracked = static_cast<std::int64_t>(db.apps().size());
        } catch (const std::exception&) {
            // Unknown: a user who has not begun is then not shown the window.
        }
        read.progress = OnboardingRecord{db}.load();
        return read;
    });
}

QCoro::Task<std::optional<WorkDone>>
writeStored(const QObject* owner, std::shared_ptr<PageContext> data, OnboardingProgress progress)
{
    return onWorker(owner,
                    [data, progress] { OnboardingRecord{data->core().db()}.save(progress); });
}

QCoro::Task<std::optional<std::vector<TrackedApp>>> readOwnApps(const QObject* owner,
                                                                std::shared_ptr<PageContext> data)
{
    return onWorker(owner, [data] {
        auto apps = data->core().db().apps();
        std::erase_if(apps, [](const TrackedApp& app) { return !app.isMine; });
        return apps;
    });
}

} // namespace

OnboardingModel::OnboardingModel(std::weak_ptr<OnboardingOwner> owner,
                                 std::optional<std::string> region,
                                 std::optional<OnboardingStep> picture, QObject* parent)
    : QObject(parent), m_owner(std::move(owner)), m_pictureStep(picture)
{
    if (region) m_macRegion = lowercasedASCII(*region);
    m_countries = OnboardingCountries::defaults(m_macRegion);
    // Derived from the countries set just above, so the search begins where the measuring would;
    // us stands in if there is no default.
    m_searchCountry = m_countries.empty() ? std::string("us") : m_countries.front();
    // Puts the flow at the given step, so that step and canContinue answer as they would for a
    // user who had got there.
    if (picture) m_flow.progress = OnboardingProgress::at(*picture);
}

// request_stop only asks and does not wait. Coroutines that are suspended at this point learn from
// their QPointer that the model is gone.
OnboardingModel::~OnboardingModel()
{
    if (m_countryReading) m_countryReading->request_stop();
    stopDiscovery();
}

// m_owner alone is weak; this adds a strong reference that lasts until it is replaced or the model
// is destroyed.
void OnboardingModel::holdOwner(std::shared_ptr<OnboardingOwner> owner)
{
    m_heldOwner = std::move(owner);
}

// Gives the territory of the default locale as a lowercase code, so Germany comes back as de. A
// locale without a particular territory gives nullopt, which the constructor takes as no region
// known.
std::optional<std::string> OnboardingModel::localRegion()
{
    const auto territory = QLocale().territory();
    if (territory == QLocale::AnyTerritory) return std::nullopt;
    return lowercasedASCII(QLocale::territoryToCode(territory).toStdString());
}

// Null when the owner is gone as well as when it has no runtime to give, so callers need a single
// test for both.
std::shared_ptr<PageContext> OnboardingModel::runtime() const
{
    const auto held = owner();
    return held ? held->runtime() : nullptr;
}

// Loads the number of apps and the stored progress once. m_loaded is set before the wait, so that
// a second call during the read returns at once, but only after a runtime was found, so that a
// call made too early can be repeated.
QCoro::Task<> OnboardingModel::noteData()
{
    if (m_pictureStep || m_loaded) co_return;
    auto data = runtime();
    if (!data) co_return;
    m_loaded = true;
    // save raises this number. If it differs after the read, the flow in memory is newer than the
    // stored one and stays; the number of apps is taken over in either case.
    const auto moves = m_flowMoves;
    auto read = co_await readNote(this, std::move(data));
    if (!read) co_return;
    assign(m_appsTracked, read->appsTracked, Field::appsTracked);
    // The introduction may have been started again while this read: that flow stands.
    if (m_flowMoves == moves) assign(m_flow, OnboardingFlow{read->progress}, Field::flow);
}

// A picture step or a measurement being presented decides without the owner and without the rule.
// The second is needed because startMeasuring finishes the flow while the window must stay open.
bool OnboardingModel::isShown() const
{
    if (m_pictureStep || m_presentingMeasurement) return true;
    const auto held = owner();
    if (!held) return false;
    return OnboardingRule::shows(held->buildKind(), held->offersMove(), m_appsTracked,
                                 m_flow.progress);
}

// The later lines apply when the flow names no step. A finished flow then counts as measure, which
// keeps that step in place while the measurement runs.
OnboardingStep OnboardingModel::step() const
{
    if (const auto step = m_flow.step()) return *step;
    if (m_pictureStep) return *m_pictureStep;
    return m_flow.isDone() ? OnboardingStep::measure : OnboardingStep::welcome;
}

// Adding and committing block the steps that start such work, so that the user does not leave
// while a write is pending.
bool OnboardingModel::canContinue() const
{
    switch (step()) {
    case OnboardingStep::app:
        // Apps the user had before count as well as those picked now, so a returning user need not
        // pick again.
        return !m_adding && (!m_mine.empty() || !m_existingMine.empty());
    case OnboardingStep::countries:
        return !m_plan.markets().empty();
    case OnboardingStep::keywords:
        return !m_ticked.empty() && !m_plan.markets().empty() && !m_committing;
    case OnboardingStep::competitors:
        // Competitors are optional: having none does not block this step.
        return !m_adding && !m_committing;
    case OnboardingStep::welcome:
    case OnboardingStep::measure:
        break;
    }
    return true;
}

// A message about a problem outranks the step's own note, and work under way outranks what has
// been picked. nullopt leaves the footer without a note, as on the keywords step once something is
// ticked and no commit runs.
std::optional<OnboardingModel::Note> OnboardingModel::footerNote() const
{
    namespace Texts = Strings::Onboarding;
    using Kind = Note::Kind;
    if (m_appMessage) return Note{Kind::problem, *m_appMessage};
    switch (step()) {
    case OnboardingStep::app:
        if (m_adding) return Note{Kind::working, std::string(Texts::adding())};
        if (auto summary = pickedSummary()) return Note{Kind::picked, std::move(*summary)};
        return Note{Kind::waiting, std::string(Texts::noPickYet())};
    case OnboardingStep::countries:
        if (m_plan.markets().empty())
            return Note{Kind::problem, std::string(Texts::noPlayMarket())};
        return Note{Kind::picked,
                    Texts::measuredInCount(static_cast<std::int64_t>(m_countries.size()))};
    case OnboardingStep::keywords:
        if (m_committing) return Note{Kind::working, std::string(Texts::addingKeywords())};
        if (m_ticked.empty()) return Note{Kind::waiting, std::string(Texts::noKeywordYet())};
        return std::nullopt;
    case OnboardingStep::competitors:
        if (m_adding || m_committing)
            return Note{Kind::working, std::string(Texts::addingCompetitors())};
        if (m_competitors.empty())
            return Note{Kind::waiting, std::string(Texts::noCompetitorYet())};
        return Note{Kind::picked, competitorNames(m_competitors)};
    case OnboardingStep::welcome:
    case OnboardingStep::measure:
        break;
    }
    return std::nullopt;
}

// Names the apps picked in this introduction. The ones the user already had stand in only when
// nothing was picked, so the two are not mixed in one summary.
std::optional<std::string> OnboardingModel::pickedSummary() const
{
    std::vector<TrackedApp> apps;
    // Going through kAllStores fixes the order, so the name shown comes from the first store there
    // that has a pick, whichever was picked first.
    for (const auto store : kAllStores) {
        if (const auto found = m_mine.find(store); found != m_mine.end())
            apps.push_back(asOwnApp(found->second));
    }
    if (apps.empty()) apps = m_existingMine;
    if (apps.empty()) return std::nullopt;
    auto summary =
        Strings::Onboarding::yourApp(apps.front().displayName(), storeNames(storesOf(apps)));
    if (!m_competitors.empty()) summary += " · " + competitorNames(m_competitors);
    return summary;
}

void OnboardingModel::save()
{
    // Counted ahead of the early return, so that noteData notices the move even when nothing can
    // be written.
    ++m_flowMoves;
    if (m_pictureStep || !runtime()) return;
    // Only the latest progress waits. If A is being written while B and then C are saved, C
    // replaces B, and the writer stores A and then C.
    m_unsaved = m_flow.progress;
    if (!m_saving) static_cast<void>(writeProgress());
}

// Works off m_unsaved in a loop while m_saving keeps save from starting a second writer, so two
// writes do not overlap and an older progress cannot land on top of a newer one.
QCoro::Task<> OnboardingModel::writeProgress()
{
    m_saving = true;
    while (m_unsaved) {
        // Taken and cleared before the wait, so that a save made during the write fills m_unsaved
        // again and brings another turn of the loop.
        const auto progress = *m_unsaved;
        m_unsaved.reset();
        auto data = runtime();
        if (!data) break;
        std::exception_ptr failure;
        try {
            const auto written = co_await writeStored(this, data, progress);
            if (!written) co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        // The progress stays as it is in memory; the next change writes it again.
        if (failure) {
            if (const auto held = owner())
                held->fail(Strings::Notice::saveFailed(Strings::Errors::plain(failure)));
        }
    }
    m_saving = false;
}

// Reads the user's own apps. nullopt tells the caller to stop, as the model is gone or no answer
// came; an empty list is a real answer and also stands for a missing runtime or a failed read.
QCoro::Task<std::optional<std::vector<TrackedApp>>> OnboardingModel::myApps()
{
    auto data = runtime();
    if (!data) co_return std::vector<TrackedApp>{};
    QPointer<OnboardingModel> guard(this);
    std::optional<std::vector<TrackedApp>> own;
    try {
        own = co_await readOwnApps(this, std::move(data));
    } catch (const std::exception&) {
        // Unreadable: as if the user had no app yet.
        own = std::vector<TrackedApp>{};
    }
    if (!guard) co_return std::nullopt;
    co_return own;
}

// The order is that of kAllStores and each store comes once, so apps from the second, first and
// second store give first, second.
std::vector<Store> OnboardingModel::storesOf(const std::vector<TrackedApp>& apps)
{
    std::vector<Store> stores;
    for (const auto store : kAllStores) {
        if (std::any_of(apps.begin(), apps.end(),
                        [&](const TrackedApp& app) { return app.store == store; }))
            stores.push_back(store);
    }
    return stores;
}

// Returns the apps whose id does not occur in added, in their old order. Two unset ids compare
// equal, so an app without an id is dropped as soon as added holds one without an id.
std::vector<TrackedApp> OnboardingModel::alreadyYours(const std::vector<TrackedApp>& apps,
                                                      const std::vector<TrackedApp>& added)
{
    std::vector<TrackedApp> kept;
    for (const auto& app : apps) {
        const bool ours = std::any_of(added.begin(), added.end(),
                                      [&](const TrackedApp& other) { return other.id == app.id; });
        if (!ours) kept.push_back(app);
    }
    return kept;
}

// Narrows the user's apps to those the introduction is about. Without an explicit choice the first
// app's display name decides, which brings in the same app from another store: Foo, Bar, Foo gives
// both entries named Foo.
std::vector<TrackedApp> OnboardingModel::chosenApps(const std::vector<TrackedApp>& own) const
{
    std::vector<TrackedApp> chosen;
    if (!m_chosen.empty()) {
        for (const auto& app : own) {
            // Matched by id but copied from own, so the result carries the data just read rather
            // than what m_chosen remembers.
            if (std::any_of(m_chosen.begin(), m_chosen.end(),
                            [&](const TrackedApp& stored) { return stored.id == app.id; }))
                chosen.push_back(app);
        }
        // An empty result stands: when none of the chosen apps is left in own, the names are not
        // tried instead.
        return chosen;
    }
    if (own.empty()) return chosen;
    const auto name = own.front().displayName();
    for (const auto& app : own) {
        if (app.displayName() == name) chosen.push_back(app);
    }
    return chosen;
}

} // namespace tallisk
