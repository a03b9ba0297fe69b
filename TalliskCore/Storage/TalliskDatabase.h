#pragma once

#include "Storage/Connection.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace tallisk {

class ConnectionPool;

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
