#pragma once

#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppSearch.h"
#include "FirstRun/FirstMeasurement.h"
#include "FirstRun/OnboardingPlan.h"
#include "FirstRun/OnboardingProgress.h"
#include "FirstRun/Storefronts.h"
#include "Records/CountryProposal.h"
#include "Records/FoundCompetitor.h"
#include "Records/OnboardingStep.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class ModelRuntime;
class OnboardingOwner;

// The model behind the first-run window: how far the user got through its six steps (kept in
// the database setting "onboarding" across launches), whether the window shows at all, what each
// step has chosen, and the values its footer reads. It lives on the main thread and is touched
// there only; every database read or write and every store call runs on a worker and comes back
// here, dropping its result when the model is gone or a newer run of the same work has begun.
//
// The window model that made it is its owner, held weakly: without an owner, or without a
// database, every operation that needs data does nothing. A model made at a picture step is
// frozen there for pictures of the window and never reads or writes anything.
//
// Views observe it through `changed(field)`, sent after an assignment that changed the field.
class OnboardingModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        flow,
        direction,
        appsTracked,
        presentingMeasurement,
        query,
        searchCountry,
        searching,
        answers,
        mine,
        otherApps,
        competitors,
        existingMine,
        appMessage,
        adding,
        countries,
        appLanguages,
        countryReviews,
        appAbout,
        readingCountries,
        ticked,
        stores,
        hasCompetitors,
        committing,
        measuring,
        plan,
    };

    enum class Direction { forward, backward };
    // A search by app name: none sent, one under way, or `answers` holds the latest one's answer.
    enum class Searching { idle, searching, answered };

    // The storefront reading of the countries step.
    struct ReadingCountries {
        enum class Case {
            reading,  // `done` countries settled so far
            idle,     // nothing read: not begun, stopped by the flow, or no app of the user's
            done,     // every country the reading could reach was read
            stopped,  // the store asked to slow down or the computer is offline
            playOnly, // the user's apps are all on Google Play, whose pages say nothing of this
        };
        Case readingCase = Case::idle;
        int done = 0;

        static ReadingCountries reading(int done) { return {Case::reading, done}; }
        static ReadingCountries idle() { return {}; }
        static ReadingCountries finished() { return {Case::done, 0}; }
        static ReadingCountries stopped() { return {Case::stopped, 0}; }
        static ReadingCountries playOnly() { return {Case::playOnly, 0}; }
        bool operator==(const ReadingCountries&) const = default;
    };

    // The first measurement: not begun, under way with its latest progress, or under way for a
    // while without a single search result.
    struct Measuring {
        enum class Case { ready, running, stalled };
        Case measuringCase = Case::ready;
        FirstMeasurement progress;
        bool operator==(const Measuring&) const = default;
    };

    // The footer's note, drawn by kind.
    struct Note {
        enum class Kind { problem, waiting, working, picked };
        Kind kind = Kind::waiting;
        std::string text;
        bool operator==(const Note&) const = default;
    };

    // `region` is the computer's region (any case), none when its locale has none; it decides the
    // countries proposed before anything is read. `picture` freezes the model at that step.
    OnboardingModel(std::weak_ptr<OnboardingOwner> owner, std::optional<std::string> region,
                    std::optional<OnboardingStep> picture = std::nullopt,
                    QObject* parent = nullptr);
    // Stops a storefront reading still under way; the other work ends by itself when it finds
    // the model gone.
    ~OnboardingModel() override;

    // Keeps an owner that nothing else holds (the window model's adapter) as long as the model.
    void holdOwner(std::shared_ptr<OnboardingOwner> owner);
    // The region of the computer's current locale, lower case; none when it has none.
    static std::optional<std::string> localRegion();

    // -- State, read by the views.
    const OnboardingFlow& flow() const { return m_flow; }
    Direction direction() const { return m_direction; }
    // The number of tracked apps when the data was first noted; none before, or when unreadable.
    const std::optional<std::int64_t>& appsTracked() const { return m_appsTracked; }
    bool presentingMeasurement() const { return m_presentingMeasurement; }
    const std::optional<OnboardingStep>& pictureStep() const { return m_pictureStep; }

    const std::string& query() const { return m_query; }
    const std::string& searchCountry() const { return m_searchCountry; }
    Searching searching() const { return m_searching; }
    const std::map<Store, StoreAnswer>& answers() const { return m_answers; }
    // Per store, the one app the user marked as theirs.
    const std::map<Store, FoundApp>& mine() const { return m_mine; }
    // Other apps of the user's developer catalogue, added when the first measurement starts.
    const std::vector<CatalogueApp>& otherApps() const { return m_otherApps; }
    void setOtherApps(std::vector<CatalogueApp> apps)
    {
        assign(m_otherApps, std::move(apps), Field::otherApps);
    }
    const std::vector<FoundApp>& competitors() const { return m_competitors; }
    // The user's own apps tracked before this onboarding wrote any.
    const std::vector<TrackedApp>& existingMine() const { return m_existingMine; }
    const std::optional<std::string>& appMessage() const { return m_appMessage; }
    bool adding() const { return m_adding; }
    // The app step's search field and the country its searches and adds use.
    void setQuery(std::string query) { assign(m_query, std::move(query), Field::query); }
    void setSearchCountry(std::string country)
    {
        assign(m_searchCountry, std::move(country), Field::searchCountry);
    }

    const std::vector<std::string>& countries() const { return m_countries; }
    const std::optional<std::string>& macRegion() const { return m_macRegion; }
    const std::vector<std::string>& appLanguages() const { return m_appLanguages; }
    const std::map<std::string, std::int64_t>& countryReviews() const { return m_countryReviews; }
    const std::string& appAbout() const { return m_appAbout; }
    const ReadingCountries& readingCountries() const { return m_readingCountries; }
    // The countries worth measuring from what was read so far, best first.
    std::vector<CountryProposal> proposals() const;

    const std::vector<std::string>& ticked() const { return m_ticked; }
    const std::vector<Store>& stores() const { return m_stores; }
    bool hasCompetitors() const { return m_hasCompetitors; }
    bool committing() const { return m_committing; }
    const Measuring& measuring() const { return m_measuring; }
    const OnboardingPlan& plan() const { return m_plan; }

    // -- Creation and visibility.

    // Reads how many apps are tracked and the stored progress, once: later calls, a model at a
    // picture step and an owner without database do nothing.
    QCoro::Task<> noteData();
    // Whether the first-run window stands in for the main window.
    bool isShown() const;
    // The step on screen: the flow's, else the picture step, else measure once the run is done
    // and welcome before it began.
    OnboardingStep step() const;

    // -- The footer.
    bool canContinue() const;
    std::optional<Note> footerNote() const;
    // "Your app" with the stores of the apps picked (else of those already tracked), and the
    // competitors chosen; none when there is no app to name.
    std::optional<std::string> pickedSummary() const;

    // -- The flow.

    // The window appeared: resumes the stored run where what its step needs is there, notes the
    // apps already tracked, saves, and prepares the step on screen.
    QCoro::Task<> appeared();
    // One step on or back; prepares the step arrived at.
    void move(Direction direction);
    // The footer's main button.
    void primary();
    // Leaves the setting up for later and gives the main window back.
    void setUpLater();
    // Runs the introduction again from its first step, forgetting what this run found.
    void showAgain();

    // -- The app step.

    // One store's rows: its latest answer, led by the app marked there when the answer lacks it.
    std::vector<FoundApp> results(Store store) const;
    bool isMine(const FoundApp& app) const;
    // Marks the app as the user's own on its store (one per store, and never also a competitor),
    // or unmarks it.
    void toggleMine(const FoundApp& app);
    // Starts `runSearch` for the search field.
    void search();
    // Searches the stores for the name typed; a pasted link, id or package is added at once as
    // the user's own app, then its name is searched. Only the latest run's answer is kept.
    QCoro::Task<> runSearch();
    // Writes the apps marked, and the competitors chosen, as tracked apps; deletes what this
    // onboarding added that is no longer chosen. False, with `appMessage` saying why, when the
    // flow should stay on the step.
    QCoro::Task<bool> commitApps();
    // The user's own apps, and those that match a chosen competitor by store and store id.
    static std::vector<TrackedApp> tracking(const std::vector<TrackedApp>& apps,
                                            const std::vector<FoundApp>& competitors);
    // The apps that match no pick by store and store id.
    static std::vector<TrackedApp> pickedNoMore(const std::vector<TrackedApp>& apps,
                                                const std::vector<FoundApp>& picked);

    // -- The countries step.
    // Proposals ranked from the apps chosen, and a slow reading of their storefronts country by
    // country, which goes on where it stopped when the step is entered again.
    QCoro::Task<> prepareCountries();
    void stopReadingCountries();
    // Applies one country's reading of run `run`; false ends that reading.
    bool take(const StorefrontReading& reading, const std::string& country, std::int64_t run);
    void addSuggested();
    void keepSuggested();
    void addAllCountries();
    void addCountry(const std::string& code);
    // Never removes the last country.
    void removeCountry(const std::string& code);
    void refreshPlan();

    // -- The apps this onboarding works on.

    // `apps` without those that this onboarding added (matched by database id).
    static std::vector<TrackedApp> alreadyYours(const std::vector<TrackedApp>& apps,
                                                const std::vector<TrackedApp>& added);
    // The stores of `apps`, in the order of every store list.
    static std::vector<Store> storesOf(const std::vector<TrackedApp>& apps);
    // Of the user's own tracked apps, those this run is about: the ones the app step stored for
    // the apps marked, else, when it stored none, those of the first own product (the apps that
    // share the display name of the first own app).
    std::vector<TrackedApp> chosenApps(const std::vector<TrackedApp>& own) const;

    // How long the countries step waits between two storefront reads.
    static constexpr std::chrono::milliseconds countryPause{3500};

