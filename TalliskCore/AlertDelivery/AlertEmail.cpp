/*
 * Turns an alert mail into the JSON object that describes it. object() visits the payload, and the
 * overload of objectOf for the type it holds writes the fields, with list lengths and scores
 * limited on the way. Country codes are written in lower case wherever they occur.
 */
#include "AlertDelivery/AlertEmail.h"

#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

// A missing rank is written as an explicit null, so a summary line has both "from" and "to" in
// every case.
nlohmann::json rankValue(const std::optional<std::int64_t>& rank)
{
    return rank ? nlohmann::json(*rank) : nlohmann::json(nullptr);
}

// Keeps a score within 0 to 100: 130 is written as 100 and -4 as 0.
std::int64_t score(std::int64_t value)
{
    return std::clamp<std::int64_t>(value, 0, 100);
}

nlohmann::json objectOf(const AlertEmail::StoreProblem& mail)
{
    return {{"kind", "store_problem"},
            {"store", rawValue(mail.store)},
            {"problem", rawValue(mail.problem)}};
}

nlohmann::json objectOf(const AlertEmail::DailySummary& mail)
{
    // The limit is applied here again because a mail can be built without summary(), with more
    // lines than may be written.
    const auto written = std::min(mail.lines.size(), AlertEmail::summaryLines);
    auto lines = nlohmann::json::array();
    for (std::size_t i = 0; i < written; ++i) {
        const auto& move = mail.lines[i];
        lines.push_back({{"app", move.app},
                         {"keyword", move.keyword},
                         {"country", lowercased(move.country)},
                         {"from", rankValue(move.from)},
                         {"to", rankValue(move.to)}});
    }
    nlohmann::json object{{"kind", "daily_summary"}, {"lines", std::move(lines)}};
    // Lines cut here are added to those the mail already counts as left out: 3 cut and 4 counted
    // before give 7. For a mail made by summary() nothing is cut, so its own count stands. A total
    // of zero leaves the member out.
    const auto more = mail.more + static_cast<std::int64_t>(mail.lines.size() - written);
    if (more >= 1) object["more"] = more;
    return object;
}

nlohmann::json objectOf(const AlertEmail::RivalListingChanged& mail)
{
    auto countries = nlohmann::json::array();
    for (const auto& country : mail.countries)
        countries.push_back(lowercased(country));
    nlohmann::json object{{"kind", "rival_listing_changed"},
                          {"competitor", mail.competitor},
                          {"field", rawValue(mail.field)},
                          {"countries", std::move(countries)}};
    // An absent old or new value leaves its member out, unlike the null used for ranks in a
    // summary.
    if (mail.oldValue) object["old"] = *mail.oldValue;
    if (mail.newValue) object["new"] = *mail.newValue;
    return object;
}

nlohmann::json objectOf(const AlertEmail::NameIntruder& mail)
{
    nlohmann::json object{{"kind", "name_intruder"},
                          {"intruder", mail.intruder},
                          {"app", mail.app},
                          {"country", lowercased(mail.country)},
                          {"intruder_rank", mail.intruderRank}};
    // The app may have no rank of its own; the member is then missing, not null.
    if (mail.appRank) object["app_rank"] = *mail.appRank;
    return object;
}

nlohmann::json objectOf(const AlertEmail::BetterKeywords& mail)
{
    auto keywords = nlohmann::json::array();
    // Keywords past the limit are dropped without a count, and the first ones are kept, so the
    // order of the input decides which are written.
    const auto written = std::min(mail.keywords.size(), AlertEmail::keywordsAtMost);
    for (std::size_t i = 0; i < written; ++i) {
        const auto& find = mail.keywords[i];
        keywords.push_back({{"phrase", find.phrase},
                            {"popularity", score(find.popularity)},
                            {"difficulty", score(find.difficulty)},
                            {"country", lowercased(find.country)}});
    }
    return {{"kind", "better_keywords"}, {"app", mail.app}, {"keywords", std::move(keywords)}};
}

} // namespace

std::string_view rawValue(AlertEmail::Problem problem)
{
    // Whatever is not blocked is written as not answering, so a further problem value would need
    // its own case here and in alertProblemFromRaw().
    return problem == AlertEmail::Problem::blocked ? "blocked" : "not_answering";
}

std::optional<AlertEmail::Problem> alertProblemFromRaw(std::string_view raw)
{
    if (raw == "not_answering") return AlertEmail::Problem::notAnswering;
    if (raw == "blocked") return AlertEmail::Problem::blocked;
    return std::nullopt;
}

// No moves means no mail at all. Otherwise the first moves up to the limit are copied and the rest
// only counted.
std::optional<AlertEmail> AlertEmail::summary(const std::vector<Move>& moves)
{
    if (moves.empty()) return std::nullopt;
    const auto shown = std::min(moves.size(), summaryLines);
    return AlertEmail{
        DailySummary{std::vector<Move>(moves.begin(), moves.begin() + static_cast<long>(shown)),
                     static_cast<std::int64_t>(moves.size() - shown)}};
}

std::string_view AlertEmail::kind() const
{
    // Indexed by the payload's active alternative, so the names must stand in the order of its
    // types and match the "kind" texts written by the objectOf overloads.
    static constexpr std::string_view kinds[] = {"store_problem", "daily_summary",
                                                 "rival_listing_changed", "name_intruder",
                                                 "better_keywords"};
    return kinds[payload.index()];
}

nlohmann::json AlertEmail::object() const
{
    // A payload type without an objectOf overload doesn't compile, so a new kind of mail can't be
    // left out here unnoticed.
    return std::visit([](const auto& mail) { return objectOf(mail); }, payload);
}

} // namespace tallisk
