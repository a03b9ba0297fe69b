#pragma once

#include "Records/BetterKeywords.h"
#include "Records/CanaryRecord.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/PopularityEstimate.h"
#include "Records/PopularityReading.h"
#include "Records/PopularityRow.h"
#include "Records/Store.h"
#include "Records/TheirKeywords.h"
#include "Storage/Connection.h"
#include "Storage/StoredTime.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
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
    // -- Trackings (Trackings.cpp)
    // -- Store apps and icons wanted (StoreApps.cpp)
    // -- Unreleased apps and relinking (Unreleased.cpp)
    // -- Keyword notes and tags (KeywordNotes.cpp)
    // -- Runs (Runs.cpp)
    // -- Observations (Observations.cpp)
    // -- Search result pages (SearchPages.cpp)
    // -- Host-day circuits (HostDays.cpp)
    // -- Alerts and dismissals (Alerts.cpp)
    // -- Listing snapshots, changes and experiments (Listings.cpp)
    // -- Rival change events, listing readings and icon prints (RivalChanges.cpp)
    // -- Reviews (Reviews.cpp)
    // -- Daily ratings (Ratings.cpp)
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
    static std::vector<BetterKeywords::MarketFind> recentOpportunities(Connection& c,
                                                                       std::int64_t appID,
                                                                       Day since);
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

    // A word that followed competitors were seen to rank for, with how many of them did.
    struct CompetitorSearch {
        std::string term;
        std::int64_t apps = 0;
        bool operator==(const CompetitorSearch&) const = default;
    };
    // Groups by SQLite's lower(), which folds ASCII letters only: "Été" and "été" stay apart.
    // Most competitors first, then by term.
    std::vector<CompetitorSearch> competitorSearches(std::int64_t appID, std::string_view country,
                                                     Day since) const;
    static std::vector<CompetitorSearch> competitorSearches(Connection& c, std::int64_t appID,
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
    // Estimates are filed by store, lower-cased country, term key and day; the latest day wins.
    std::optional<PopularityEstimate> popularityEstimate(std::string_view term, Store store,
                                                         std::string_view country) const;
    static std::optional<PopularityEstimate> popularityEstimate(Connection& c,
                                                                std::string_view term, Store store,
                                                                std::string_view country);
    void savePopularityEstimate(const PopularityEstimate& estimate, std::string_view term,
                                Store store, std::string_view country, Instant at);
    static void savePopularityEstimate(Connection& c, const PopularityEstimate& estimate,
                                       std::string_view term, Store store,
                                       std::string_view country, Instant at);
    // -- Chart ranks (ChartRanks.cpp)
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
    // -- Alert e-mail outcomes (AlertEmails.cpp)
    // -- App briefs (AppBriefs.cpp)
    // -- Name watch (NameWatch.cpp)
    // -- Niche runs (NicheRuns.cpp)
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