Q_SIGNALS:
    void changed(tallisk::OnboardingModel::Field field);

private:
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    std::shared_ptr<OnboardingOwner> owner() const { return m_owner.lock(); }
    // The owner's runtime, none without owner or database.
    std::shared_ptr<ModelRuntime> runtime() const;
    // The user's own tracked apps in database order; empty without data or when unreadable, and
    // none when the model went away meanwhile (the caller then returns without touching it).
    QCoro::Task<std::optional<std::vector<TrackedApp>>> myApps();
    void save();
    QCoro::Task<> writeProgress();
    QCoro::Task<> prepare(OnboardingStep step);
    QCoro::Task<> prepareApp();
    void readCountries(const std::vector<TrackedApp>& apps);
    QCoro::Task<> runCountryReading(std::string appID, std::string first, std::int64_t run);
    void setCountries(std::vector<std::string> countries);
    void showProductToday();
    QCoro::Task<> findApps(std::string name, std::int64_t run);
    // Notes an app this onboarding wrote that was not tracked when the window appeared.
    void remember(const TrackedApp& app);
    QCoro::Task<> dropUnpicked(std::vector<FoundApp> picked);
    // The chosen competitors as stored apps; none, with `appMessage` set, when one failed.
    QCoro::Task<std::optional<std::vector<TrackedApp>>> addCompetitors();
    static QCoro::Task<> refreshOwner(std::weak_ptr<OnboardingOwner> owner);

    std::weak_ptr<OnboardingOwner> m_owner;
    std::shared_ptr<OnboardingOwner> m_heldOwner;

    // Flow and window.
    OnboardingFlow m_flow;
    Direction m_direction = Direction::forward;
    std::optional<std::int64_t> m_appsTracked;
    bool m_presentingMeasurement = false;
    const std::optional<OnboardingStep> m_pictureStep;
    bool m_loaded = false;
    // The progress waiting to be written, and whether a write is under way: writes go one after
    // the other so that the last progress is the one stored.
    std::optional<OnboardingProgress> m_unsaved;
    bool m_saving = false;
    // Counts the changes of the flow, so that a late first read of the progress loses to them.
    std::int64_t m_flowMoves = 0;

    // App step.
    std::string m_query;
    std::string m_searchCountry;
    Searching m_searching = Searching::idle;
    std::map<Store, StoreAnswer> m_answers;
    std::map<Store, FoundApp> m_mine;
    std::vector<CatalogueApp> m_otherApps;
    std::vector<FoundApp> m_competitors;
    std::vector<TrackedApp> m_existingMine;
    std::optional<std::string> m_appMessage;
    bool m_adding = false;
    std::vector<TrackedApp> m_added;
    std::optional<std::set<std::int64_t>> m_before = std::set<std::int64_t>{};
    // The apps the last commit of the app step stored for the marks: what the later steps are
    // about.
    std::vector<TrackedApp> m_chosen;
    std::int64_t m_searchRun = 0;

    // Countries step.
    std::vector<std::string> m_countries;
    std::optional<std::string> m_macRegion;
    std::vector<std::string> m_appLanguages;
    std::map<std::string, std::int64_t> m_countryReviews;
    std::string m_appAbout;
    ReadingCountries m_readingCountries;
    std::set<std::string> m_countriesAnswered;
    std::shared_ptr<std::stop_source> m_countryReading;
    std::int64_t m_countryRun = 0;

    // Keywords, plan and saving.
    std::vector<std::string> m_ticked;
    std::vector<Store> m_stores{Store::appStore, Store::googlePlay};
    bool m_hasCompetitors = false;
    bool m_committing = false;

    // Measure step.
    Measuring m_measuring;
    OnboardingPlan m_plan;
    std::optional<std::chrono::system_clock::time_point> m_startedAt;
};

} // namespace tallisk
