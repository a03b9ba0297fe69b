#include "FuzzInput.h"

#include "FirstRun/AppReference.h"
#include "MCP/MCPServer.h"
#include "Records/Calendar.h"
#include "Records/Concept.h"
#include "Records/Market.h"
#include "Records/ObservationStatus.h"
#include "Records/Phrase.h"
#include "Records/RankObservation.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

using namespace tallisk;

namespace {

using JSON = nlohmann::json;

constexpr Day kToday{2026, 3, 10};
constexpr std::size_t kMostMessages = 8;

// A small measured world: the user's App Store and Play apps, a competitor, keywords in two
// countries with a week of readings.
void seed(TalliskDatabase& db)
{
    const auto own = db.upsert(
        TrackedApp{std::nullopt, Store::appStore, "1234567890", "Puddle", true, std::nullopt});
    const auto play = db.upsert(TrackedApp{std::nullopt, Store::googlePlay, "com.tally.counter",
                                           "Tally Counter", true, std::string("Tally")});
    const auto rival = db.upsert(
        TrackedApp{std::nullopt, Store::appStore, "987654321", "Snap Edit", false, std::nullopt});
    const auto weather = db.addConcept("weather diary");
    const auto tally = db.addConcept("tally counter");
    const auto us = db.addPhrase(*weather.id, Market::appStore("us", "en"), "weather diary");
    const auto fr = db.addPhrase(*weather.id, Market::appStore("fr", "fr"), "journal météo");
    const auto counter = db.addPhrase(*tally.id, Market::googlePlay("us", "en"), "tally counter");
    db.track(*own.id, *us.id, kToday.adding(-7));
    db.track(*own.id, *fr.id, kToday.adding(-7));
    db.track(*rival.id, *us.id, kToday.adding(-7));
    db.track(*play.id, *counter.id, kToday.adding(-7));
    for (int back = 7; back >= 0; --back) {
        const Day day = kToday.adding(-back);
        const auto at = day.startDate(Calendar::utc()) + std::chrono::hours(9);
        const auto observe = [&](const TrackedApp& app, const Phrase& phrase,
                                 ObservationStatus status) {
            db.record(RankObservation{day, *app.id, *phrase.id, RankObservation::final,
                                      std::move(status), std::nullopt, std::nullopt, at, "native",
                                      std::nullopt, std::nullopt});
        };
        observe(own, us, ObservationStatus::measured(3 + back % 4));
        observe(own, fr,
                back % 3 == 0 ? ObservationStatus::notRanked(200)
                              : ObservationStatus::measured(12 + back));
        observe(rival, us, ObservationStatus::measured(1 + back % 2));
        observe(play, counter, ObservationStatus::measured(5));
    }
}

// Every input starts from a copy of one seeded file, far cheaper than a new schema; both files go
// when the program ends.
struct SeededFile {
    std::filesystem::path seeded = std::filesystem::temp_directory_path() /
                                   ("tallisk-fuzz-mcp-" + std::to_string(::getpid()) + ".sqlite");
    std::filesystem::path working = std::filesystem::path(seeded).replace_extension(".work");

    SeededFile()
    {
        std::filesystem::remove(seeded);
        TalliskDatabase db(seeded, std::chrono::seconds(5));
        seed(db);
    }
    ~SeededFile()
    {
        std::error_code ignored;
        std::filesystem::remove(seeded, ignored);
        std::filesystem::remove(working, ignored);
    }
};

// Whether a message is a request the server must answer: an object naming a method, with an id.
bool isRequest(const JSON& message)
{
    return message.is_object() && message.contains("id") && message.contains("method") &&
           message["method"].is_string();
}

void checkAnswer(const std::string& line, const JSON& message)
{
    fuzz::check(line.find('\n') == std::string::npos, "an answer is one line");
    const auto answer = JSON::parse(line, nullptr, false);
    fuzz::check(answer.is_object(), "an answer is a JSON object");
    fuzz::check(answer.value("jsonrpc", "") == "2.0", "an answer is JSON-RPC 2.0");
    fuzz::check(answer.contains("result") != answer.contains("error"),
                "an answer holds exactly one of result and error");
    const JSON id = message.is_object() && message.contains("id") ? message["id"] : JSON(nullptr);
    fuzz::check(answer.contains("id") && answer["id"] == id, "an answer echoes the id");
    if (answer.contains("error")) {
        const auto& error = answer["error"];
        fuzz::check(error.is_object() && error.contains("code") && error["code"].is_number() &&
                        error.contains("message") && error["message"].is_string(),
                    "an error has a code and a message");
    }
}

} // namespace

// Up to eight lines of a client's stream, each a message, to a server over a freshly seeded
// database that may still add two keywords or competitors: every request gets its one answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const SeededFile file;
    std::filesystem::copy_file(file.seeded, file.working,
                               std::filesystem::copy_options::overwrite_existing);
    TalliskDatabase db(file.working, std::chrono::seconds(5));
    MCPStoreAccess stores;
    stores.add = [&db](const AppReference& reference, std::optional<Store> given,
                       std::string_view) {
        const auto store = reference.kind == AppReference::Kind::googlePlay
                               ? Store::googlePlay
                               : given.value_or(Store::appStore);
        return db.upsert(TrackedApp{std::nullopt, store, reference.id, "Rival", false, {}});
    };
    const MCPServer server(
        db, [] { return kToday; }, Calendar::utc(), stores, 2,
        [] { return kToday.startDate(Calendar::utc()) + std::chrono::hours(20); });

    auto rest = fuzz::bytes(data, size);
    for (std::size_t count = 0; count < kMostMessages && !rest.empty(); ++count) {
        const auto line = fuzz::takeLine(rest);

        const auto answer = server.handle(line);
        const auto message = JSON::parse(line, nullptr, false);
        if (isRequest(message)) fuzz::check(answer.has_value(), "every request is answered");
        if (answer) checkAnswer(*answer, message.is_discarded() ? JSON(nullptr) : message);
    }
    return 0;
}
