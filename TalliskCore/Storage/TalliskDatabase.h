#pragma once

#include "Records/Concept.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/RunRecord.h"
#include "Records/RunReport.h"
#include "Records/TrackedApp.h"
#include "Records/Tracking.h"
#include "Storage/Connection.h"
#include "Storage/StoredTime.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tallisk {

class ConnectionPool;
class Statement;

// The one database of the program, shared by reference by every job and model, safe from any thread.
// Reads run concurrently on read-only connections, each in one read transaction (one snapshot);
// writes run one at a time on the single writer connection inside BEGIN IMMEDIATE, committed when
// the body returns and rolled back when it throws. Another process on the same file (the window and
// the background agent) is waited for up to the busy timeout.
//
// Query methods live in Storage/Queries/, grouped by table family. Each public query is one read or
// one write; its static form taking a Connection& is the body, so callers can join several in one
// transaction. Never call read() or write() inside a body: pass the Connection down.
class TalliskDatabase final {
public:
    static constexpr std::chrono::seconds backgroundBusyTimeout{60};
    static constexpr std::chrono::seconds windowBusyTimeout{15};

    // Opens or creates the file, in WAL mode, and applies every migration it lacks.
    TalliskDatabase(const std::filesystem::path& path, std::chrono::milliseconds busyTimeout);
    // A fresh database in memory with the full schema, on one connection.
    static TalliskDatabase inMemory();

    TalliskDatabase(TalliskDatabase&&) noexcept;
    TalliskDatabase& operator=(TalliskDatabase&&) noexcept;
    ~TalliskDatabase();

    template <typename Fn>
    auto read(Fn&& fn) const -> std::invoke_result_t<Fn&, Connection&>;
    template <typename Fn>
    auto write(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>;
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
    // Tracking a pair already tracked keeps its first day.
    void track(std::int64_t appID, std::int64_t phraseID, Day since);
    static void track(Connection& c, std::int64_t appID, std::int64_t phraseID, Day since);
    // All or none; an empty list opens no write at all.
    void track(std::int64_t appID, const std::vector<std::int64_t>& phraseIDs, Day since);
    // Removes the tracking only: its observations, phrase and result pages stay.
    void untrack(std::int64_t appID, std::int64_t phraseID);
    // -- Store apps and icons wanted (StoreApps.cpp)
    // -- Unreleased apps and relinking (Unreleased.cpp)
    // -- Keyword notes and tags (KeywordNotes.cpp)
    // -- Runs (Runs.cpp)
    // Opens a run row with no end and no report; gives its id. The trigger text is kept unchecked.
    std::int64_t beginRun(Day day, std::string_view trigger, Instant startedAt);
    // Closes (or closes again) a run; an id with no row changes nothing.
    void finishRun(std::int64_t id, Instant endedAt, const RunReport& report);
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
    // One app on one phrase from `from` to `to`, both included, by day then sample (the final,
    // sample -1, first); only the given sample when there is one.
    std::vector<RankObservation> observations(std::int64_t appID, std::int64_t phraseID, Day from,
                                              Day to, std::optional<std::int64_t> sample) const;
    // The finals (sample -1) of every app and phrase, by day.
    std::vector<RankObservation> finalObservations(Day from, Day to) const;
    std::vector<RankObservation> finalObservations(std::int64_t appID, Day from, Day to) const;
    // Whether the app has a final on any day strictly before `before`.
    bool hasFinal(std::int64_t appID, Day before) const;
    // -- Search result pages (SearchPages.cpp)
    // -- Host-day circuits (HostDays.cpp)
    // -- Alerts and dismissals (Alerts.cpp)
    // -- Listing snapshots, changes and experiments (Listings.cpp)
    // -- Rival change events, listing readings and icon prints (RivalChanges.cpp)
    // -- Reviews (Reviews.cpp)
    // -- Daily ratings (Ratings.cpp)
    // -- Keyword opportunities and suggestion lists (Opportunities.cpp)
    // -- Canaries (Canaries.cpp)
    // -- Popularity (Popularity.cpp)
    // -- Chart ranks (ChartRanks.cpp)
    // -- Top ten, competitor links and data mark (TopTen.cpp)
    // -- Alert e-mail outcomes (AlertEmails.cpp)
    // -- App briefs (AppBriefs.cpp)
    // -- Name watch (NameWatch.cpp)
    // -- Niche runs (NicheRuns.cpp)
    // -- Competitor keyword runs and scan rows (TheirKeywords.cpp)
    // -- Backups and data keeping (Backups.cpp)

private:
    explicit TalliskDatabase(std::unique_ptr<ConnectionPool> pool);

    // Holds a connection for one access: a reader from the pool, or the writer together with the
    // process's write lock. In memory, both are the single connection under the write lock.
    class Lease {
    public:
        enum class Kind { reader, writer };
        Lease(ConnectionPool& pool, Kind kind);
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();
        Connection& connection() { return *m_connection; }

    private:
        ConnectionPool& m_pool;
        std::unique_lock<std::mutex> m_writeLock;
        std::unique_ptr<Connection> m_reader;
        Connection* m_connection = nullptr;
    };

    // Runs BEGIN on construction, ROLLBACK on destruction unless commit() ran; never throws from
    // the destructor.
    class Transaction {
    public:
        enum class Kind { read, write };
        Transaction(Connection& connection, Kind kind);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void commit();

    private:
        Connection& m_connection;
        bool m_open = true;
    };

    template <typename Fn>
    static auto inTransaction(Connection& c, Transaction::Kind kind, Fn& fn)
        -> std::invoke_result_t<Fn&, Connection&>;

    std::unique_ptr<ConnectionPool> m_pool;
};

template <typename Fn>
auto TalliskDatabase::inTransaction(Connection& c, Transaction::Kind kind, Fn& fn)
    -> std::invoke_result_t<Fn&, Connection&>
{
    Transaction transaction(c, kind);
    if constexpr (std::is_void_v<std::invoke_result_t<Fn&, Connection&>>) {
        fn(c);
        transaction.commit();
    } else {
        auto result = fn(c);
        transaction.commit();
        return result;
    }
}

template <typename Fn>
auto TalliskDatabase::read(Fn&& fn) const -> std::invoke_result_t<Fn&, Connection&>
{
    Lease lease(*m_pool, Lease::Kind::reader);
    return inTransaction(lease.connection(), Transaction::Kind::read, fn);
}

template <typename Fn>
auto TalliskDatabase::write(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>
{
    Lease lease(*m_pool, Lease::Kind::writer);
    return inTransaction(lease.connection(), Transaction::Kind::write, fn);
}

template <typename Fn>
auto TalliskDatabase::writeWithoutTransaction(Fn&& fn) -> std::invoke_result_t<Fn&, Connection&>
{
    Lease lease(*m_pool, Lease::Kind::writer);
    return fn(lease.connection());
}

} // namespace tallisk
