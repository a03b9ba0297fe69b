#pragma once

#include "Records/LocalWordRecord.h"
#include "Records/NicheFinder.h"
#include "Records/NicheIdeas.h"
#include "Records/Phrase.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityReading.h"
#include "Records/PopularityRow.h"
#include "Records/RankObservation.h"
#include "Records/RatingReading.h"
#include "Records/ReviewsStatus.h"
#include "Records/RunRecord.h"
#include "Records/RunReport.h"
#include "Records/SearchPage.h"
#include "Records/Store.h"
#include "Records/StoreApp.h"
#include "Records/StoreReview.h"
#include "Records/TheirKeywords.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"
#include "Storage/Connection.h"
#include "Storage/Detail/Transaction.h"
#include "Storage/StoredTime.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tallisk {

class Connection;
class ConnectionPool;
class Statement;

// The records the queries take and give. Only NicheFinder's is included whole, for its nested
// Run::End; a file that calls a query includes the records it uses.
struct AddedObservation;
struct Alert;
struct AppBrief;
struct ArchivedCaptures;
struct ArchivedChange;
struct ArchiveProgress;
struct BestRank;
struct CanaryRecord;
struct ChangeEvent;
struct ChartRank;
struct CompetitorTerm;
struct Concept;
struct DatedSnapshot;
struct Day;
struct Experiment;
struct HistoryCheck;
struct HistoryStatus;
struct HostDayRow;
struct IconPrint;
struct IconWanted;
struct ImportedPopularity;
struct KeywordNotes;
struct ListingReading;
struct ListingSnapshot;
struct Market;
struct NameResult;
struct Phrase;
struct PlayListingRow;
struct PlayListingTotal;
struct PlaySearchTerm;
struct PopularityEstimate;
struct PopularityReading;
struct PopularityRow;
struct RankObservation;
struct RatingReading;
struct ReviewReply;
struct ReviewsCheck;
struct ReviewsStatus;
struct RivalChangeEvent;
struct RunRecord;
struct RunReport;
struct SearchEntry;
struct SearchTrafficCount;
struct SearchTrafficTotal;
struct SerpTop;
struct SplitDataMark;
struct StoreApp;
struct StoreAppKey;
struct StoreReview;
struct StoredProposal;
struct TrackedApp;
struct TrackingRow;
enum class AlertKind;
enum class AppleReport;
enum class ChartKind;
enum class EmailOutcome;
enum class HistorySource;
enum class PopularitySource;
enum class Store;
namespace BetterKeywords {
struct Found;
struct MarketFind;
} // namespace BetterKeywords
namespace NicheIdeas {
struct Idea;
struct Kept;
} // namespace NicheIdeas
namespace TheirKeywords {
struct Searched;
} // namespace TheirKeywords

// The one database of the program, shared by reference by every job and model, safe from any
// thread. Reads run concurrently on read-only connections, each in one read transaction (one
// snapshot); writes run one at a time on the single writer connection inside BEGIN IMMEDIATE,
// committed when the body returns and rolled back when it throws. Another process on the same file
// (the window and the background agent) is waited for up to the busy timeout.
//
// Query methods live in Storage/Queries/, grouped by table family. Each public query is one read or
// one write; its static form taking a Connection& is the body, so callers can join several in one
// transaction. Never call read() or write() inside a body: pass the Connection down.
class TalliskDatabase final {
public:
    static constexpr std::chrono::seconds backgroundBusyTimeout{60};
    static constexpr std::chrono::seconds windowBusyTimeout{15};

    // Opens or creates the file, in WAL mode, and applies every migration it lacks. A file from a
    // newer build is refused (StorageError newerSchema) as it was found.
    TalliskDatabase(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);
    // A fresh database in memory with the full schema, on one connection.
    static TalliskDatabase inMemory();

    TalliskDatabase(TalliskDatabase&&) noexcept;
    TalliskDatabase& operator=(TalliskDatabase&&) noexcept;
    ~TalliskDatabase();

