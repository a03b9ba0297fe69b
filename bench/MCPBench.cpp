// The MCP tools an assistant calls most on a heavy user's two-year database, timed from the message
// line to the answer line: keyword_history over 3,650 days and the grid each stay under 50 ms, the
// day's page (today) under 100 ms.
#include "BenchWorld.h"

#include "MCP/MCPServer.h"
#include "Records/Calendar.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace tallisk::bench {
namespace {

// Members are destroyed in reverse order, so the server goes before the database it was built on.
struct Served {
    std::unique_ptr<TalliskDatabase> database;
    std::unique_ptr<MCPServer> server;
    TrackedApp app;   // the first of the user's App Store apps
    TrackingRow kept; // its first keyword
};

// Built on the first call and shared by the benchmarks after that; the first call also writes the
// two-year database if its file is not there yet.
Served& served()
{
    static std::unique_ptr<Served> world;
    if (!world) {
        world = std::make_unique<Served>();
        world->database = std::make_unique<TalliskDatabase>(
            benchDatabase(benchDataFolder(), twoYears()), TalliskDatabase::windowBusyTimeout);
        world->app = world->database->apps().front();
        // Stops at the first row of the chosen app; if none matched, `kept` would stay
        // default-constructed.
        for (const auto& row : world->database->trackings())
            if (row.app.id == world->app.id) {
                world->kept = row;
                break;
            }
        // The clock is pinned to the last day of the generated history, so answers do not depend
        // on the date of the run.
        world->server = std::make_unique<MCPServer>(
            *world->database, [] { return benchToday(); }, Calendar::utc(), std::nullopt, 0);
    }
    return *world;
}

std::string toolCall(std::string_view name, const nlohmann::json& arguments)
{
    return nlohmann::json{{"jsonrpc", "2.0"},
                          {"id", 1},
                          {"method", "tools/call"},
                          {"params", {{"name", name}, {"arguments", arguments}}}}
        .dump();
}

// Sends the message once before the timed loop, which also builds the shared world outside the
// timing, and throws on a failure so that an error answer is never timed as a result.
void answer(benchmark::State& state, const std::string& message)
{
    auto& world = served();
    const auto first = world.server->handle(message);
    // The match is on exact text, so it needs the answer written without a space after the colon.
    if (!first || first->find(R"("isError":false)") == std::string::npos)
        throw std::runtime_error("the tool failed: " + first.value_or("no answer"));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.server->handle(message));
}

// 3,650 days reach far past the two years stored, so the range takes in the keyword's whole
// history.
void keywordHistoryOfTenYears(benchmark::State& state)
{
    const auto& kept = served().kept;
    answer(state, toolCall("keyword_history", {{"app_id", *served().app.id},
                                               {"phrase", kept.phrase.text},
                                               {"country", kept.phrase.market.country},
                                               {"days", 3650}}));
}

void grid(benchmark::State& state)
{
    answer(state, toolCall("grid", {{"app_id", *served().app.id}}));
}

void today(benchmark::State& state)
{
    answer(state, toolCall("today", {{"app_id", *served().app.id}}));
}

// No iteration count is fixed, so the library may call each function several times while settling
// on one; the world is built just once.
BENCHMARK(keywordHistoryOfTenYears)->Unit(benchmark::kMillisecond);
BENCHMARK(today)->Unit(benchmark::kMillisecond);
BENCHMARK(grid)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
