#pragma once

#include "AppModel/AppModelState.h"
#include "LocalWords/LocalWordNote.h"
#include "AppModel/PageTable.h"
#include "Navigation/Page.h"
#include "Navigation/Product.h"
#include "Navigation/SwitcherList.h"
#include "Pages/Catalogue/CatalogueRead.h"
#include "Platform/AppPlacement.h"
#include "Platform/LaunchAgent.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/FollowState.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Work/TrackRequest.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace tallisk {

class AlertSettingsModel;
struct AppleAdsKeyPair;
class IconCache;
class KeywordNotesModel;
class MeasuringSystem;
class ModelClock;
class PageContext;
class NextStepsModel;
class NicheModel;
class OnboardingModel;
struct NextStep;
struct ProposalLanguage;
struct StepWrites;
class PageModelFactory;
class ProposerModel;
class ReviewsModel;
class SettingsPage;
class TheirKeywordsModels;
class SearchService;
class SecretStore;
class TalliskDatabase;
struct AppBrief;
struct AppPlanRequest;
struct PlanPrefill;
struct AppReference;
struct CatalogueApp;
struct IconWanted;
struct CatalogueList;
struct DataTable;
struct FoundApp;
struct FoundCompetitor;
struct PopularityFigure;
struct Rival;
struct RivalChange;
struct StoreAnswer;

// The bases of the window model that the page module list names.
#define TALLISK_READ_SLOT_BASE(C, getter, Model, property, setter, rule)                           \
    , public HostSlot<AppModel, Model>
#define TALLISK_KEPT_SLOTS_BASE(C, Slots) , public Slots

