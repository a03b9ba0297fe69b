#pragma once

#include "Base/TalliskError.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Records/Store.h"
#include "Records/TrackedApp.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class SearchService;
class TalliskDatabase;
struct AppReference;

// What the server may ask of the live stores. Every operation may be called from any thread and
// blocks while the store answers.
struct MCPStoreAccess {
    // The store search service that keyword ideas are asked of; it must outlive the server.
    SearchService* search = nullptr;
    // Stores the referenced app (not as one of the user's), looked up in the two-letter country,
    // and gives its record with its id. Throws what the store or the database throws.
    std::function<TrackedApp(const AppReference&, std::optional<Store>, std::string_view country)>
        add;
    // Called before each request the tools make of a store, so that an assistant calling in a
    // loop cannot hammer the stores; may wait. None: no pacing.
    std::function<void()> pace;
};

// The Model Context Protocol server: answers one JSON-RPC 2.0 message at a time with nine tools
// over the database, the read models and the store access. It holds no state between messages
// but its write budget, shared by every copy of one server. `handle` may run on several threads
// at once; the database, the day source and the store access must allow that.
class MCPServer {
public:
    using JSON = nlohmann::json;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // A message the assistant reads as it stands: what is wrong with its call or why a tool
    // refused. Its sentence is its description in every interface language.
    class ToolError final : public TalliskError {
    public:
        explicit ToolError(std::string description) : TalliskError(std::move(description)) {}
        const std::string& description() const noexcept { return text(); }
        std::optional<std::string> sentence() const override { return text(); }
    };

    // How many keywords and competitors one server may still add. Shared by every copy of the
    // server; only ever lowered.
    class WriteBudget {
    public:
        explicit WriteBudget(std::int64_t size) : size(size), m_left(size) {}
        // Spends one addition, or throws the budget's ToolError when none is left.
        void take();
        // Returns a unit taken for an addition that was then not made.
        void giveBack();
        std::int64_t left() const;

        const std::int64_t size;

    private:
        std::int64_t m_left;
        mutable std::mutex m_lock;
    };

    // `db` must outlive the server; `today` and `now` are asked afresh for every tool call.
    MCPServer(TalliskDatabase& db, std::function<Day()> today, Calendar calendar,
              std::optional<MCPStoreAccess> store, std::int64_t writes,
              Clock now = &std::chrono::system_clock::now);

    // The answer to one message, one line of compact JSON; none for a notification, a client's
    // response, or an answer that cannot be written. Never throws.
    std::optional<std::string> handle(std::string_view message) const;

    // Compact JSON with sorted keys, "/" and non-ASCII characters written as they are; none when
    // the value cannot be written (a text that is not UTF-8).
    static std::optional<std::string> encode(const JSON& object);
    static std::optional<std::string> respond(const JSON& id, const JSON& result);
    static std::optional<std::string> invalid(const JSON& id);
    // The answer to a line that is no JSON.
    static std::string parseError();
    template <typename T> static JSON orNull(const std::optional<T>& value)
    {
        return value ? JSON(*value) : JSON(nullptr);
    }

    // The tool catalogue, the argument check and the argument readers.
    static JSON tools();
    static JSON storeArgument();
    static JSON appArguments();
    static bool isTool(std::string_view name);
    static void check(std::string_view name, const JSON& arguments);
    static std::optional<std::int64_t> integer(const JSON* value);
    static std::optional<std::string> words(const JSON& arguments, std::string_view key,
                                            std::size_t limit);
    static std::optional<std::string> country(const JSON* value, Store store);
    static std::optional<std::string> language(const JSON* value);

    // Runs one tool on arguments that passed `check`. Throws the tools' ToolErrors and whatever
    // the database or a store throws.
    JSON call(std::string_view name, const JSON& arguments) const;
    // The app a tool is about, from "app_id" and "store".
    TrackedApp pick(const JSON& arguments) const;
    // A tool result as indented JSON text with sorted keys; "{}" when it cannot be written.
    static std::string pretty(const JSON& value);
    // One reading of a keyword on one day.
    static JSON status(const std::optional<ObservationStatus>& status);

    // The tools of the write budget and the stores.
    JSON competitors(const TrackedApp& app, Day day) const;
    JSON ideas(const JSON& arguments) const;
    JSON track(const TrackedApp& app, const JSON& arguments, Day day) const;
    JSON follow(const JSON& arguments, Day day) const;
    Market market(Store store, std::string_view country,
                  const std::optional<std::string>& language) const;

    const WriteBudget& writes() const { return *m_writes; }

private:
    JSON apps() const;
    JSON statusTool(const JSON& arguments, Day day) const;
    JSON today(const TrackedApp& app, Day day) const;
    JSON grid(const TrackedApp& app, Day day) const;
    JSON keywordHistory(const JSON& arguments, Day day) const;
    std::optional<std::string> toolCall(const JSON& id, const JSON& params) const;

    TalliskDatabase* m_db;
    std::function<Day()> m_today;
    Calendar m_calendar;
    std::optional<MCPStoreAccess> m_store;
    std::shared_ptr<WriteBudget> m_writes;
    Clock m_now;
};

} // namespace tallisk
