#pragma once

// The measured world both MCP programs serve, and what every answer line must be.

#include "FuzzInput.h"

#include "Records/Calendar.h"
#include "Records/Concept.h"
#include "Records/JSONCoding.h"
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
#include <string>

namespace tallisk::fuzz {

using JSON = nlohmann::json;

inline constexpr Day kToday{2026, 3, 10};
inline constexpr std::size_t kMostMessages = 8;

// A small measured world: the user's App Store and Play apps, a competitor, keywords in two
// countries with a week of readings.
inline void seed(TalliskDatabase& db)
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

// A line as the server must read it: as no JSON when it holds a NUL, and refused whole when it
// nests too deep to copy safely.
struct Message {
    bool isRequest = false;
    JSON id; // what the answer echoes
};

inline Message reading(std::string_view line)
{
    const auto read = parseBoundedJSON(line);
    if (read.value.is_discarded()) return {};
    const auto& value = read.value;
    const auto found = value.find("id");
    const bool hasId = value.is_object() && found != value.end();
    Message message;
    if (read.pruned) {
        if (hasId && found->is_primitive()) message.id = *found;
        // Still a request to answer, with the invalid-request error.
        message.isRequest = hasId && value.contains("method");
        return message;
    }
    if (hasId) message.id = *found;
    message.isRequest = hasId && value.contains("method") && value["method"].is_string();
    return message;
}

inline void checkAnswer(const std::string& line, const Message& message)
{
    check(line.find('\n') == std::string::npos, "an answer is one line");
    const auto answer = JSON::parse(line, nullptr, false);
    check(answer.is_object(), "an answer is a JSON object");
    check(answer.value("jsonrpc", "") == "2.0", "an answer is JSON-RPC 2.0");
    check(answer.contains("result") != answer.contains("error"),
          "an answer holds exactly one of result and error");
    check(answer.contains("id") && answer["id"] == message.id, "an answer echoes the id");
    if (answer.contains("error")) {
        const auto& error = answer["error"];
        check(error.is_object() && error.contains("code") && error["code"].is_number() &&
                  error.contains("message") && error["message"].is_string(),
              "an error has a code and a message");
    }
}

} // namespace tallisk::fuzz
