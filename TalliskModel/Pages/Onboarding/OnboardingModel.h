#pragma once

#include "Competitors/CompetitorFinder.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppSearch.h"
#include "FirstRun/FirstMeasurement.h"
#include "FirstRun/OnboardingKeywords.h"
#include "FirstRun/OnboardingPlan.h"
#include "FirstRun/OnboardingProgress.h"
#include "FirstRun/Storefronts.h"
#include "Records/CountryProposal.h"
#include "Records/Day.h"
#include "Records/FoundCompetitor.h"
#include "Records/IconWanted.h"
#include "Records/IdeaCheck.h"
#include "Records/Market.h"
#include "Records/OnboardingStep.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;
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
        appNames,
        chosenForYou,
        listing,
        suggested,
        checks,
        suggesting,
        suggestionPlace,
        finder,
        nameChecks,
        discovering,
        asked,
        toAsk,
        touched,
        rivalQuery,
        rivalSearching,
        rivalAnswers,
        rivalMessage,
        byHand,
        expanded,
        dailyTime,
        appName,
        iconApp,
    };

    enum class Direction { forward, backward };
    // A search by app name: none sent, one under way, or `answers` holds the latest one's answer.
    enum class Searching { idle, searching, answered };

    // The store suggestions of the keywords step: none asked yet, being asked, over with at least
    // one answer (or nothing to ask), over without any answer.
    enum class Suggesting { idle, asking, answered, silent };

    // Where the user's own app stands when its own name is searched on one store.
    struct NameCheck {
        std::string name;
        YourPlace place;
        bool operator==(const NameCheck&) const = default;
    };

    // One row of a store's competitor column: a found app with its tally, or an app chosen or
    // added by hand that discovery did not meet (`found` none).
    struct CompetitorRow {
        FoundApp app;
        std::optional<FoundCompetitor> found;
        std::string id() const { return app.id(); }
        bool operator==(const CompetitorRow&) const = default;
    };

    // The keywords and countries that competitors are searched for.
    struct DiscoveryPlan {
        std::vector<std::string> keywords;
        std::vector<std::string> countries;
        bool operator==(const DiscoveryPlan&) const = default;
    };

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

    // Keywords step: the candidates, their store checks (by keyword key) and the ticks (keys,
    // in tick order).
    const std::vector<std::string>& appNames() const { return m_appNames; }
    bool chosenForYou() const { return m_chosenForYou; }
    const std::vector<KeywordCandidate>& listing() const { return m_listing; }
    const std::vector<KeywordCandidate>& suggested() const { return m_suggested; }
    const std::map<std::string, Ideas::Checked>& checks() const { return m_checks; }
    Suggesting suggesting() const { return m_suggesting; }
    const std::optional<Market>& suggestionPlace() const { return m_suggestionPlace; }
    const std::vector<std::string>& ticked() const { return m_ticked; }
    const std::vector<Store>& stores() const { return m_stores; }
    bool hasCompetitors() const { return m_hasCompetitors; }
    bool committing() const { return m_committing; }

    // Competitors step.
    const std::optional<CompetitorFinder>& finder() const { return m_finder; }
    const std::map<Store, NameCheck>& nameChecks() const { return m_nameChecks; }
    bool discovering() const { return m_discovering; }
    std::int64_t asked() const { return m_asked; }
    std::int64_t toAsk() const { return m_toAsk; }
    const std::set<Store>& touched() const { return m_touched; }
    const std::string& rivalQuery() const { return m_rivalQuery; }
    void setRivalQuery(std::string query)
    {
        assign(m_rivalQuery, std::move(query), Field::rivalQuery);
    }
    Searching rivalSearching() const { return m_rivalSearching; }
    const std::map<Store, StoreAnswer>& rivalAnswers() const { return m_rivalAnswers; }
    const std::optional<std::string>& rivalMessage() const { return m_rivalMessage; }
    const std::vector<FoundApp>& byHand() const { return m_byHand; }
    const std::set<Store>& expanded() const { return m_expanded; }

    // Measure step.
    const Measuring& measuring() const { return m_measuring; }
    const OnboardingPlan& plan() const { return m_plan; }
    // The daily measuring time of the installed schedule, "07:05"; none without one.
    const std::optional<std::string>& dailyTime() const { return m_dailyTime; }
    const std::string& appName() const { return m_appName; }
    const std::optional<TrackedApp>& iconApp() const { return m_iconApp; }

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

    // -- The keywords step.

    // Builds the candidates from the listings of the user's apps when those apps changed, then
    // gathers the store's suggestions and checks the first candidates. Coming back with the same
    // apps keeps everything.
    QCoro::Task<> prepareKeywords();
    // Asks the store's suggestions one prefix at a time; `suggested` grows with each answer.
    QCoro::Task<> gatherSuggestions();
    // Searches up to `OnboardingKeywords::checkCap` unchecked candidates, one at a time.
    QCoro::Task<> checkCandidates();
    // Ticks or unticks a candidate by its key; an eleventh tick changes nothing.
    void toggle(const KeywordCandidate& candidate);
    bool isTicked(const KeywordCandidate& candidate) const;
    // Replaces the ticks with an automatic choice.
    void chooseForMe();
    // The texts of the ticked candidates, listing first, then suggestions.
    std::vector<std::string> tickedKeywords() const;
    // Writes the ticked keywords, in every chosen country, as trackings of the user's apps and
    // of the chosen competitors. False, with `appMessage` saying why, when the flow should stay.
    QCoro::Task<bool> commitKeywords();
    // The first market of the stores (in order) and the countries (in order) that exists.
    static std::optional<Market> suggestionMarket(const std::vector<std::string>& countries,
                                                  const std::vector<Store>& stores);

    // -- The competitors step: discovery.

    // Starts, or starts again, the searches of the user's keywords for the apps ahead of theirs.
    // Answers kept from earlier runs are not asked again.
    QCoro::Task<> startDiscovery();
    // The keywords and countries searched, as the last start of discovery worked them out.
    const DiscoveryPlan& discoveryPlan() const { return m_discoveryPlan; }
    // The user's own places on the searched keywords of one store; none before any was searched.
    std::optional<Standing> standing(Store store) const;
    // One store's column: the first found apps (3, or 10 when unfolded), then the chosen and
    // hand-added apps not among them.
    std::vector<CompetitorRow> competitorRows(Store store) const;
    // How many more found apps unfolding the column would show.
    std::int64_t moreFound(Store store) const;
    void showMore(Store store);
    bool canShowLess(Store store) const;
    void showLess(Store store);
    // The store has the most competitors one may choose on it (5).
    bool competitorsFull(Store store) const;
    // Replaces the choice of every store the user has not touched by the finder's first picks.
    void autoTick();
    // Applies one answer of discovery run `run`; false once that run is no longer current.
    bool take(const SearchResult& answer, const CompetitorSearch& search, std::int64_t run);
    // Closes discovery run `run`: looks up the App Store names still missing.
    QCoro::Task<> discoveryEnded(std::int64_t run);
    // Stops the discovery searches; answers still on their way are dropped.
    void stopDiscovery();

    // -- The competitors step: choosing, hand search and saving.

    bool isCompetitor(const FoundApp& app) const;
    // Ticks or unticks a competitor (at most 5 a store); the store's choice is the user's from
    // then on.
    void toggleCompetitor(const FoundApp& app);
    // The reason line of a row.
    std::string why(const CompetitorRow& row) const;
    // The hand search's rows of one store, without the user's own apps.
    std::vector<FoundApp> rivalResults(Store store) const;
    // Starts `runRivalSearch` for the hand search field.
    void searchRival();
    // Searches the stores for a competitor's name; a pasted link, id or package is added at once
    // and ticked. Only the latest run's answer is kept.
    QCoro::Task<> runRivalSearch();
    // Saves the choice: the competitors become tracked apps with the user's keywords, linked to
    // the user's app of their store. False, with `appMessage` saying why, when the flow should
    // stay.
    QCoro::Task<bool> commitCompetitors();

    // -- The measure step.

    // The plan, name, icon and daily time that the step shows.
    QCoro::Task<> prepareMeasure();
    // Starts the first measurement and watches it until it is time to land.
    QCoro::Task<> startMeasuring();
    // Ends the step: shows the today page of the user's app and keeps the main window fresh
    // until every tracked phrase was searched once.
    QCoro::Task<> land();
    QCoro::Task<> openToday();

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
    // The first measurement's watch: how often it reads the progress, how long a measurement
    // without a single search result runs before it counts as stalled, how long the first result
    // shows before landing, and how soon after the start it may land at the earliest.
    static constexpr std::chrono::milliseconds watchPause{900};
    static constexpr std::chrono::milliseconds stallAfter{90'000};
    static constexpr std::chrono::milliseconds settleAfter{3500};
    static constexpr std::chrono::milliseconds landAfter{4000};
    // After landing, the main window is refreshed this often, at most `followCycles` times.
    static constexpr std::chrono::milliseconds followPause{4000};
    static constexpr int followCycles = 90;
    // The most competitors chosen on one store.
    static constexpr std::size_t competitorsPerStore = 5;

Q_SIGNALS:
    void changed(tallisk::OnboardingModel::Field field);

private:
    // A save whose read of the apps, or whose tracking write, failed: says why and lets the user
    // press again.
    void readFailedWhileCommitting(std::exception_ptr failure);
    void trackFailedWhileCommitting(std::exception_ptr failure);
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    std::shared_ptr<OnboardingOwner> owner() const { return m_owner.lock(); }
    // The owner's runtime, none without owner or database.
    std::shared_ptr<PageContext> runtime() const;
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
    // The sentence of a failed add: the store not knowing the app, or the error's own.
    static std::string addFailure(const std::exception_ptr& failure);
    // Apple apps first, Google Play apps after them, each in the order given.
    static std::vector<TrackedApp> appleFirst(std::vector<TrackedApp> apps);
    // Downloads the icons not on disk yet, at most `limit`, without waiting; the owner's icon
    // views reload once they are saved.
    void fetchIcons(std::vector<IconWanted> wanted, int limit);
    // Notes an app this onboarding wrote that was not tracked when the window appeared.
    void remember(const TrackedApp& app);
    QCoro::Task<> dropUnpicked(std::vector<FoundApp> picked);
    // The chosen competitors as stored apps; none, with `appMessage` set, when one failed.
    QCoro::Task<std::optional<std::vector<TrackedApp>>> addCompetitors();
    static QCoro::Task<> refreshOwner(std::weak_ptr<OnboardingOwner> owner);
    // Keywords step.
    QCoro::Task<> gatherSuggestionsFrom(std::vector<std::string> prefixes, Market place,
                                        std::int64_t run);
    // Competitors step.
    QCoro::Task<DiscoveryPlan> readDiscoveryPlan();
    // The finder changes with every answer it takes: it is announced without comparing.
    void setFinder(std::optional<CompetitorFinder> finder);
    void checkNames(const std::vector<TrackedApp>& apps, const std::string& country,
                    std::int64_t run);
    void fetchCompetitorIcons();
    void setCompetitors(std::vector<FoundApp> competitors);
    // Measure step.
    QCoro::Task<> watch(std::int64_t run, std::vector<TrackedApp> apps, Day today);
    QCoro::Task<> addOtherApps(std::vector<CatalogueApp> apps);
    void cancelWatching();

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

    // Keywords step.
    std::vector<std::string> m_appNames;
    bool m_chosenForYou = false;
    std::vector<KeywordCandidate> m_listing;
    std::vector<KeywordCandidate> m_suggested;
    std::map<std::string, Ideas::Checked> m_checks;
    Suggesting m_suggesting = Suggesting::idle;
    std::optional<Market> m_suggestionPlace;
    std::vector<std::string> m_ticked;

    // Plan, saving and run numbers.
    std::vector<Store> m_stores{Store::appStore, Store::googlePlay};
    bool m_hasCompetitors = false;
    bool m_committing = false;
    std::vector<Tracking> m_tracked;
    // The database ids of the apps the candidates were built for: the same ids build nothing.
    std::vector<std::int64_t> m_candidatesFor;
    std::int64_t m_keywordsRun = 0;
    std::int64_t m_suggestionRun = 0;
    std::int64_t m_checkRun = 0;

    // Competitors step.
    std::optional<CompetitorFinder> m_finder;
    std::map<Store, NameCheck> m_nameChecks;
    bool m_discovering = false;
    std::int64_t m_asked = 0;
    std::int64_t m_toAsk = 0;
    std::set<Store> m_touched;
    std::string m_rivalQuery;
    Searching m_rivalSearching = Searching::idle;
    std::map<Store, StoreAnswer> m_rivalAnswers;
    std::optional<std::string> m_rivalMessage;
    std::vector<FoundApp> m_byHand;
    std::set<Store> m_expanded;
    std::map<std::string, SearchResult> m_discovered; // by `CompetitorSearch::key()`
    DiscoveryPlan m_discoveryPlan;
    // The user's own tracked apps as the last start of discovery read them.
    std::vector<TrackedApp> m_ownApps;
    // The running discovery's lanes, on threads of their own; the run number they answer for is
    // shared with them so that a superseded lane stops at its next answer without asking here.
    struct DiscoveryLanes;
    std::shared_ptr<DiscoveryLanes> m_discovery;
    std::int64_t m_discoveryRun = 0;
    std::int64_t m_rivalRun = 0;
    std::set<std::string> m_iconsAsked;

    // Measure step.
    Measuring m_measuring;
    std::optional<std::string> m_dailyTime;
    OnboardingPlan m_plan;
    std::string m_appName;
    std::optional<TrackedApp> m_iconApp;
    // The watching loop runs while its number is current: cancelling it moves the number on.
    std::int64_t m_watchRun = 0;
    bool m_landed = false;
    std::shared_ptr<std::int64_t> m_followRun = std::make_shared<std::int64_t>(0);
    std::optional<std::chrono::system_clock::time_point> m_startedAt;
};

} // namespace tallisk
