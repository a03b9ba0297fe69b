/*
 * Builds the access-rights and popularity requests and reads their answers, without sending
 * anything itself. The account id found by parseAdAccount goes into a header of request, and the
 * element count and total from parsePage let the caller move the offset or stop. The readers check
 * a member's type before using it, so an unexpected shape ends in a skipped row, an empty optional
 * or a thrown Failure or ParseError. namesCountry reads the body of a refused query to tell
 * whether it is about a given country.
 */
#include "Consoles/AppleAdsPopularity.h"

#include "Records/FailureReason.h"
#include "Records/JSONCoding.h"
#include "Records/ParseError.h"
#include "Text/UnicodeText.h"

#include <date/date.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace tallisk::AppleAdsPopularity {

namespace {

// A missing member, a fraction such as 5.0 and a quoted "5" all give nothing rather than an error,
// so the caller decides whether the member is required.
std::optional<std::int64_t> integerMember(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    // An unsigned figure past the signed range would come back negative.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return found->get<std::int64_t>();
}

// A popularity is a figure from 1 to 100; any other value is no popularity, and its row is as
// unreadable as one that has none.
std::optional<std::int64_t> popularityMember(const nlohmann::json& object)
{
    const auto popularity = integerMember(object, "searchPopularity1to100");
    if (!popularity || *popularity < 1 || *popularity > 100) return std::nullopt;
    return popularity;
}

bool isUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// ASCII only and independent of the locale, so a byte of an accented letter counts as a word
// boundary in hasWord.
bool isLetter(char c)
{
    return isUpperLetter(c) || (c >= 'a' && c <= 'z');
}

// Matches where no letter touches the word: "US" is found in "[US]" but not in "STATUS" or "USD".
// Case counts, so the ordinary word "in" is not taken for the code IN. The search resumes one
// character further on, so an embedded hit does not hide a whole one after it.
bool hasWord(std::string_view text, std::string_view word)
{
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const bool before = at == 0 || !isLetter(text[at - 1]);
        const auto end = at + word.size();
        const bool after = end == text.size() || !isLetter(text[end]);
        if (before && after) return true;
    }
    return false;
}

// Every string of a JSON value, at any depth short of a silly one.
void strings(const nlohmann::json& value, std::vector<std::string>& into, int depth = 0)
{
    // The root is depth 0, so strings more than 16 levels down are left out; this bounds the
    // recursion.
    if (depth > 16) return;
    if (value.is_string()) {
        into.push_back(value.get<std::string>());
    } else if (value.is_structured()) {
        // Iterating an object yields its values, so member names are not collected.
        for (const auto& item : value)
            strings(item, into, depth + 1);
    }
}

} // namespace

Week lastCompleteWeek(Day day)
{
    const date::sys_days moment{date::year_month_day{date::year{static_cast<int>(day.year)},
                                                     date::month{static_cast<unsigned>(day.month)},
                                                     date::day{static_cast<unsigned>(day.day)}}};
    // Sunday 1 to Saturday 7.
    const auto weekday = static_cast<std::int64_t>(date::weekday{moment}.c_encoding()) + 1;
    // Going back the weekday's number of days lands on the Saturday before. For Wednesday the 15th
    // the number is 4, so the week ends on Saturday the 11th and starts on Sunday the 5th.
    const Day end = day.adding(-weekday);
    return Week{end.adding(-6), end};
}

HTTPRequest aclsRequest(std::string_view token, std::string_view api)
{
    HTTPRequest request(std::string(api) + std::string(aclsPath), "GET",
                        {{"Authorization", "Bearer " + std::string(token)}});
    // The client tells a refused token (401) from a missing page by the status.
    request.clientErrorsAsAnswers = true;
    return request;
}

std::int64_t parseAdAccount(std::string_view body)
{
    using AppleAdsAuth::Failure;
    // An answer that is no list of access rights says nothing of the keys: a proxy's page, a
    // cut answer.
    const auto unreadable = [] {
        return Failure::noAdAccount(std::string(rawValue(FailureReason::invalidResponse)));
    };
    const auto value = parseShallowJSON(body);
    if (!value || !value->is_object()) throw unreadable();
    const auto result = value->find("result");
    if (result == value->end() || !result->is_object()) throw unreadable();
    const auto acls = result->find("acls");
    if (acls == result->end() || !acls->is_array()) throw unreadable();
    // The list was read: without an account in its first entry, these keys have none.
    if (acls->empty() || !acls->front().is_object()) throw Failure::noAdAccount();
    const auto account = acls->front().find("adAccount");
    if (account == acls->front().end() || !account->is_object()) throw Failure::noAdAccount();
    // An id sent as a quoted string is not an integer and ends as no account too.
    const auto id = integerMember(*account, "id");
    if (!id) throw Failure::noAdAccount();
    return *id;
}