    template <typename Fn> auto read(Fn&& fn) const -> std::invoke_result_t<Fn&, Connection&>;
    template <typename Fn> auto write(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>;
    // Runs fn on the writer connection outside any transaction, for the statements SQLite refuses
    // inside one (VACUUM INTO). Still serialised with every other write of the process.
    template <typename Fn>
    auto writeWithoutTransaction(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>;

    // Settings: small values of any feature, by key.
    std::optional<std::string> setting(std::string_view key) const;
    static std::optional<std::string> setting(Connection& c, std::string_view key);
    void setSetting(std::string_view key, std::string_view value);
    static void setSetting(Connection& c, std::string_view key, std::string_view value);
    // Deletes every setting whose key begins with `prefix` and whose value is exactly `value`.
    void removeSettings(std::string_view prefix, std::string_view value);
    static void removeSettings(Connection& c, std::string_view prefix, std::string_view value);

    // Queries, one block per table family; definitions in Storage/Queries/<Family>.cpp.
    // -- Apps, concepts, phrases and markets (Apps.cpp)
    // Every app, the user's own, competitors and drafts alike, by ascending id. An unknown store
    // name in any row fails the whole list.
    std::vector<TrackedApp> apps() const;
    static std::vector<TrackedApp> apps(Connection& c);
    // The app of one row holding every column of `app`.
    static TrackedApp app(const Statement& row);
    // Finds the app by store and store id, never by the value's id: inserts it, or updates its
    // name and flag in place (the label only when one is given). Gives the row as stored.
    TrackedApp upsert(const TrackedApp& app);
    static TrackedApp upsert(Connection& c, const TrackedApp& app);
    // Also deletes, through the foreign keys, every row that names the app by its id; its phrases,
    // concepts, store apps and result pages stay.
    void deleteApp(std::int64_t id);
    // By label in byte order (upper case first).
    std::vector<Concept> concepts() const;
    static std::vector<Concept> concepts(Connection& c);
    // The concept of exactly this label, created when none has it.
    Concept addConcept(std::string_view label);
    static Concept addConcept(Connection& c, std::string_view label);
    // By ascending id, each with its market as stored.
    std::vector<Phrase> phrases() const;
    static std::vector<Phrase> phrases(Connection& c);
    // Finds or creates the market, then the phrase of this text in it. A text the market already
    // has keeps its concept: the result then carries that concept's id, not `conceptID`. The
    // result carries `market` as given.
    Phrase addPhrase(std::int64_t conceptID, const Market& market, std::string_view text);
    static Phrase addPhrase(Connection& c, std::int64_t conceptID, const Market& market,
                            std::string_view text);
    // -- Trackings (Trackings.cpp)
    // Trackings in enabled markets, by app id, concept label, country and phrase text (byte order).
    std::vector<TrackingRow> trackings() const;
    static std::vector<TrackingRow> trackings(Connection& c);
    // Every tracking, disabled markets' too, by app id then phrase id.
    static std::vector<Tracking> allTrackings(Connection& c);
    // Tracking a pair already tracked keeps its first day.
    void track(std::int64_t appID, std::int64_t phraseID, Day since);
    static void track(Connection& c, std::int64_t appID, std::int64_t phraseID, Day since);
    // All or none; an empty list opens no write at all.
    void track(std::int64_t appID, const std::vector<std::int64_t>& phraseIDs, Day since);
    // Removes the tracking only: its observations, phrase and result pages stay.
    void untrack(std::int64_t appID, std::int64_t phraseID);
    static void untrack(Connection& c, std::int64_t appID, std::int64_t phraseID);
    // The phrase the user chose to measure instead of this one (a local-language word of the same
    // market); none when there is no such choice.
    static std::optional<std::int64_t> usedPhrase(Connection& c, std::int64_t phraseID);
    // -- Local words (LocalWords.cpp)
    // Every local-word record by phrase id. A words column that does not read back fails the whole
    // read (StorageError corrupt "local_word words").
    std::map<std::int64_t, LocalWordRecord> localWordRecords() const;
    static std::map<std::int64_t, LocalWordRecord> localWordRecords(Connection& c);
    static std::optional<LocalWordRecord> localWordRecord(Connection& c, std::int64_t phraseID);
    // The record of one fetched local_word row; a day column that is no day reads as none.
    static LocalWordRecord localWordRecord(const Statement& row);
    // All or none, in the order given; an empty list opens no write at all.
    void saveLocalWordRecords(const std::vector<LocalWordRecord>& records);
    // Replaces the phrase's row whole.
    static void saveLocalWordRecord(Connection& c, const LocalWordRecord& record);
    // The phrase this one was tracked in place of, with the day of the switch; the earliest switch
    // when it replaced several.
    std::optional<LocalWordReplaced> localWordReplaced(std::int64_t phraseID) const;
    // The phrase with its market, country and language lower-cased; none when it is missing or
    // its market names no store.
    static std::optional<Phrase> phrase(Connection& c, std::int64_t id);
    // The apps tracking the phrase, by ascending id.
    static std::vector<std::int64_t> trackers(Connection& c, std::int64_t phraseID);
    // -- Store apps and icons wanted (StoreApps.cpp)
    // Merges each app into its row of that store, store id and country, in list order: a known
    // name, icon, rating or count is never replaced by an empty name or a missing value, and the
    // sighting time is always the new one. No write at all for an empty list.
    void saveStoreApps(const std::vector<StoreApp>& apps);
    static void insertStoreApps(Connection& c, const std::vector<StoreApp>& apps);
    std::optional<StoreApp> storeApp(Store store, std::string_view storeID,
                                     std::string_view country) const;
    static std::optional<StoreApp> storeApp(Connection& c, Store store, std::string_view storeID,
                                            std::string_view country);
    // One face per id that has any row: its row of `country` when there is one, else its most
    // recently seen row of another country. No read for an empty list.
    std::map<std::string, StoreApp> storeApps(Store store, const std::vector<std::string>& ids,
                                              std::string_view country) const;
    static std::map<std::string, StoreApp> storeApps(Connection& c, Store store,
                                                     const std::vector<std::string>& ids,
                                                     std::string_view country);
    // Every sighting of these ids in any country, oldest first: what storeApps chooses from, read
    // once for a page that needs the faces of many countries. No read for an empty list.
    static std::vector<StoreApp> storeAppSightings(Connection& c, Store store,
                                                   const std::vector<std::string>& ids);
    // The choice of storeApps among sightings in seen order: per id the latest in `country`, else
    // the latest anywhere.
    static std::map<std::string, StoreApp> latestFaces(const std::vector<StoreApp>& sightings,
                                                       std::string_view country);
    // Decodes a row holding every column of `store_app`.
    static StoreApp storeApp(const Statement& row);
    // One icon address per app and store, the most recently seen first.
    std::vector<IconWanted> iconsWanted() const;
    static std::vector<IconWanted> iconsWanted(Connection& c);
    // Tracked apps with no icon address in any country, by store id.
    std::vector<StoreAppKey> facelessTrackedApps() const;
    static std::vector<StoreAppKey> facelessTrackedApps(Connection& c);
    // iPhone App Store ids without an icon address, by country.
    std::map<std::string, std::vector<std::string>> facelessAppStoreApps() const;
    static std::map<std::string, std::vector<std::string>> facelessAppStoreApps(Connection& c);
    // Each country of the store's enabled markets once, in the order its first market was made.
    std::vector<std::string> marketCountries(Store store) const;
    static std::vector<std::string> marketCountries(Connection& c, Store store);
    // -- Unreleased apps and relinking (Unreleased.cpp)
    // Apps with a real store id but no public listing yet. Pieces of the stored list that are no
    // whole number are skipped.
    std::set<std::int64_t> unreleasedApps() const;
    static std::set<std::int64_t> unreleasedApps(Connection& c);
    // Marks (true) or unmarks one app. The list is read and written back in one write, so a
    // change made at the same moment by the window or the agent is never lost.
    void setUnreleased(std::int64_t appID, bool unreleased);
    static void setUnreleased(Connection& c, std::int64_t appID, bool unreleased);
    // Gives an app (a draft, usually) its real store id and name; its row id, and all that hangs
    // on it, stay. A missing app is StorageError::corrupt("app <id> gone").
    TrackedApp relink(std::int64_t appID, std::string_view storeID, std::string_view name);
    static TrackedApp relink(Connection& c, std::int64_t appID, std::string_view storeID,
                             std::string_view name);
    // -- Keyword notes and tags (KeywordNotes.cpp)
    // Every note and tag at once, with the concept of every phrase; each concept's tags in
    // KeywordTags::sorted order.
    KeywordNotes keywordNotes() const;
    static KeywordNotes keywordNotes(Connection& c);
    // The empty text when the concept has no note.
    static std::string note(Connection& c, std::int64_t conceptID);
    // A note of white space only removes the concept's note; any other is stored exactly as given.
    void setNote(std::string_view note, std::int64_t conceptID, Instant at);
    static void setNote(Connection& c, std::string_view note, std::int64_t conceptID, Instant at);
    // Cleans the tag (KeywordTags::clean) and stores it in the written form already in use on any
    // concept when one is the same ignoring case. Gives the tag as stored; none, and no write,
    // when nothing is left after cleaning.
    std::optional<std::string> addTag(std::string_view tag, std::int64_t conceptID);
    static std::optional<std::string> addTag(Connection& c, std::string_view tag,
                                             std::int64_t conceptID);
    // Removes every written form of the concept's tag that is the same ignoring case; the text
    // is not cleaned.
    void removeTag(std::string_view tag, std::int64_t conceptID);
    static void removeTag(Connection& c, std::string_view tag, std::int64_t conceptID);
    // -- Runs (Runs.cpp)
    // Opens a run row with no end and no report; gives its id. The trigger text is kept unchecked.
    std::int64_t beginRun(Day day, std::string_view trigger, Instant startedAt);
    static std::int64_t beginRun(Connection& c, Day day, std::string_view trigger,
                                 Instant startedAt);
    // Closes (or closes again) a run; an id with no row changes nothing.
    void finishRun(std::int64_t id, Instant endedAt, const RunReport& report);
    static void finishRun(Connection& c, std::int64_t id, Instant endedAt, const RunReport& report);
    // The day's runs by ascending id; a report that cannot be read back reads as none.
    std::vector<RunRecord> runs(Day day) const;
    // The stored report text of each of the day's runs, unread, by ascending id.
    std::vector<std::optional<std::string>> runReports(Day day) const;
    // Days from `from` to `to`, both included, that have a run.
    std::set<Day> daysWithRun(Day from, Day to) const;
    // The latest day before `before` that has a run.
    std::optional<Day> lastRunDay(Day before) const;
    // The latest day of any observation, whatever its sample or outcome.
    std::optional<Day> lastMeasuredDay() const;
    // When measuring last succeeded: the end of the newest finished run, among the 500 newest not
    // taken from the backup service, whose report has no error and did not stop offline.
    std::optional<Instant> lastMeasurementEnded() const;
    // -- Observations (Observations.cpp)
    // All or none of the list; an empty list touches no database at all. An observation whose
    // day, app, phrase and sample are stored already replaces that row whole.
    void record(const std::vector<RankObservation>& observations);
    void record(const RankObservation& observation);
    // Writes one observation's row inside the caller's write.
    static void insert(Connection& c, const RankObservation& observation);
    // The observation of one row holding every column of `observation`; throws
    // StorageError::corrupt when the day or the outcome cannot be read back.
    static RankObservation observation(const Statement& row);
    // Every row of the day, in no fixed order.
    std::vector<RankObservation> observations(Day day) const;
    static std::vector<RankObservation> observations(Connection& c, Day day);
    // One app's rows of the day, by phrase, then sample (the final, sample -1, first).
    static std::vector<RankObservation> observations(Connection& c, std::int64_t appID, Day day);
    // One app on one phrase from `from` to `to`, both included, by day then sample (the final,
    // sample -1, first); only the given sample when there is one.
    std::vector<RankObservation> observations(std::int64_t appID, std::int64_t phraseID, Day from,
                                              Day to, std::optional<std::int64_t> sample) const;
    static std::vector<RankObservation> observations(Connection& c, std::int64_t appID,
                                                     std::int64_t phraseID, Day from, Day to,
                                                     std::optional<std::int64_t> sample);
    // The finals (sample -1) of every app and phrase, by day.
    std::vector<RankObservation> finalObservations(Day from, Day to) const;
    static std::vector<RankObservation> finalObservations(Connection& c, Day from, Day to);
    std::vector<RankObservation> finalObservations(std::int64_t appID, Day from, Day to) const;
    static std::vector<RankObservation> finalObservations(Connection& c, std::int64_t appID,
                                                          Day from, Day to);
    // The same finals as `finalObservations`, by day then app, each only with its app, phrase and
    // outcome: the whole history's table reads hundreds of thousands of them at once.
    static std::vector<FinalReading> finalReadings(Connection& c, Day from, Day to);
    // The earliest day from `from` to `to` on which the app has a final, whatever its outcome.
    static std::optional<Day> firstFinalDay(Connection& c, std::int64_t appID, Day from, Day to);
    // The best (lowest) measured final rank of each of the app's phrases from `from` to `to`, by
    // phrase id; a phrase never measured has none. Both aggregate over the finals index.
    static std::map<std::int64_t, std::int64_t> bestFinalRanks(Connection& c, std::int64_t appID,
                                                               Day from, Day to);
    // The same for the given phrases alone, each found by one seek in the best-rank index rather
    // than a walk through every measured final of the app.
    static std::map<std::int64_t, std::int64_t>
    bestFinalRanks(Connection& c, std::int64_t appID, const std::set<std::int64_t>& phraseIDs,
                   Day from, Day to);
    // The best measured final rank of one phrase from `from` to `to` and the first day it was
    // reached, found by one seek in the best-rank index rather than by reading every final of
    // years of history; none when the phrase was never measured then.
    static std::optional<BestRank> bestFinalRank(Connection& c, std::int64_t appID,
                                                 std::int64_t phraseID, Day from, Day to);
    // Whether the app has a final on any day strictly before `before`.
    bool hasFinal(std::int64_t appID, Day before) const;
    static bool hasFinal(Connection& c, std::int64_t appID, Day before);
    // The app's finals from `from` to `to`, both included, by day: only the case and rank of each,
    // read from an index without the rows.
    static std::vector<FinalOutcome> finalOutcomes(Connection& c, std::int64_t appID, Day from,
                                                   Day to);
    // -- Search result pages (SearchPages.cpp)
    // Replaces the page of that day and phrase whole; an empty list removes it.
    void saveSerp(Day day, std::int64_t phraseID, const std::vector<SearchEntry>& entries);
    static void insertSerp(Connection& c, Day day, std::int64_t phraseID,
                           const std::vector<SearchEntry>& entries);
    // In rank order; empty when no page is stored.
    std::vector<SearchEntry> serp(Day day, std::int64_t phraseID) const;
    static std::vector<SearchEntry> serp(Connection& c, Day day, std::int64_t phraseID);
    // Fills names still empty on every page of the day, by store id; a stored name stays.
    void fillSerpNames(Day day, const std::map<std::string, std::string>& names);
    static void fillSerpNames(Connection& c, Day day,
                              const std::map<std::string, std::string>& names);
    // Everything one search produced, in one write: its observations, then its page when given,
    // then the store apps it showed. A failure stores none of them.
    void recordSearch(const std::vector<RankObservation>& observations,
                      const std::optional<SerpTop>& top, const std::vector<StoreApp>& storeApps);
    static void recordSearch(Connection& c, const std::vector<RankObservation>& observations,
                             const std::optional<SerpTop>& top,
                             const std::vector<StoreApp>& storeApps);
    // -- Host-day circuits (HostDays.cpp)
    // The circuit breaker's state of each host (or circuit name) and day, as the JSON text its
    // store codes.
    std::optional<std::string> hostDayState(std::string_view host, Day day) const;
    static std::optional<std::string> hostDayState(Connection& c, std::string_view host, Day day);
    // Replaces the state of that host and day; other days are never touched.
    void saveHostDayState(std::string_view host, Day day, std::string_view state);
    static void saveHostDayState(Connection& c, std::string_view host, Day day,
                                 std::string_view state);
    // Every state of the day, in ascending host order.
    std::vector<HostDayRow> hostDayStates(Day day) const;
    static std::vector<HostDayRow> hostDayStates(Connection& c, Day day);
    // -- Alerts and dismissals (Alerts.cpp)
    // True when the alert is new; an alert of the same day, kind and subject is left as it was.
    bool raise(const Alert& alert);
    static bool raise(Connection& c, const Alert& alert);
    // Inserts the alert, or changes only the message of the stored one; a changed message makes
    // it unnotified again so the user is told anew.
    void raiseOrUpdate(const Alert& alert);
    static void raiseOrUpdate(Connection& c, const Alert& alert);
    std::vector<Alert> alerts(Day day) const;
    static std::vector<Alert> alerts(Connection& c, Day day);
    // Both days included; by day, then by id.
    std::vector<Alert> alerts(Day from, Day to) const;
    static std::vector<Alert> alerts(Connection& c, Day from, Day to);
    std::vector<Alert> unnotifiedAlerts() const;
    static std::vector<Alert> unnotifiedAlerts(Connection& c);
    // No write at all for an empty list.
    void markNotified(const std::vector<std::int64_t>& ids);
    static void markNotified(Connection& c, const std::vector<std::int64_t>& ids);
    // Dismisses alerts of the kind and subject through the day; never shortens a dismissal.
    void dismissAlert(AlertKind kind, std::string_view subject, Day through, Instant at);
    static void dismissAlert(Connection& c, AlertKind kind, std::string_view subject, Day through,
                             Instant at);
    // Keyed by the kind's stored name, one blank and the subject; the last day dismissed.
    std::map<std::string, Day> alertDismissals() const;
    static std::map<std::string, Day> alertDismissals(Connection& c);
    // The alerts not dismissed, in their order.
    std::vector<Alert> withoutDismissed(std::vector<Alert> alerts) const;
    static std::vector<Alert> withoutDismissed(Connection& c, std::vector<Alert> alerts);
    // -- Listing snapshots, changes and experiments (Listings.cpp)
    std::optional<ListingSnapshot> snapshot(std::int64_t appID, std::string_view country,
                                            Day day) const;
    static std::optional<ListingSnapshot> snapshot(Connection& c, std::int64_t appID,
                                                   std::string_view country, Day day);
    // The latest snapshot strictly before `before`.
    std::optional<DatedSnapshot> lastSnapshot(std::int64_t appID, std::string_view country,
                                              Day before) const;
    static std::optional<DatedSnapshot> lastSnapshot(Connection& c, std::int64_t appID,
                                                     std::string_view country, Day before);
    // Replaces the snapshot of that day, app and country.
    void saveSnapshot(Day day, std::int64_t appID, std::string_view country,
                      const ListingSnapshot& snapshot, Instant takenAt);
    static void saveSnapshot(Connection& c, Day day, std::int64_t appID, std::string_view country,
                             const ListingSnapshot& snapshot, Instant takenAt);
    // Everything one reading of a listing gives, in one write: the snapshot, the store face, the
    // rating of the reading's own day, the changes (each under its own app, country and day) and,
    // when asked, one experiment for the first change of a field that opens one, due
    // ExperimentWindow::verdictDay days after `day`. Returns the changes with their new ids.
    std::vector<ChangeEvent> saveListing(Day day, std::int64_t appID, std::string_view country,
                                         const ListingSnapshot& snapshot, Instant takenAt,
                                         const std::optional<StoreApp>& storeApp,
                                         const std::vector<ChangeEvent>& changes,
                                         bool opensExperiment,
                                         const std::optional<RatingReading>& rating);
    static std::vector<ChangeEvent>
    saveListing(Connection& c, Day day, std::int64_t appID, std::string_view country,
                const ListingSnapshot& snapshot, Instant takenAt,
                const std::optional<StoreApp>& storeApp, const std::vector<ChangeEvent>& changes,
                bool opensExperiment, const std::optional<RatingReading>& rating);
    // Stores a new row whatever the given id; returns the value with the row's id.
    ChangeEvent save(const ChangeEvent& change);
    static ChangeEvent save(Connection& c, const ChangeEvent& change);
    Experiment save(const Experiment& experiment);
    static Experiment save(Connection& c, const Experiment& experiment);
    // Of every country when none is given; by day, then by id.
    std::vector<ChangeEvent> changes(std::int64_t appID,
                                     const std::optional<std::string>& country) const;
    static std::vector<ChangeEvent> changes(Connection& c, std::int64_t appID,
                                            const std::optional<std::string>& country);
    // Of every country, of the days `from` through `to` alone; by day, then by id.
    static std::vector<ChangeEvent> changes(Connection& c, std::int64_t appID, Day from, Day to);
    // Of every app when none is given; by opening day, then by id.
    std::vector<Experiment> experiments(std::optional<std::int64_t> appID) const;
    static std::vector<Experiment> experiments(Connection& c, std::optional<std::int64_t> appID);
    // -- Rival change events, listing readings and icon prints (RivalChanges.cpp)
    // The listing changes of the store's competitors, each with its app: newest day first, then
    // by id. Rows of an unknown field or a bad day are left out.
    std::vector<RivalChangeEvent> rivalChangeEvents(Store store) const;
    static std::vector<RivalChangeEvent> rivalChangeEvents(Connection& c, Store store);
    // The same, of the days `from` through `to` alone.
    static std::vector<RivalChangeEvent> rivalChangeEvents(Connection& c, Store store, Day from,
                                                           Day to);
    // For each app with any snapshot: its first snapshot day, and the countries (ascending) read
    // on or after `recentFrom`.
    std::map<std::int64_t, ListingReading> listingReadings(const std::vector<std::int64_t>& appIDs,
                                                           Day recentFrom) const;
    static std::map<std::int64_t, ListingReading>
    listingReadings(Connection& c, const std::vector<std::int64_t>& appIDs, Day recentFrom);
    // `identity` is the size-free identity of the icon address (ListingHash::identity). A stored
    // text that is no print reads as none.
    std::optional<IconPrint> iconPrint(Store store, std::string_view identity) const;
    static std::optional<IconPrint> iconPrint(Connection& c, Store store,
                                              std::string_view identity);
    void saveIconPrint(const IconPrint& print, Store store, std::string_view identity, Instant at);
    static void saveIconPrint(Connection& c, const IconPrint& print, Store store,
                              std::string_view identity, Instant at);
    // -- Reviews (Reviews.cpp)
    // A stored status that does not decode reads as none.
    std::optional<ReviewsCheck> reviewsStatus(std::int64_t appID) const;
    static std::optional<ReviewsCheck> reviewsStatus(Connection& c, std::int64_t appID);
    // Replaces the app's last check.
    void setReviewsStatus(const ReviewsStatus& status, std::int64_t appID, Instant at);
    static void setReviewsStatus(Connection& c, const ReviewsStatus& status, std::int64_t appID,
                                 Instant at);
    // Each review replaces its stored row whole, reply included. No write at all for an empty
    // list.
    void saveReviews(const std::vector<StoreReview>& reviews, std::int64_t appID, Instant readAt);
    static void saveReviews(Connection& c, const std::vector<StoreReview>& reviews,
                            std::int64_t appID, Instant readAt);
    std::set<std::string> reviewIDs(std::int64_t appID) const;
    static std::set<std::string> reviewIDs(Connection& c, std::int64_t appID);
    // No reply removes the stored one. A review that is not stored is left alone.
    void setReply(const std::optional<ReviewReply>& reply, std::string_view reviewID,
                  std::int64_t appID);
    static void setReply(Connection& c, const std::optional<ReviewReply>& reply,
                         std::string_view reviewID, std::int64_t appID);
    // Newest first, then by descending review id.
    std::vector<StoreReview> reviews(std::int64_t appID) const;
    static std::vector<StoreReview> reviews(Connection& c, std::int64_t appID);
    // -- Daily ratings (Ratings.cpp)
    // Replaces the reading of that app, country and day.
    void keepRating(std::int64_t appID, std::string_view country, const RatingReading& reading);
    static void keepRating(Connection& c, std::int64_t appID, std::string_view country,
                           const RatingReading& reading);
    // By country, each list oldest first; both days included. Rows of a bad day are left out.
    std::map<std::string, std::vector<RatingReading>> ratingReadings(std::int64_t appID, Day from,
                                                                     Day to) const;
    static std::map<std::string, std::vector<RatingReading>>
    ratingReadings(Connection& c, std::int64_t appID, Day from, Day to);
    // The day of the app's first reading in the country up to `to`, as ratingReadings keeps them.
    std::optional<Day> firstRatingDay(std::int64_t appID, std::string_view country, Day to) const;
    // By app id, then by country, each list oldest first; `since` included.
    std::map<std::int64_t, std::map<std::string, std::vector<RatingReading>>>
    ratingReadings(Day since) const;
    static std::map<std::int64_t, std::map<std::string, std::vector<RatingReading>>>
    ratingReadings(Connection& c, Day since);
    // -- Keyword opportunities and suggestion lists (Opportunities.cpp)
    // An opportunity is one find of the weekly keyword scan, kept per app, market, week and term
    // key: a second save of the same keyword in the same week replaces the row whole.
    void saveOpportunity(const BetterKeywords::Found& found, std::int64_t appID,
                         const Market& market, Day week, Instant at);
    static void saveOpportunity(Connection& c, const BetterKeywords::Found& found,
                                std::int64_t appID, const Market& market, Day week, Instant at);
    // Completes the week's row of the same term key; without such a row nothing changes.
    void setOpportunityPopularity(std::int64_t popularity, bool estimated, std::string_view term,
                                  std::int64_t appID, const Market& market, Day week);
    static void setOpportunityPopularity(Connection& c, std::int64_t popularity, bool estimated,
                                         std::string_view term, std::int64_t appID,
                                         const Market& market, Day week);
    // The week's finds in one market, in the order they were searched.
    std::vector<BetterKeywords::Found> opportunities(std::int64_t appID, const Market& market,
                                                     Day week) const;
    static std::vector<BetterKeywords::Found> opportunities(Connection& c, std::int64_t appID,
                                                            const Market& market, Day week);
    // The newest find of each market and term key found on or after `since`, newest first.
    std::vector<BetterKeywords::MarketFind> recentOpportunities(std::int64_t appID,
                                                                Day since) const;
    static std::vector<BetterKeywords::MarketFind>
    recentOpportunities(Connection& c, std::int64_t appID, Day since);
    // Drops every week before `before`, whatever the days of its finds.
    void pruneOpportunities(Day before);
    static void pruneOpportunities(Connection& c, Day before);
    // Reads one keyword_opportunity row; a found_on that is no day is corrupt.
    static BetterKeywords::Found opportunity(const Statement& row);

    // Store autocomplete lists by day, market key (Demand::cacheKey) and prefix; a second list of
    // the same day, market and prefix replaces the first.
    void saveSuggestions(Day day, std::string_view market, std::string_view prefix,
                         std::span<const std::string> terms, Instant at);
    static void saveSuggestions(Connection& c, Day day, std::string_view market,
                                std::string_view prefix, std::span<const std::string> terms,
                                Instant at);
    // The lists of a market key from `since` on, by prefix; a prefix stored on several days keeps
    // its latest list, and a list that cannot be read counts as empty.
    std::map<std::string, std::vector<std::string>> suggestionLists(std::string_view market,
                                                                    Day since) const;
    static std::map<std::string, std::vector<std::string>>
    suggestionLists(Connection& c, std::string_view market, Day since);
    // The lists of one day and market key, by prefix; a list that cannot be read counts as empty.
    std::map<std::string, std::vector<std::string>> suggestions(Day day,
                                                                std::string_view market) const;
    static std::map<std::string, std::vector<std::string>> suggestions(Connection& c, Day day,
                                                                       std::string_view market);

    // The words the app's followed competitors were seen ranking for in the country, with how many
    // of them did. Groups by SQLite's lower(), which folds ASCII letters only: "Été" and "été"
    // stay apart. Most competitors first, then by term.
    std::vector<CompetitorTerm> competitorSearches(std::int64_t appID, std::string_view country,
                                                   Day since) const;
    static std::vector<CompetitorTerm> competitorSearches(Connection& c, std::int64_t appID,
                                                          std::string_view country, Day since);
    // -- Canaries (Canaries.cpp)
    // A record with no verdict keeps the verdict already stored for its day, market and kind.
    void recordCanary(const CanaryRecord& record);
    static void recordCanary(Connection& c, const CanaryRecord& record);
    // By market, then kind.
    std::vector<CanaryRecord> canaries(Day day) const;
    static std::vector<CanaryRecord> canaries(Connection& c, Day day);
    // -- Popularity (Popularity.cpp)
    // Weekly figures are filed by lower-cased term and country (not by term key); the latest week
    // wins whatever its source.
    std::optional<std::int64_t> popularity(std::string_view term, std::string_view country) const;
    static std::optional<std::int64_t> popularity(Connection& c, std::string_view term,
                                                  std::string_view country);
    std::optional<PopularityReading> popularityReading(std::string_view term,
                                                       std::string_view country) const;
    static std::optional<PopularityReading> popularityReading(Connection& c, std::string_view term,
                                                              std::string_view country);
    // Store-ads figures replace any figure of the same week, country and term, imported ones too.
    void savePopularity(std::span<const PopularityRow> rows, Instant fetchedAt);
    static void savePopularity(Connection& c, std::span<const PopularityRow> rows,
                               Instant fetchedAt);
    // Imported figures never replace a stored one.
    void saveImportedPopularity(std::span<const ImportedPopularity> figures,
                                PopularitySource source);
    static void saveImportedPopularity(Connection& c, std::span<const ImportedPopularity> figures,
                                       PopularitySource source);
    // Whether a figure of any source is stored for the week, country and term (both lower-cased).
    static bool hasPopularity(Connection& c, std::string_view week, std::string_view country,
                              std::string_view term);
    // Estimates are filed by store, lower-cased country, term key and day; the latest day wins.
    std::optional<PopularityEstimate> popularityEstimate(std::string_view term, Store store,
                                                         std::string_view country) const;
    static std::optional<PopularityEstimate>
    popularityEstimate(Connection& c, std::string_view term, Store store, std::string_view country);
    void savePopularityEstimate(const PopularityEstimate& estimate, std::string_view term,
                                Store store, std::string_view country, Instant at);
    static void savePopularityEstimate(Connection& c, const PopularityEstimate& estimate,
                                       std::string_view term, Store store, std::string_view country,
                                       Instant at);
    // -- Chart ranks (ChartRanks.cpp)
    // One rank per day, app, country and chart: a rank saved again replaces the stored one. All
    // or none of the list; an empty list opens no write at all.
    void saveChartRanks(std::span<const ChartRank> ranks);
    static void saveChartRanks(Connection& c, std::span<const ChartRank> ranks);
    // The app's ranks from `from` to `to`, both included, by day, country, then chart text
    // ("free", "grossing", "paid"). A row whose day, chart or reading time cannot be read back
    // fails the whole list with StorageError::corrupt("chart_rank").
    std::vector<ChartRank> chartRanks(std::int64_t appID, Day from, Day to) const;
    static std::vector<ChartRank> chartRanks(Connection& c, std::int64_t appID, Day from, Day to);
    // The chart-read keys of every rank stored for the day: which charts were already read.
    std::set<std::string> chartsRead(Day day) const;
    static std::set<std::string> chartsRead(Connection& c, Day day);
    // A chart-read key: "<app id>|<country>|<chart's stored name>".
    static std::string chartReadKey(std::int64_t appID, std::string_view country, ChartKind chart);
    // -- Top ten, competitor links and data mark (TopTen.cpp)
    // For each phrase, the apps whose final measured rank was 10 or better on a day of the span
    // (both ends included). Phrases without any are left out.
    std::map<std::int64_t, std::set<std::int64_t>>
    topTenResults(Day from, Day to, const std::set<std::int64_t>& phraseIDs) const;
    static std::map<std::int64_t, std::set<std::int64_t>>
    topTenResults(Connection& c, Day from, Day to, const std::set<std::int64_t>& phraseIDs);
    // For each phrase, the store ids seen in the first ten of its stored result pages of the span.
    std::map<std::int64_t, std::set<std::string>>
    topTenApps(Day from, Day to, const std::set<std::int64_t>& phraseIDs) const;
    static std::map<std::int64_t, std::set<std::string>>
    topTenApps(Connection& c, Day from, Day to, const std::set<std::int64_t>& phraseIDs);
    // The same among the given store ids alone: a few apps looked for on each phrase, found by
    // seeking them rather than reading every result of the span.
    std::map<std::int64_t, std::set<std::string>>
    topTenApps(Day from, Day to, const std::set<std::int64_t>& phraseIDs,
               const std::set<std::string>& storeIDs) const;
    static std::map<std::int64_t, std::set<std::string>>
    topTenApps(Connection& c, Day from, Day to, const std::set<std::int64_t>& phraseIDs,
               const std::set<std::string>& storeIDs);
    // Links a followed competitor to one of the user's apps; an existing link keeps its first
    // day, and an app is never its own competitor.
    void recordCompetitor(std::int64_t competitorID, std::int64_t appID, Day since);
    static void recordCompetitor(Connection& c, std::int64_t competitorID, std::int64_t appID,
                                 Day since);
    std::map<std::int64_t, std::set<std::int64_t>> competitorLinks() const;
    static std::map<std::int64_t, std::set<std::int64_t>> competitorLinks(Connection& c);
    // A text that changes whenever the data the next steps are computed from changes (readings,
    // result pages, listings, proposals, trackings, apps, changes, experiments, popularity, local
    // words, opportunities and the opportunity week), read in one statement, so from one state.
    std::string dataMark() const;
    static std::string dataMark(Connection& c);
    // The same values parted: the observations' own and the text of the others.
    static SplitDataMark splitDataMark(Connection& c);
    // The observations stored after the row id, in row order: at most `limit` of them.
    static std::vector<AddedObservation> observationsAfter(Connection& c, std::int64_t rowID,
                                                           std::int64_t limit);
    // -- Alert e-mail outcomes (AlertEmails.cpp)
    // Those of the keys that have an outcome noted, whatever it is. No read for an empty list.
    std::set<std::string> emailed(const std::vector<std::string>& keys) const;
    static std::set<std::string> emailed(Connection& c, const std::vector<std::string>& keys);
    // None also for a stored text that is no outcome.
    std::optional<EmailOutcome> emailOutcome(std::string_view key) const;
    static std::optional<EmailOutcome> emailOutcome(Connection& c, std::string_view key);
    // Notes every key or none; a key noted before takes the new kind, day, outcome and time. No
    // write at all for an empty list.
    void noteEmailed(const std::vector<std::string>& keys, std::string_view kind, Day day,
                     EmailOutcome outcome, Instant at);
    static void noteEmailed(Connection& c, const std::vector<std::string>& keys,
                            std::string_view kind, Day day, EmailOutcome outcome, Instant at);
    // Forgets the keys of days before `before`.
    void pruneEmailed(Day before);
    static void pruneEmailed(Connection& c, Day before);
    // -- App briefs (AppBriefs.cpp)
    // Stores AppBrief::fitted(text), replacing the app's brief; a text that fits to nothing
    // deletes it.
    void saveBrief(std::int64_t appID, std::string_view text, Instant at);
    static void saveBrief(Connection& c, std::int64_t appID, std::string_view text, Instant at);
    std::optional<AppBrief> brief(std::int64_t appID) const;
    static std::optional<AppBrief> brief(Connection& c, std::int64_t appID);
    std::map<std::int64_t, AppBrief> briefs() const;
    static std::map<std::int64_t, AppBrief> briefs(Connection& c);
    // -- Proposals (Proposals.cpp)
    // Inserts the row as a new proposal (an id it carries is ignored) and gives the new row's id.
    std::int64_t addProposal(const StoredProposal& proposal);
    // The app's 20 newest rows in that listing language, newest first; rows of one instant in the
    // order they were written. A row whose plain columns do not read back (a store it does not
    // know, an instant that is none) is passed over: one damaged row never hides the others.
    std::vector<StoredProposal> latestProposals(std::int64_t appID, std::string_view locale) const;
    // Every row of the app, all languages, in the same order and with the same passing over.
    std::vector<StoredProposal> proposals(std::int64_t appID) const;
    // Records the latest preparation in a store console; an unknown id changes nothing.
    void markProposalPrepared(std::int64_t proposalID, Instant at, std::string_view detail);
    // -- Name watch (NameWatch.cpp)
    // Replaces what is stored for one search (day, market, app, term) with the results, which
    // are stored under the call's day, market, app and term whatever their own fields say. Of
    // two results with the same rank the later stays.
    void keepNameSearch(const std::vector<NameResult>& results, Day day, std::string_view market,
                        std::int64_t appID, std::string_view term);
    static void keepNameSearch(Connection& c, const std::vector<NameResult>& results, Day day,
                               std::string_view market, std::int64_t appID, std::string_view term);
    // Both days included; by day, market, attempt, term and rank.
    std::vector<NameResult> nameResults(std::int64_t appID, Day from, Day to) const;
    static std::vector<NameResult> nameResults(Connection& c, std::int64_t appID, Day from, Day to);
    // -- Niche runs (NicheRuns.cpp)
    // A run's counters of phrases, searched and scored phrases are recounted from its phrases in
    // the write that changes them, never added to.
    NicheFinder::Run startNicheRun(const NicheFinder::Niche& niche, Day day, Instant at);
    static NicheFinder::Run startNicheRun(Connection& c, const NicheFinder::Niche& niche, Day day,
                                          Instant at);
    // Opens an ended run again; its phrases and counters stay.
    void reopenNicheRun(std::int64_t runID);
    static void reopenNicheRun(Connection& c, std::int64_t runID);
    // Stores the candidates at ordinals 0, 1, ...; an ordinal already stored keeps its phrase and
    // all learnt about it.
    void saveNicheCandidates(const std::vector<NicheFinder::Candidate>& candidates,
                             std::int64_t runID, int apps);
    static void saveNicheCandidates(Connection& c,
                                    const std::vector<NicheFinder::Candidate>& candidates,
                                    std::int64_t runID, int apps);
    // Marks the phrase searched at `at`; the top apps are kept only with facts.
    void saveNicheSearch(std::int64_t runID, int ordinal,
                         const std::optional<std::string>& corrected,
                         const std::vector<NicheFinder::TopApp>& top,
                         const std::optional<NicheFinder::Facts>& facts, Instant at);
    static void saveNicheSearch(Connection& c, std::int64_t runID, int ordinal,
                                const std::optional<std::string>& corrected,
                                const std::vector<NicheFinder::TopApp>& top,
                                const std::optional<NicheFinder::Facts>& facts, Instant at);
    void saveNichePopularity(std::int64_t runID, int ordinal, std::optional<int> popularity,
                             std::optional<bool> estimated, std::optional<int> score);
    static void saveNichePopularity(Connection& c, std::int64_t runID, int ordinal,
                                    std::optional<int> popularity, std::optional<bool> estimated,
                                    std::optional<int> score);
    void endNicheRun(std::int64_t runID, NicheFinder::Run::End end, Instant at);
    static void endNicheRun(Connection& c, std::int64_t runID, NicheFinder::Run::End end,
                            Instant at);
    // Replaces the run's ideas as a whole; an empty list only deletes them.
    void saveNicheIdeas(const std::vector<NicheIdeas::Idea>& ideas, std::int64_t runID, Instant at);
    static void saveNicheIdeas(Connection& c, const std::vector<NicheIdeas::Idea>& ideas,
                               std::int64_t runID, Instant at);
    std::optional<NicheFinder::Run> nicheRun(std::int64_t id) const;
    static std::optional<NicheFinder::Run> nicheRun(Connection& c, std::int64_t id);
    // The newest runs of every niche: latest day, then latest start, then highest id first.
    std::vector<NicheFinder::Run> nicheRuns(int limit) const;
    static std::vector<NicheFinder::Run> nicheRuns(Connection& c, int limit);
    std::optional<NicheFinder::Run> lastNicheRun(const NicheFinder::Niche& niche) const;
    static std::optional<NicheFinder::Run> lastNicheRun(Connection& c,
                                                        const NicheFinder::Niche& niche);
    // Best first: scored before unscored by score, then by popularity, then easiest first, then
    // in candidate order.
    std::vector<NicheFinder::Phrase> nichePhrases(std::int64_t runID) const;
    static std::vector<NicheFinder::Phrase> nichePhrases(Connection& c, std::int64_t runID);
    // In candidate order.
    std::vector<NicheFinder::Phrase> nichePhrasesInOrder(std::int64_t runID) const;
    static std::vector<NicheFinder::Phrase> nichePhrasesInOrder(Connection& c, std::int64_t runID);
    // None when the run has no idea kept. An idea whose stored phrase list does not read has no
    // phrases.
    std::optional<NicheIdeas::Kept> nicheIdeas(std::int64_t runID) const;
    static std::optional<NicheIdeas::Kept> nicheIdeas(Connection& c, std::int64_t runID);
    // Decode a row holding every column of `niche_run` and of `niche_phrase`. A run with an
    // unknown store or a bad day is StorageError::corrupt("niche_run <id>"); a phrase row never
    // fails on its content.
    static NicheFinder::Run nicheRun(const Statement& row);
    static NicheFinder::Phrase nichePhrase(const Statement& row);
    // -- Competitor keyword runs and scan rows (TheirKeywords.cpp)
    // A run of the search for a competitor's words, per app, competitor store id, country and day.
    // Countries are stored and matched lower-cased. Starting a run that exists changes nothing.
    void startTheirKeywordsRun(std::int64_t appID, std::string_view competitor,
                               std::string_view country, Day day, Instant at);
    static void startTheirKeywordsRun(Connection& c, std::int64_t appID,
                                      std::string_view competitor, std::string_view country,
                                      Day day, Instant at);
    // A term saved again the same day replaces the first, and moves to its new place in time.
    void saveTheirKeyword(const TheirKeywords::Searched& searched, std::int64_t appID,
                          std::string_view competitor, std::string_view country, Day day,
                          Instant at);
    static void saveTheirKeyword(Connection& c, const TheirKeywords::Searched& searched,
                                 std::int64_t appID, std::string_view competitor,
                                 std::string_view country, Day day, Instant at);
    void finishTheirKeywordsRun(std::int64_t appID, std::string_view competitor,
                                std::string_view country, Day day, Instant at);
    // One more failed search of the day's run (started before); failed searches keep no phrase
    // but spend the day's budget all the same.
    void countTheirKeywordsFailure(std::int64_t appID, std::string_view competitor,
                                   std::string_view country, Day day);
    static void countTheirKeywordsFailure(Connection& c, std::int64_t appID,
                                          std::string_view competitor, std::string_view country,
                                          Day day);
    // The failed searches of the day's run; 0 without a run.
    std::int64_t theirKeywordsFailures(std::int64_t appID, std::string_view competitor,
                                       std::string_view country, Day day) const;
    static std::int64_t theirKeywordsFailures(Connection& c, std::int64_t appID,
                                              std::string_view competitor, std::string_view country,
                                              Day day);
    static void finishTheirKeywordsRun(Connection& c, std::int64_t appID,
                                       std::string_view competitor, std::string_view country,
                                       Day day, Instant at);
    // None without a run that day, false for a run started and not finished.
    std::optional<bool> theirKeywordsRunFinished(std::int64_t appID, std::string_view competitor,
                                                 std::string_view country, Day day) const;
    static std::optional<bool> theirKeywordsRunFinished(Connection& c, std::int64_t appID,
                                                        std::string_view competitor,
                                                        std::string_view country, Day day);
    // The latest day with a run, finished or not.
    std::optional<Day> lastTheirKeywordsDay(std::int64_t appID, std::string_view competitor,
                                            std::string_view country) const;
    static std::optional<Day> lastTheirKeywordsDay(Connection& c, std::int64_t appID,
                                                   std::string_view competitor,
                                                   std::string_view country);
    // In the order searched.
    std::vector<TheirKeywords::Searched> theirKeywords(std::int64_t appID,
                                                       std::string_view competitor,
                                                       std::string_view country, Day day) const;
    static std::vector<TheirKeywords::Searched> theirKeywords(Connection& c, std::int64_t appID,
                                                              std::string_view competitor,
                                                              std::string_view country, Day day);
    // Texts of the tracked phrases of the market's store and country (any language) whose stored
    // results showed the app on or after `since`: best rank first, then by text.
    std::vector<std::string> searchesShowing(std::string_view storeID, const Market& market,
                                             Day since) const;
    static std::vector<std::string> searchesShowing(Connection& c, std::string_view storeID,
                                                    const Market& market, Day since);
    // One week of the keyword scan of an app, with each find's market, in the order searched.
    std::vector<BetterKeywords::MarketFind> scanRows(std::int64_t appID, Day week) const;
    static std::vector<BetterKeywords::MarketFind> scanRows(Connection& c, std::int64_t appID,
                                                            Day week);
    // -- Backups and data keeping (Backups.cpp)
    // Writes a compacted copy of the whole database into `file`, which must not exist yet
    // (VACUUM INTO). SQLite refuses that inside a transaction, so it runs on the writer outside
    // one: it still waits for, and holds off, the process's other writes.
    void copyInto(const std::filesystem::path& file);
    // Whether the file opens read-only and passes SQLite's quick check, or its full integrity
    // check when not `quick`. A file SQLite cannot open or read does not pass.
    static bool passesIntegrityCheck(const std::filesystem::path& file, bool quick);

    // -- Store history: statuses, read marks, search and listing traffic, archived listings
    //    (History.cpp, SearchTraffic.cpp, PlayListing.cpp, ArchivedListings.cpp)
    // Replaces the app's status of the source whole, time included.
    void setHistoryStatus(std::int64_t appID, HistorySource source, const HistoryStatus& status,
                          Instant at);
    static void setHistoryStatus(Connection& c, std::int64_t appID, HistorySource source,
                                 const HistoryStatus& status, Instant at);
    // The app's statuses by source; a row naming no source or holding a status that does not
    // read back is left out, so a damaged row behaves like a missing one.
    std::map<HistorySource, HistoryStatus> historyStatuses(std::int64_t appID) const;
    static std::map<HistorySource, HistoryStatus> historyStatuses(Connection& c,
                                                                  std::int64_t appID);
    // Every app's status of one source with the time it was decided, by app id; unreadable
    // statuses are left out.
    std::map<std::int64_t, HistoryCheck> historyChecked(HistorySource source) const;
    static std::map<std::int64_t, HistoryCheck> historyChecked(Connection& c, HistorySource source);
    // The day of the app's newest kept web-archive capture; none without one.
    std::optional<Day> latestArchivedDay(std::int64_t appID) const;
    static std::optional<Day> latestArchivedDay(Connection& c, std::int64_t appID);
    // Read marks of the history importers: a marked file is never read again. The key is the
    // source and the file id; the app id only ties the mark to its app's life.
    bool wasRead(std::string_view source, std::string_view file) const;
    static bool wasRead(Connection& c, std::string_view source, std::string_view file);
    // A second mark of the same file replaces the first, app id and time included.
    void markRead(std::string_view source, std::string_view file, std::int64_t appID, Instant at);
    static void markRead(Connection& c, std::string_view source, std::string_view file,
                         std::int64_t appID, Instant at);
    // Stores one analytics report instance. Each covered day (`covering`, else the days of the
    // counts) is replaced by this report's counts unless a later-processed instance already wrote
    // it; the other report's metrics are never touched, and counts outside the covered days are
    // not written.
    void saveSearchTraffic(std::int64_t appID, AppleReport report,
                           const std::vector<SearchTrafficCount>& counts,
                           const std::optional<std::set<Day>>& covering, Day processingDate);
    static void saveSearchTraffic(Connection& c, std::int64_t appID, AppleReport report,
                                  const std::vector<SearchTrafficCount>& counts,
                                  const std::optional<std::set<Day>>& covering, Day processingDate);
    // The app's search traffic by day, summed over territories, oldest first.
    std::vector<SearchTrafficTotal> searchTraffic(std::int64_t appID) const;
    static std::vector<SearchTrafficTotal> searchTraffic(Connection& c, std::int64_t appID);
    // The app's latest `days` days of search traffic, ending on its latest day with figures, and
    // the latest day before them when there is one: all a span ending on the latest day needs.
    static std::vector<SearchTrafficTotal> recentSearchTraffic(Connection& c, std::int64_t appID,
                                                               std::int64_t days);
    // Replaces the app's listing traffic of one month ("yyyy-MM") with the rows of that month's
    // report. Rows dated outside the month are dropped: the month's delete would not clear them,
    // so each new reading of the report would add them again.
    void savePlayListing(std::int64_t appID, std::string_view month,
                         const std::vector<PlayListingRow>& rows);
    static void savePlayListing(Connection& c, std::int64_t appID, std::string_view month,
                                const std::vector<PlayListingRow>& rows);
    // The app's listing traffic by day, oldest first.
    std::vector<PlayListingTotal> playListing(std::int64_t appID) const;
    static std::vector<PlayListingTotal> playListing(Connection& c, std::int64_t appID);
    // The same bounded as recentSearchTraffic.
    static std::vector<PlayListingTotal> recentPlayListing(Connection& c, std::int64_t appID,
                                                           std::int64_t days);
    // The app's named search terms over all days, most visitors first, then by term; the grouped
    // term is never among them.
    std::vector<PlaySearchTerm> playSearchTerms(std::int64_t appID) const;
    static std::vector<PlaySearchTerm> playSearchTerms(Connection& c, std::int64_t appID);
    // Keeps the listing read from one capture; the same capture again replaces it.
    void saveArchivedListing(std::int64_t appID, std::string_view capturedAt,
                             std::string_view address, const ListingSnapshot& snapshot);
    static void saveArchivedListing(Connection& c, std::int64_t appID, std::string_view capturedAt,
                                    std::string_view address, const ListingSnapshot& snapshot);
    // The changes of name, subtitle and short description between the app's kept captures, in
    // capture order. The first capture gives none; a stored listing that does not decode is
    // passed over.
    std::vector<ArchivedChange> listingTimeline(std::int64_t appID) const;
    static std::vector<ArchivedChange> listingTimeline(Connection& c, std::int64_t appID);
    // How many of the app's known web-archive captures are marked as read: the marks, capped at
    // the total the last index query found, with that total; the marks alone and no total while
    // the total setting is missing or no number.
    ArchiveProgress archiveProgress(std::int64_t appID) const;
    static ArchiveProgress archiveProgress(Connection& c, std::int64_t appID);
    // The number of the app's kept captures and the days of the oldest and newest.
    ArchivedCaptures archivedCaptures(std::int64_t appID) const;
    static ArchivedCaptures archivedCaptures(Connection& c, std::int64_t appID);

private:
    explicit TalliskDatabase(std::unique_ptr<ConnectionPool> pool);

    // How an access holds its connection: a reader inside one read transaction, the writer inside
    // one write transaction, or the writer outside any transaction.
    enum class Access { read, write, writeWithoutTransaction };
    // Runs `body(context, connection)` under the access's connection lease and transaction. The
    // body comes type-erased so that the lease and the transaction stay out of this header.
    void run(Access access, void* context, void (*body)(void*, Connection&)) const;
    // Hands `fn` to run(); a result is built inside the transaction and given out after it ends.
    template <typename Fn>
    auto perform(Access access, Fn& fn) const -> std::invoke_result_t<Fn&, Connection&>;

    std::unique_ptr<ConnectionPool> m_pool;
};

template <typename Fn>
auto TalliskDatabase::perform(Access access, Fn& fn) const -> std::invoke_result_t<Fn&, Connection&>
{
    using Result = std::invoke_result_t<Fn&, Connection&>;
    if constexpr (std::is_void_v<Result>) {
        struct Pending {
            Fn& fn;
        } pending{fn};
        run(access, &pending,
            [](void* context, Connection& c) { static_cast<Pending*>(context)->fn(c); });
    } else {
        // A reference result is held by its address.
        using Held =
            std::conditional_t<std::is_reference_v<Result>, std::add_pointer_t<Result>, Result>;
        struct Pending {
            Fn& fn;
            std::optional<Held> result;
        } pending{fn, std::nullopt};
        run(access, &pending, [](void* context, Connection& c) {
            auto& self = *static_cast<Pending*>(context);
            if constexpr (std::is_reference_v<Result>)
                self.result = std::addressof(self.fn(c));
            else
                self.result.emplace(self.fn(c));
        });
        if constexpr (std::is_reference_v<Result>)
            return static_cast<Result>(**pending.result);
        else
            return std::move(*pending.result);
    }
}

template <typename Fn>
auto TalliskDatabase::read(Fn&& fn) const -> std::invoke_result_t<Fn&, Connection&>
{
    return perform(Access::read, fn);
}

template <typename Fn>
auto TalliskDatabase::write(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>
{
    return perform(Access::write, fn);
}

template <typename Fn>
auto TalliskDatabase::writeWithoutTransaction(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>
{
    return perform(Access::writeWithoutTransaction, fn);
}

} // namespace tallisk