// The model of the main window: what is shown (products, store, page), the read models of the page
// on screen, facts about the user's apps, the messages for the user and the lazily made page
// models. It lives on the main thread and is touched there only; work that reads the database or
// calls a store runs on a worker (`onWorker`) and comes back to the main thread, checking that the
// model still exists before it touches it.
//
// Screens observe it through one signal, `changed(prop)`, sent after an assignment that changed the
// value (or after every assignment, for the properties declared so in the table of
// AppModelState.h). Assigning `products`, `lastProductID`, `page`, `store` or `keywordDays` has
// effects that run whether or not the value changed: noting the app on screen and loading the page.
//
// It is the host of the pages' rows, as the page module list names them: the slots of their reads
// are its properties, one per read, and its page models its own members, which the interfaces the
// list names for them reach (the members of the same names implement them).
class AppModel final : public QObject,
                       public PageHost
                       TALLISK_PAGE_MODULES(TALLISK_PAGE_MODULES_SKIP, TALLISK_READ_SLOT_BASE,
                                            TALLISK_KEPT_SLOTS_BASE, ~) {
    Q_OBJECT

public:
    enum class Prop {
#define TALLISK_PROPERTY_CASE(type, name, setter, start, rule) name,
        TALLISK_APP_MODEL_PROPERTIES(TALLISK_PROPERTY_CASE)
#undef TALLISK_PROPERTY_CASE
    };

    using Outcome = ActionOutcome;

    // The collaborators of the window model; the composition root fills them, tests pass fakes.
    struct Services {
        std::shared_ptr<PageContext> runtime;         // none: the database could not be opened
        std::shared_ptr<ModelClock> clock;            // none: the system's clock
        std::shared_ptr<PageModelFactory> pageModels; // none: the live page models
    };

    explicit AppModel(Services services, QObject* parent = nullptr);
    ~AppModel() override;

#define TALLISK_PROPERTY_ACCESS(type, name, setter, start, rule)                                   \
    const type& name() const                                                                       \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    void setter(type value);
    TALLISK_APP_MODEL_PROPERTIES(TALLISK_PROPERTY_ACCESS)
#undef TALLISK_PROPERTY_ACCESS

    // Changes a property in place (a key of a map, a member of a set, a field): one notification
    // around the whole change, without comparison. Changing `page` or `store` so runs their
    // effects.
    template <Prop P, typename Edit> void mutate(Edit&& edit)
    {
        std::forward<Edit>(edit)(field<P>());
        Q_EMIT changed(P);
        if constexpr (P == Prop::page || P == Prop::store) afterAssigning(P);
    }

    PageContext* runtime() const
    {
        return m_runtime.get();
    }
    // For page models that keep the runtime alive while their work runs.
    std::shared_ptr<PageContext> sharedRuntime() const
    {
        return m_runtime;
    }
    std::shared_ptr<ModelClock> clock() const
    {
        return m_clock;
    }
    // The runtime's calendar, or the system's when there is no runtime.
    Calendar calendar() const;

    // The Apple Ads key pair made on the settings page and neither saved nor discarded yet. It
    // outlives the page, since its public key may already stand in the Apple Ads console; it is
    // held in memory only, never written anywhere.
    const std::shared_ptr<std::optional<AppleAdsKeyPair>>& unsavedKeyPair() const
    {
        return m_unsavedKeyPair;
    }

    // The page to come back to from a detail page opened from another page.
    const std::optional<Page>& keywordReturn() const
    {
        return m_keywordReturn;
    }
    void setKeywordReturn(std::optional<Page> page)
    {
        m_keywordReturn = std::move(page);
    }
    // Grows whenever the app on screen changes and at each load; a load whose number is no longer
    // the latest stores nothing.
    std::int64_t loadRun() const
    {
        return m_loadRun;
    }

    // Every app of every product, in product order and then ios, ipad, mac, android.
    std::vector<TrackedApp> allApps() const;

    // The product the current page belongs to: the today page's product, the product holding a
    // detail page's app, or on a list page the product last chosen (else the first own one).
    std::optional<Product> currentProduct() const;
    // `currentProduct`, else the product last chosen, else the first own product, else the first.
    std::optional<Product> shownProduct() const;
    // The shown product's app in the current store.
    std::optional<TrackedApp> appOnScreen() const;
    // The current product's app in the current store: the app a page is about.
    std::optional<TrackedApp> pagesApp() const;
    // The ids of the shown product's apps; none when no product is shown.
    std::optional<std::set<std::int64_t>> shownProductApps() const;

    // Back from a detail page: to the page it was opened from, else to the product's day page.
    void backToToday();
    // A short confirmation, cleared after four seconds unless another notice replaced it.
    void show(std::string message);

    // The one problem text to show: the database's, else the current page's, else the first other
    // one by key ("apps" before "schedule"). A problem of another page is never shown.
    std::optional<std::string> problem() const;
    std::optional<std::string_view> pageKey() const
    {
        return tallisk::pageKey(m_page);
    }
    void fail(std::string text)
    {
        setFailure(std::move(text));
    }
    void dismissFailure()
    {
        setFailure(std::nullopt);
    }

    // The page models, each made on its first use and kept while the window model lives. The niche
    // finder needs the runtime: without one at its first use it stays none.
    ProposerModel& proposer();
    NextStepsModel& nextSteps();
    KeywordNotesModel& notes();
    NicheModel* niche();
    OnboardingModel& onboarding();
    ReviewsModel& reviews();
    // The page models once made, without making them; none before their first use.
    const ProposerModel* proposerMade() const
    {
        return m_proposer.get();
    }
    const NextStepsModel* nextStepsMade() const
    {
        return m_nextSteps.get();
    }
    const ReviewsModel* reviewsMade() const
    {
        return m_reviews.get();
    }
    // The models of the competitors' keyword sheets opened so far. Setting `theirKeywords` to a
    // target reads its model's stored run, which the sheet then shows.
    TheirKeywordsModels& theirKeywordsModels();
    // The settings page's models over the live services, made on the first ask after the page
    // opened and let go when it closes, so that each opening reads every state again.
    std::shared_ptr<SettingsPage> settingsPage();
    // Settings models of their own over the live services, read at once: for the settings window,
    // which opens beside the pages and keeps them while it shows.
    std::shared_ptr<SettingsPage> openSettings();

    // Fills the read models of the page on screen.
    QCoro::Task<> load();

    // Start-up, refresh, page loading, the page read models and app icons.
    using RuntimeOpener = std::function<std::shared_ptr<PageContext>()>;
    // The start of a model made without a runtime: opens one with `open` on a worker, so the
    // window opens while the database migrates; a failure becomes the "database" problem for the
    // rest of the process. Then the launch set-up, the first refresh, and missing icons are
    // fetched.
    QCoro::Task<> startUp(RuntimeOpener open);
    // For the application's start-up to call each time the application becomes active: checks the
    // background measuring again while a measuring problem is shown, and the settings open (the
    // page, the window) read their alert marks again.
    void becameActive();
    // "Database unavailable." for an action that needs data while there is no runtime.
    std::optional<Outcome> withoutDatabase() const;
    // Reads again everything derived from the tracked apps, chooses the first page on its first
    // run, and ends by loading the page on screen. Never throws: failures become problems.
    QCoro::Task<> refresh();
    int phraseCount(const TrackedApp& app) const;
    int phraseCount(const Product& product) const;
    // The stores with a console connection. Asks the keychain only whether items exist; blocks on
    // it and on the database, so call it off the main thread.
    static std::set<Store> storeAccounts(const TalliskDatabase& db, SecretStore* secrets);
    // The page on screen and the app on screen's id: what every read is held for.
    ShownPage shownPage() const;
    // The read models of the app on screen, one per read of the page module list (`today()`,
    // `competitors()`...): none while the stored one belongs to another app (or, on its own kind
    // of page, to another phrase, country or newcomer).
#define TALLISK_READ_GETTER(C, getter, Model, property, setter, rule)                              \
    ReadSlot<Model> getter() const                                                                 \
    {                                                                                              \
        return m_##property.shownFor(shownPage());                                                 \
    }
    TALLISK_PAGE_MODULES(TALLISK_PAGE_MODULES_SKIP, TALLISK_READ_GETTER, TALLISK_PAGE_MODULES_SKIP,
                         ~)
#undef TALLISK_READ_GETTER
    // The icon cache of the data folder; none without a runtime.
    std::optional<IconCache> icons() const;
    // Fills missing names and icons of tracked apps in the background, then notes the icons.
    void fillFaces();
    // Downloads the icons that are wanted but missing in the background, then notes the icons.
    void fetchIcons();
    // Downloads these icons through the icon cache's road in the background, then notes them.
    void fetchIcons(std::vector<IconWanted> wanted);
    // Counts the icon files; a changed count bumps `iconsVersion`, which icon views redraw on.
    void noteIcons();

    // -- Finding, adding and following apps; the developer catalogue; plans and briefs. Each
    // asynchronous action answers its outcome (or reports it itself, for a lone follow) and never
    // throws; store and database work runs on a worker.

    // Both stores' answers for a name in a country's markets; empty without a runtime.
    QCoro::Task<std::map<Store, StoreAnswer>> findApps(std::string name, std::string country);
    QCoro::Task<Outcome> addFound(FoundApp found, bool isMine, std::string label,
                                  std::string country);
    // `text` is a pasted link or identifier; an empty label is none.
    QCoro::Task<Outcome> addApp(std::string text, bool isMine, std::string label);
    // `storeID` is a pasted link or identifier, or blank for a draft identifier.
    QCoro::Task<Outcome> addUnreleased(std::string name, Store store, std::string storeID,
                                       bool isMine);
    QCoro::Task<Outcome> alsoMeasure(TrackedApp app, Store store);
    QCoro::Task<Outcome> linkDraft(TrackedApp draft, std::string text);
    // The tracked app a reference names: on Google Play by package; on the Apple stores by id, on
    // `store` when given, else preferring the iPhone app. Throws the database's errors.
    static std::optional<TrackedApp>
    existing(const AppReference& reference, std::optional<Store> store, const TalliskDatabase& db);
    std::string competitorRole(const TrackedApp& app) const;
    // The competitors of the app on screen, by display name regardless of case, then store id.
    std::vector<TrackedApp> competitorsOnScreen() const;

    // The country whose store pages are read: the region of the default locale (the system's
    // unless set) when it has a storefront, else "us". The static form takes the region (none when
    // the locale has no region).
    std::string storeCountry() const;
    static std::string storeCountry(const std::optional<std::string>& region);
    // "store:storeID" of each of the user's own apps.
    std::set<std::string> yourAppKeys() const;
    // What reading the developer catalogue found, for the catalogue screen to show.
    using CatalogueRead = tallisk::CatalogueRead;
    // Reads the catalogue of the user's developer accounts on both stores, seen from `yourApps`
    // (none: the tracked own apps). `read` when a list holds an app, else `nothing`; never fails.
    QCoro::Task<CatalogueRead> readCatalogue(std::optional<std::vector<TrackedApp>> yourApps);
    QCoro::Task<Outcome> addCatalogue(std::vector<CatalogueApp> apps);

    // Importing another keyword tool's export: choosing the file fills `astroPreview` (or a failed
    // `astroOutcome`), importing writes the previewed plan, cancelling clears both. The answers
    // are the ones stored in `astroOutcome`; none when nothing was chosen.
    QCoro::Task<std::optional<Outcome>> chooseAstroExport();
    // Reads and surveys the file at `path` (capped in size before parsing); none on success.
    QCoro::Task<std::optional<Outcome>> readAstroExport(std::string path);
    QCoro::Task<Outcome> importAstro();
    void cancelAstroImport();
    // Asks the user for the export's file: its path, none when the choice is cancelled. The
    // window puts its open panel here; without one, choosing says the import is not available.
    using ExportChooser = std::function<std::optional<std::string>()>;
    void setAstroExportChooser(ExportChooser chooser)
    {
        m_astroChooser = std::move(chooser);
    }

    QCoro::Task<Outcome> createPlan(AppPlanRequest request);
    // Opens the plan-an-app sheet on a new form made from the prefill and the locale's region.
    void planApp(PlanPrefill prefill);
    // Creates the form's plan; a success closes the sheet when it still shows this form.
    QCoro::Task<Outcome> createPlan(std::shared_ptr<PlanAppForm> form);
    QCoro::Task<std::optional<AppBrief>> brief(TrackedApp app);
    QCoro::Task<Outcome> saveBrief(std::string text, TrackedApp app);
    // A product of the user's whose apps are all marked not out (and that has apps).
    bool isNotOut(const Product& product) const;
    bool shownNotOut() const;
    // Puts the proposed listing on the clipboard, ready to paste, and says so for a while;
    // nothing at all when the proposer shows no proposal.
    void copyListing();
    // The app switcher's lines for the user's own products, in product order: the keywords
    // measured for a product not out yet, else its stage and its keywords in a top ten.
    std::vector<SwitcherList::Entry> switcherMine() const;

    // Why a follow attempt made further attempts of a run pointless, and what one came to.
    using FollowCut = tallisk::FollowCut;
    using FollowResult = tallisk::FollowResult;
    // Follows the app `storeID` of `store` as a competitor, for `from` when that is one of the
    // user's apps on the same store. `alone`: the user follows this one app, and the outcome is
    // reported here (failure line or notice) after a refresh; in a run nothing is reported.
    QCoro::Task<FollowResult> follow(std::string storeID, Store store, std::string country,
                                     bool alone, std::optional<TrackedApp> from);
    QCoro::Task<> follow(Rival rival, Store store);
    QCoro::Task<> follow(FoundCompetitor found);
    // Follows each competitor in turn, with progress in `followRunning`; ends early on a stop, a
    // lost connection or a store asking to slow down, and reports once at the end.
    QCoro::Task<> follow(std::vector<FoundCompetitor> all, bool top);
    // Takes effect between two follows of the run.
    void stopFollowRun()
    {
        setStopsFollowRun(true);
    }
    // The run in progress, unless it was started for another app than the one on screen.
    std::optional<FollowRun> followRun() const;
    FollowState followState(Store store) const;
    // Every listing change of one followed competitor, for its history: the competitors page
    // holds only the last 30 days. None without a database or when the read fails.
    QCoro::Task<std::optional<std::vector<RivalChange>>> rivalHistory(TrackedApp app);
    // The sentence met most often, the first met on a tie; none for no sentence.
    static std::optional<std::string> mostFrequent(const std::vector<std::string>& sentences);

    // The name-watch page's actions, for the detail its page shows. Each does nothing unless the
    // page on screen is the name watch of that detail's app and store id; each starts its work
    // and returns at once. The follow reports as a lone follow does.
    void followNameWatch(const NameWatchDetail& detail);
    // Hides the detail's alert from the to-watch list through its day, then goes back.
    void dismissNameWatch(const NameWatchDetail& detail);
    // The same for the detail the page has loaded (`nameWatch()`): the page's buttons.
    void followNameWatch();
    void dismissNameWatch();

    // -- Tables and export. The window hands in its save panel and its clipboard; without them
    // saving and copying do nothing.

    // Asks where to save a table: the path chosen, none when the user cancels. It is given the
    // proposed file name.
    using SavePanel = std::function<std::optional<std::string>(const std::string& proposedName)>;
    // Puts tab-separated text on the clipboard, as plain text and as tab-separated values.
    using Clipboard = std::function<void(const std::string& tabSeparated)>;
    void setSavePanel(SavePanel panel)
    {
        m_savePanel = std::move(panel);
    }
    void setClipboard(Clipboard clipboard)
    {
        m_clipboard = std::move(clipboard);
    }
    // Puts plain text on the clipboard, replacing whatever it held.
    using TextClipboard = std::function<void(const std::string& text)>;
    void setTextClipboard(TextClipboard clipboard)
    {
        m_textClipboard = std::move(clipboard);
    }
    // Whether the page on screen has a table, by the same tests as `currentTable` without
    // building it: the copy and export commands enable themselves on it.
    bool hasTable() const;
    // The table of the page on screen, from its read model of the app on screen; none on a page
    // without one.
    std::optional<DataTable> currentTable() const;
    // Copies the current table as tab-separated text and says how many rows went.
    void copyTable();
    // Saves the current table, when there is one.
    void exportTable();
    // Asks where, then writes the CSV in the locale's separator on a worker, atomically; a notice
    // names the file, a failure goes to the failure line.
    QCoro::Task<> save(DataTable table);
    // Every final reading since 2000-01-01 through today, read on a worker, then saved.
    QCoro::Task<> exportHistory();
    // The data folder of the runtime, else the one this process would use; its daily backups.
    std::filesystem::path dataFolder() const;
    std::filesystem::path backupsFolder() const;
    // The file name proposed for a table: " · " becomes " - ", "/" becomes "-", ":" and control
    // characters go, leading dots go (no hidden file), and ".csv" ends it.
    static std::string proposedFileName(std::string_view tableName);

    // -- Past days and archived listings.

    // Takes back past days from the backup service after a refresh that read `rows` tracking
    // rows, unless the data folder is a copy, a taking back runs, or the last one was asked for
    // the same count. Reloads the page when days came back.
    void takeHistory(int rows);
    bool historyRunning() const
    {
        return m_historyRunning;
    }
    // Reads the web archive's pages of the store-history page's app, one app at a time: a press
    // while another app is being read only names it in a notice.
    void readArchiveNow();
    // Stops the reading between two pages; it ends with what it read.
    void stopArchive();
    bool archiveRunning() const
    {
        return m_archiveStop != nullptr;
    }

Q_SIGNALS:
    void changed(tallisk::AppModel::Prop prop);
    // What the page on screen's table reads may have changed (`hasTable`, `currentTable`): the
    // page or the app on screen, or what its row follows (`PageDescriptor::followsTable`).
    void tableChanged();

private:
    enum class Rule { compared, everyAssignment };

    template <Rule R, typename T> void assign(T& stored, T value, Prop prop)
    {
        if constexpr (R == Rule::compared) {
            if (stored == value) {
                stored = std::move(value);
                return;
            }
        }
        stored = std::move(value);
        Q_EMIT changed(prop);
    }

    // Tells of each property staged, in order.
    void tell(const std::vector<Prop>& changedProps);
    // Stores a `compared` property's value without telling; true when the value changed.
    template <Prop P, typename T> bool stage(T value)
    {
        auto& stored = field<P>();
        const bool differs = !(stored == value);
        stored = std::move(value);
        return differs;
    }

    template <Prop P> auto& field()
    {
#define TALLISK_PROPERTY_FIELD(type, name, setter, start, rule)                                    \
    if constexpr (P == Prop::name)                                                                 \
        return m_##name;                                                                           \
    else
        TALLISK_APP_MODEL_PROPERTIES(TALLISK_PROPERTY_FIELD)
#undef TALLISK_PROPERTY_FIELD
        static_assert(P != P, "every property has a field");
    }

    // The slots of the page module list's reads, as their `HostSlot` bases hand them on.
    template <typename Host, typename Model> friend class HostSlot;
#define TALLISK_READ_SLOT_CALLS(C, getter, Model, property, setter, rule)                          \
    void storeRead(ReadSlot<Model> read)                                                           \
    {                                                                                              \
        setter(std::move(read));                                                                   \
    }                                                                                              \
    bool stageRead(ReadSlot<Model> read)                                                           \
    {                                                                                              \
        return stage<Prop::property>(std::move(read));                                             \
    }                                                                                              \
    void tellRead(std::type_identity<Model>)                                                       \
    {                                                                                              \
        tell({Prop::property});                                                                    \
    }                                                                                              \
    const ReadSlot<Model>& heldRead(std::type_identity<Model>) const                               \
    {                                                                                              \
        return m_##property;                                                                       \
    }                                                                                              \
    void followRead(std::type_identity<Model>, QObject& scope, std::function<void()> told)         \
    {                                                                                              \
        followProp(Prop::property, scope, std::move(told));                                        \
    }
    TALLISK_PAGE_MODULES(TALLISK_PAGE_MODULES_SKIP, TALLISK_READ_SLOT_CALLS,
                         TALLISK_PAGE_MODULES_SKIP, ~)
#undef TALLISK_READ_SLOT_CALLS

    void afterAssigning(Prop prop);
    // Calls `told` after each notification of `prop`, for as long as `scope` lives.
    void followProp(Prop prop, QObject& scope, std::function<void()> told);
    // Follows the table of the page on screen through its row, when the row changed.
    void followTable();
    void noteAppOnScreen();
    void startLoad();
    QCoro::Task<> clearNoticeLater(std::string message);

    std::shared_ptr<PageContext> m_runtime;
    std::shared_ptr<ModelClock> m_clock;
    std::shared_ptr<PageModelFactory> m_pageModels;

#define TALLISK_PROPERTY_STORAGE(type, name, setter, start, rule) type m_##name = start;
    TALLISK_APP_MODEL_PROPERTIES(TALLISK_PROPERTY_STORAGE)
#undef TALLISK_PROPERTY_STORAGE

    std::optional<Page> m_keywordReturn;
    std::shared_ptr<std::optional<AppleAdsKeyPair>> m_unsavedKeyPair;
    std::optional<std::int64_t> m_notedApp;
    std::int64_t m_loadRun = 0;

    std::unique_ptr<ProposerModel> m_proposer;
    std::unique_ptr<NextStepsModel> m_nextSteps;
    std::unique_ptr<KeywordNotesModel> m_notes;
    std::unique_ptr<NicheModel> m_niche;
    bool m_nicheAsked = false;
    std::unique_ptr<OnboardingModel> m_onboarding;
    std::unique_ptr<ReviewsModel> m_reviews;
    std::unique_ptr<TheirKeywordsModels> m_theirKeywordsModels;
    std::shared_ptr<SettingsPage> m_settingsPage;
    std::weak_ptr<SettingsPage> m_settingsWindow;
    // The row whose table is followed, and the scope of what its row follows: another row on
    // screen lets go of the scope, and the connections in it. Declared after the page models, so
    // that it goes first.
    const PageDescriptor* m_tableRow = nullptr;
    std::unique_ptr<QObject> m_tableScope;

    // Start-up, refresh, page loading, the page read models and app icons.
    QCoro::Task<> chooseFirstPage();
    bool stillShown(std::int64_t run, const TrackedApp& app) const;

    // Background measuring, measuring now, installing, navigation, removing apps and tracking.
public:
    // The computer's side of the background measuring; without one (the default) the launch
    // set-up, the checks, measuring by the agent and installing do nothing.
    void setMeasuringSystem(std::shared_ptr<MeasuringSystem> system);
    // The kind of this build, as the measuring system tells it (this program's without one).
    BuildKind buildKind() const;
    // Where this copy runs, read from the measuring system when it was set.
    const AppPlacement& placement() const
    {
        return m_placement;
    }

    // Installs or repairs the launch agent, checks the background measuring and offers once to
    // install this copy; returns at once, the slow steps going on in tasks of their own.
    void setUpAtLaunch();
    // Diagnoses the background measuring into `measuringProblem`. `system`: read the agent's state
    // from the service manager again; otherwise the facts held are reused.
    QCoro::Task<> checkBackground(bool system);
    QCoro::Task<Outcome> applySchedule(int hour, int minute);
    // The alert settings of the settings page, made over the stored marks once they are read off
    // the main thread; none without a runtime, which holds the marks.
    QCoro::Task<std::unique_ptr<AlertSettingsModel>> alertSettings();
    QCoro::Task<> fixMeasuring();
    QCoro::Task<> retryProblems();
    // When the agent's facts were last read; the refresh reads them again after five minutes.
    std::optional<std::chrono::system_clock::time_point> lastBackgroundCheck() const
    {
        return m_lastBackgroundCheck;
    }

    // Runs the day's measuring job now, by the agent when it is healthy, else in this process;
    // returns at once.
    void measureNow();
    // The program quits: every job of the window is asked to stop (the runtime's stop request,
    // also for a runtime still opening) and no new one starts. Called when the application is
    // about to quit, however the quit was asked; a second call changes nothing.
    void quit();

    // Installs this copy into the user's prefix and starts the installed copy once this one has
    // quit; a refusal or a failure goes to `moveMessage`.
    QCoro::Task<> moveToApplications();

    void selectProduct(const std::string& id);
    // -1: the previous own product, +1: the next one, wrapping around.
    void showApp(int offset);
    bool canShowOtherApps() const;
    // The open next steps of every app of the product that holds `app`, in the advisor's order;
    // only what the next-steps model already holds, so asking never reads.
    std::vector<NextStep> steps(const TrackedApp& app) const;
    void openCountry(const std::string& country);
    void openKeyword(std::int64_t phraseID);
    // Opens the tracked phrase of the app on screen with exactly this text in this country.
    QCoro::Task<> openKeyword(std::string text, std::string country);
    void openNameWatch(const std::string& storeID);

    void askToRemove(const std::string& productID);
    QCoro::Task<> removeProduct(Product product);
    QCoro::Task<> removeApp(TrackedApp app);

    // Files the phrase under the meaning (its concept) in the app's market for the country and
    // tracks it from today.
    QCoro::Task<Outcome> track(TrackedApp app, std::string meaning, std::string country,
                               std::string language, std::string phrase);
    // The labels of all concepts; empty without a runtime or when the read fails.
    QCoro::Task<std::vector<std::string>> concepts();
    using TrackRequest = tallisk::TrackRequest;
    // The checks of `track`: the request, or the outcome that refuses it.
    static std::variant<TrackRequest, Outcome>
    checkTracking(const TrackedApp& app, std::string_view meaning, std::string_view country,
                  std::string_view language, std::string_view phrase);

    // -- The to-do page's answers (ToDoActions.cpp).
    // The product holding the app, by database id.
    std::optional<Product> product(const TrackedApp& app) const;
    // Opens the proposer on the step's first draft; does nothing without a draft, without a
    // product holding the app or while no draft opener is set.
    void prepare(const NextStep& step);
    // The keyword page of the phrase for the app's product, coming back to its day page.
    void openKeyword(std::int64_t phraseID, const TrackedApp& app);
    // The answers that write, in the to-do page's folder (Pages/NextSteps/ToDoAnswers.h).
    QCoro::Task<> track(NextStep step);
    QCoro::Task<std::optional<Outcome>> writeTrack(NextStep step);
    void trackCard(const NextStep& step);
    void notNow(const NextStep& step);
    void undoToDo();
    StepWrites stepWrites();
    QCoro::Task<Outcome> untrack(NextStep step);
    // Hands a step and the language of its draft to the proposer and shows it. Until one is set,
    // the to-do page offers no Prepare.
    using StepDraftOpener = std::function<void(const NextStep&, const ProposalLanguage&)>;
    void setStepDraftOpener(StepDraftOpener opener)
    {
        m_stepDraftOpener = std::move(opener);
    }
    bool canPrepare() const
    {
        return static_cast<bool>(m_stepDraftOpener);
    }
    // Opens the local-words sheet on a concept (none: all rows in their order). The window sets
    // one once it shows the sheet for `localWords`; until one is set, the to-do page offers no
    // Find the Local Words.
    using LocalWordsOpener = std::function<void(std::optional<std::string> focus)>;
    void setLocalWordsOpener(LocalWordsOpener opener)
    {
        m_localWordsOpener = std::move(opener);
    }
    bool canFindLocalWords() const
    {
        return static_cast<bool>(m_localWordsOpener);
    }
    // The opener when one is set, else `showLocalWords`.
    void openLocalWords(std::optional<std::string> focus = std::nullopt);
    // With a runtime, a sheet model over the shown product's apps (all own apps when none is
    // shown), the rows of `focus` (a concept label) first, set as `localWords` and loaded at once
    // (`Pages/LocalWords/LocalWordsActions`); a model already set is replaced.
    void showLocalWords(std::optional<std::string> focus = std::nullopt);
    // After the sheet went away: refreshes the window; when words were put in use, says how many
    // and takes back the past days of the new searches, unless the data folder is a copy. Ends
    // with the refresh; the window need not wait for it.
    QCoro::Task<> localWordsClosed(std::shared_ptr<LocalWordsModel> model);
    // The keyword page's local-words note; none without a runtime or for a phrase without id.
    // Its key changes when the sheet opens or closes; its action opens the sheet on the concept.
    std::optional<LocalWordNote> localWordNote(const KeywordDetailModel& detail);

    // -- Keyword ideas (IdeasActions.cpp, IdeaEstimates.cpp). One slot per tracked app; what the
    // page reads and edits goes through the slot of the app on screen, the default slot when there
    // is none (and then edits are dropped). Store and database work runs on a worker; a result
    // whose slot `run` has moved on writes nothing.
    using IdeasSlot = tallisk::IdeasSlot;
    using IdeasState = tallisk::IdeasState;
    using Progress = IdeasProgress;

    const IdeasSlot& ideasSlot() const;
    // Calls `changed` after each change of any app's ideas slot, for as long as `scope` lives.
    void followIdeas(QObject& scope, std::function<void()> changed);
    // Applies `change` to the slot of `appID` (made with the defaults first): one notification.
    void editIdeas(std::int64_t appID, const std::function<void(IdeasSlot&)>& change);
    const std::string& ideasSeed() const
    {
        return ideasSlot().seed;
    }
    void setIdeasSeed(std::string seed);
    // The chosen country, else the first offered, else empty.
    std::string ideasCountry() const;
    void setIdeasCountry(std::string country);
    // The countries the app on screen is measured in, the most common markets first.
    std::vector<std::string> ideaCountries() const;
    // The market to search: the tracked one of the chosen country ("us" when none is chosen),
    // else the store's market with the country's code as its language. None without an app.
    std::optional<Market> ideaMarket() const;
    // The store search ideas are found and checked with; none without a runtime.
    SearchService* ideaSearch() const;
    // The country of the last search's market, else `ideasCountry`.
    std::string ideasFoundCountry() const;
    // The app on screen once its slot has searched.
    std::optional<TrackedApp> ideasPositionsApp() const;
    // The fields of the shown slot.
    const std::vector<WordIdea>& ideas() const
    {
        return ideasSlot().ideas;
    }
    const std::string& ideasFoundSeed() const
    {
        return ideasSlot().foundSeed;
    }
    const std::map<std::string, Ideas::Checked>& ideaChecks() const
    {
        return ideasSlot().checks;
    }
    const std::map<std::string, std::int64_t>& ideaPopularity() const
    {
        return ideasSlot().popularity;
    }
    const std::map<std::string, IdeaEstimate>& ideaEstimates() const
    {
        return ideasSlot().estimates;
    }
    IdeasState ideasState() const
    {
        return ideasSlot().state;
    }
    const std::set<std::string>& checkingIdeas() const
    {
        return ideasSlot().checking;
    }
    const std::optional<IdeasProgress>& measuringAll() const
    {
        return ideasSlot().measuringAll;
    }
    const std::set<std::string>& trackingIdeas() const
    {
        return ideasSlot().tracking;
    }

    // The page's work, in its folder (Pages/Ideas/IdeasActions.h); the forms without an app id
    // work on the app on screen.
    QCoro::Task<> findIdeas();
    QCoro::Task<> checkAllIdeas();
    QCoro::Task<> checkAllIdeas(std::int64_t appID);
    QCoro::Task<> checkIdea(WordIdea idea);
    QCoro::Task<> checkIdea(WordIdea idea, std::int64_t appID);
    QCoro::Task<> followIdea(WordIdea idea);
    QCoro::Task<> readIdeaEstimates(std::vector<WordIdea> ideas, Market market, std::int64_t appID);
    QCoro::Task<> estimateIdea(WordIdea idea, Market market, std::int64_t appID);
    static std::optional<PopularityFigure> figure(const WordIdea& idea, const IdeasSlot& slot,
                                                  Store store);
    std::optional<PopularityFigure> ideaFigure(const WordIdea& idea) const;

    // How many refreshes the actions above have awaited.
    int refreshesAsked() const
    {
        return m_refreshesAsked;
    }

private:
    QCoro::Task<> refreshAfterAction();
    QCoro::Task<> launchSetUp();
    QCoro::Task<> startMeasuring();
    QCoro::Task<> measureHere();
    QCoro::Task<> watchAgent(LaunchAgent::Status before);
    QCoro::Task<> applyThenCheck(LaunchAgent::Schedule schedule);
    QCoro::Task<> runFix(MeasuringFix fix);

    std::shared_ptr<MeasuringSystem> m_measuringSystem;
    AppPlacement m_placement;
    bool m_watchesBackground = false;
    std::optional<LaunchAgent::Facts> m_launchd;
    std::optional<std::chrono::system_clock::time_point> m_lastBackgroundCheck;
    std::optional<std::chrono::system_clock::time_point> m_keysSharedAt;
    int m_refreshesAsked = 0;
    // The day's job runs in this process, its chores perhaps after `measuring` has ended: a
    // second start waits until it returns.
    bool m_jobHere = false;
    bool m_quitting = false;
    ExportChooser m_astroChooser;
    SavePanel m_savePanel;
    Clipboard m_clipboard;
    TextClipboard m_textClipboard;
    QCoro::Task<> takeHistoryNow(Day today);
    QCoro::Task<> readArchive(TrackedApp app);
    std::optional<int> m_historyAskedFor;
    bool m_historyRunning = false;
    // Set while a web-archive reading runs; requesting its stop ends the reading between pages.
    // The quit requests it too.
    std::shared_ptr<std::stop_source> m_archiveStop;
    StepDraftOpener m_stepDraftOpener;
    LocalWordsOpener m_localWordsOpener;
    // The pages' work over this model as its owner (AppModel/PageWork.h), made with the model;
    // declared last, so that it goes first.
    class PageWork;
    std::unique_ptr<PageWork> m_work;
};

#undef TALLISK_READ_SLOT_BASE
#undef TALLISK_KEPT_SLOTS_BASE

} // namespace tallisk