HTTPRequest request(std::string_view token, std::int64_t adAccountID,
                    const std::vector<std::string>& terms,
                    const std::vector<std::string>& countries, const Week& week,
                    std::int64_t offset, std::string_view api)
{
    nlohmann::json codes = nlohmann::json::array();
    for (const auto& country : countries)
        codes.push_back(uppercased(country));
    // json::array makes the filters and fields arrays whatever they hold, since a brace list of
    // pairs that each start with a string would become an object. The offset counts rows, not
    // pages: after one full page of 5000 it is 5000.
    const nlohmann::json body{
        {"filters", nlohmann::json::array(
                        {{{"field", "countryOrRegion"}, {"operator", "IN"}, {"value", codes}},
                         {{"field", "searchTerm"}, {"operator", "IN"}, {"value", terms}}})},
        {"timeRange",
         {{"start", week.start.string()},
          {"end", week.end.string()},
          {"granularity", "WEEKLY_SUN_SAT"}}},
        {"fields", nlohmann::json::array({"rankInGenre", "searchPopularityInGenre",
                                          "searchPopularity1to100", "searchPopularity1to5"})},
        {"pagination", {{"offset", offset}, {"pageSize", pageSize}}}};
    HTTPRequest built(std::string(api) + std::string(queryPath), "POST",
                      {{"Authorization", "Bearer " + std::string(token)},
                       {"X-AP-Context", "adAccountId=" + std::to_string(adAccountID)},
                       {"Content-Type", "application/json"}},
                      compactJSON(body));
    // A refused country comes back as a 400 that names it: the client reads it.
    built.clientErrorsAsAnswers = true;
    return built;
}

Page parsePage(std::string_view body)
{
    // A body that does not parse becomes a discarded value, which the next check catches.
    const auto value = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (value.is_discarded()) throw ParseError::malformed("not JSON");
    if (!value.is_object()) throw ParseError::missing("root");
    const auto result = value.find("result");
    if (result == value.end() || !result->is_object()) throw ParseError::missing("result");
    const auto rows = result->find("rows");
    if (rows == result->end() || !rows->is_array()) throw ParseError::missing("result.rows");

    Page page;
    // Counted before unreadable rows are skipped, because the client adds this to its offset and
    // takes a count under pageSize as the last page. If 4990 of 5000 elements read, counting the
    // rows kept would end the query early.
    page.elements = rows->size();
    for (const auto& element : *rows) {
        if (!element.is_object()) continue;
        const auto term = element.find("searchTerm");
        const auto country = element.find("countryOrRegion");
        const auto popularity = popularityMember(element);
        if (term == element.end() || !term->is_string() || country == element.end() ||
            !country->is_string() || !popularity)
            continue;
        const auto week = element.find("week");
        // Codes go out in capitals but come back in lower case here. A missing week becomes an
        // empty string, and the last three figures stay empty when absent, without costing the
        // row.
        page.rows.push_back(PopularityRow{
            term->get<std::string>(), lowercased(country->get<std::string>()),
            week != element.end() && week->is_string() ? week->get<std::string>() : std::string(),
            *popularity, integerMember(element, "searchPopularityInGenre"),
            integerMember(element, "rankInGenre"), integerMember(element, "searchPopularity1to5")});
    }
    // An empty array is a valid answer with no rows; elements of which none reads must not pass
    // for that.
    if (page.elements > 0 && page.rows.empty())
        throw ParseError::malformed("result.rows: none reads");
    // The pagination object sits beside "result", not inside it. Without it the total stays empty
    // and the client stops by the element count alone.
    if (const auto pagination = value.find("pagination");
        pagination != value.end() && pagination->is_object())
        page.total = integerMember(*pagination, "totalResults");
    return page;
}

std::vector<PopularityRow> parse(std::string_view body)
{
    return parsePage(body).rows;
}

bool namesCountry(std::string_view body, std::string_view country)
{
    const auto code = uppercased(country);
    // An empty code must stop here, since hasWord could match it between two non-letters.
    if (code.empty()) return false;
    const auto value = parseShallowJSON(body).value_or(nlohmann::json::value_t::discarded);
    if (value.is_discarded()) return hasWord(body, code);
    // Decoded strings are searched rather than the raw body: in raw JSON the n of an escaped line
    // break would touch the code after it and hide the match.
    std::vector<std::string> texts;
    strings(value, texts);
    for (const auto& text : texts)
        if (hasWord(text, code)) return true;
    return false;
}

} // namespace tallisk::AppleAdsPopularity
