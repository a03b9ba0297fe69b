// The tools that show an app's readings in the cut of the window's pages: today, the keyword grid
// and one keyword's history. Each writes a read model as it stands; nothing here computes a rank.

#include "Competitors/AppCompetitors.h"
#include "MCP/KeywordForm.h"
#include "MCP/MCPServer.h"
#include "ReadModels/Grid.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Today.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/TextHelpers.h"

#include <algorithm>
#include <vector>

namespace tallisk {

namespace {

// The longest history one call gives: ten years of days.
constexpr std::int64_t kMostDays = 3650;
// Used when "days" is missing and also when `integer` reads no number from it, so a bad value
// falls back instead of failing.
constexpr std::int64_t kDefaultDays = 30;
constexpr std::size_t kPhraseLimit = 100;

// Adds the day to what `status` gives, so a grid cell and a point of a keyword's series share one
// shape. A day without a reading still gives two keys: "status" set to "none", and "day".
nlohmann::json reading(const std::optional<ObservationStatus>& status, Day day)
{
    auto object = MCPServer::status(status);
    object["day"] = day.string();
    return object;
}

} // namespace

// The "status" key is there for each kind, and the other keys depend on it, so a reader has to
// look at it first. No reading at all gives "none" rather than null.
MCPServer::JSON MCPServer::status(const std::optional<ObservationStatus>& status)
{
    if (!status) return JSON{{"status", "none"}};
    // The kinds are tried one after another; a kind the status does not hold gives a null pointer
    // and falls through to the next test. Bounds that are absent are written as null, not left
    // out.
    if (const auto* measured = status->as<ObservationStatus::Measured>())
        return JSON{{"max", orNull(measured->max)},
                    {"min", orNull(measured->min)},
                    {"rank", measured->rank},
                    {"status", "measured"}};
    // There is no "rank" key in this case; the cap is the one number given.
    if (const auto* notRanked = status->as<ObservationStatus::NotRanked>())
        return JSON{{"cap", notRanked->cap}, {"status", "not_ranked"}};
    if (const auto* corrected = status->as<ObservationStatus::Corrected>())
        return JSON{{"corrected_to", corrected->to},
                    {"rank", orNull(corrected->rank)},
                    {"status", "corrected"}};
    if (const auto* suspect = status->as<ObservationStatus::Suspect>())
        return JSON{
            {"rank", orNull(suspect->rank)}, {"reason", suspect->reason}, {"status", "suspect"}};
    // The reason goes out twice: "reason" is the raw value, fit for comparing, and "why" is the
    // wording meant for reading.
    if (const auto* failed = status->as<ObservationStatus::Failed>())
        return JSON{{"reason", rawValue(failed->reason)},
                    {"status", "failed"},
                    {"why", Strings::reason(failed->reason)}};
    // The one kind left. `std::get` throws when the status holds something else, so a kind added
    // to ObservationStatus needs its own branch above this line.
    const auto& skipped = std::get<ObservationStatus::Skipped>(status->value);
    return JSON{{"reason", rawValue(skipped.reason)},
                {"status", "skipped"},
                {"why", Strings::reason(skipped.reason)}};
}

MCPServer::JSON MCPServer::today(const TrackedApp& app, Day day) const
{
    const auto model = ReadModels::today(*m_db, app, day, m_calendar, m_now(),
                                         AppCompetitors::of(app, *m_db, day));
    // Started as an array because a default JSON value is null: a day without corrections then
    // gives [] instead. The three lists below do the same.
    JSON corrections = JSON::array();
    for (const auto& correction : model.corrections)
        corrections.push_back(JSON{{"corrected", correction.corrected},
                                   {"countries", correction.countries},
                                   {"typed", correction.typed}});
    JSON experiments = JSON::array();
    for (const auto& experiment : model.experiments)
        experiments.push_back(JSON{{"country", experiment.country},
                                   {"down", experiment.down()},
                                   {"field", rawValue(experiment.field)},
                                   {"opened", experiment.openedOn.string()},
                                   {"same", experiment.same()},
                                   {"up", experiment.up()},
                                   {"verdict_on", experiment.verdictOn.string()}});
    JSON moves = JSON::array();
    for (const auto& row : model.moves)
        moves.push_back(JSON{{"country", row.move.country},
                             {"delta", row.move.delta()},
                             {"from", row.move.from},
                             {"phrase", row.move.phrase},
                             {"to", row.move.to}});
    // "my_rank" is null when the overtake holds no rank for the app itself.
    JSON overtakes = JSON::array();
    for (const auto& overtake : model.overtakes)
        overtakes.push_back(JSON{{"competitor", overtake.competitor},
                                 {"country", overtake.country},
                                 {"my_rank", orNull(overtake.myRank)},
                                 {"phrase", overtake.phrase},
                                 {"their_rank", overtake.competitorRank}});
    return JSON{{"app", app.name},
                {"corrections", corrections},
                {"day", day.string()},
                {"experiments", experiments},
                {"headline", model.headline},
                {"moves", moves},
                {"overtaken_by", overtakes},
                {"seal", model.sealText},
                {"store", rawValue(app.store)}};
}

// Each row's cells are an object keyed by country, and such an object is sorted by key. The order
// of the columns therefore has to be read from "countries", and a country the row holds no cell
// for simply has no key.
MCPServer::JSON MCPServer::grid(const TrackedApp& app, Day day) const
{
    const auto model = ReadModels::grid(*m_db, app, day);
    JSON rows = JSON::array();
    for (const auto& row : model.rows) {
        JSON cells = JSON::object();
        for (const auto& [country, cell] : row.cells) {
            // The day written is the cell's own, not the day asked for.
            auto object = reading(cell.status, cell.day);
            object["phrase"] = cell.phrase;
            // Only whether samples are still being gathered is told here; `keywordHistory` gives
            // the count itself as "provisional_samples".
            object["provisional"] = cell.samplesSoFar.has_value();
            cells[country] = std::move(object);
        }
        rows.push_back(JSON{{"cells", cells}, {"concept", row.concept_}});
    }
    return JSON{{"app", app.name}, {"countries", model.columns}, {"rows", rows}};
}

// Settles the app, the phrase and the country in that order, finds the id of the tracked phrase,
// and only then reads the history. A step that fails throws a ToolError, which `toolCall` turns
// into a result marked as an error.
MCPServer::JSON MCPServer::keywordHistory(const JSON& arguments, Day day) const
{
    const auto app = pick(arguments);
    const auto phrase = words(arguments, "phrase", kPhraseLimit);
    if (!phrase) throw ToolError("phrase and country are required");
    // A missing argument is handed on as a null pointer, and the lack of a code is then refused
    // below, whatever its cause.
    const auto found = arguments.find("country");
    const auto code = country(found == arguments.end() ? nullptr : &*found, app.store);
    if (!code) throw ToolError("phrase and country are required");

    // Both sides are put through `keywordForm` before they are compared, so the phrase need not be
    // typed exactly as it was stored. The first tracking that agrees on app, country and form is
    // taken.
    const auto wanted = keywordForm(*phrase);
    std::optional<std::int64_t> phraseID;
    for (const auto& row : m_db->trackings())
        if (row.app.id == app.id && row.phrase.market.country == *code && row.phrase.id &&
            keywordForm(row.phrase.text) == wanted) {
            phraseID = row.phrase.id;
            break;
        }
    // An untracked keyword is an error and not an empty series, so the assistant can tell it from
    // a tracked one that has no readings.
    if (!phraseID)
        throw ToolError("« " + *phrase + " » is not tracked for " + app.name + " in " + *code);

    const auto asked = arguments.find("days");
    // A value read as 5000 becomes 3650, 0 or less becomes 1, and none becomes 30. `std::clamp`
    // returns a reference to one of its arguments, some of them temporaries, so `days` must stay a
    // copy and not become a reference.
    const auto days = std::clamp(asked == arguments.end() ? kDefaultDays
                                                          : integer(&*asked).value_or(kDefaultDays),
                                 std::int64_t{1}, kMostDays);
    const auto model = ReadModels::keyword(*m_db, app, *phraseID, days, day, m_calendar);

    JSON best = nullptr;
    if (model.best) best = JSON{{"day", model.best->day.string()}, {"rank", model.best->rank}};
    JSON series = JSON::array();
    for (const auto& point : model.series)
        series.push_back(reading(point.status, point.day));
    // The rows are passed on as the model gives them; the length of the list is settled there, not
    // here.
    JSON top = JSON::array();
    for (const auto& row : model.serp)
        top.push_back(JSON{{"id", row.entry.id},
                           {"mine", row.isMine},
                           {"name", row.entry.name},
                           {"rank", row.rank}});
    // "current" comes from `status` and so carries no day, unlike the points of the series. The
    // empty vector's type is spelled out because both sides of the conditional need a common type.
    return JSON{
        {"app", app.name},
        {"best", best},
        {"country", *code},
        {"current", status(model.current)},
        {"delta_7_days", orNull(model.delta7)},
        {"phrase", model.phrase.text},
        {"provenance", model.provenance ? model.provenance->lines : std::vector<std::string>{}},
        {"provisional_samples", orNull(model.currentSamplesSoFar)},
        {"series", series},
        {"top10", top}};
}

} // namespace tallisk
