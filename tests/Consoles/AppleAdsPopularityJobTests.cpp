/*
 * Runs the weekly popularity job and the store-ads client against a loopback server that signs in,
 * pages and refuses by rules each test sets, with an in-memory database behind the job. A kit
 * wires the server, transport, virtual clock and database together, and a test tracks keywords,
 * runs the job for a given day, then compares the queries the server recorded with the rows and
 * settings stored. What a run leaves behind drives the next one: the week and refusal settings in
 * the database decide which countries are asked, if any. The closing tests drive the client
 * directly and check the refusal record's text form and the country grouping.
 */
#include "Consoles/AppleAdsClient.h"
#include "Consoles/PopularityJob.h"
#include "Records/Calendar.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Storage/TalliskDatabase.h"

#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/RunKit.h"
#include "Support/TestKeys.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using AdsFailure = AppleAdsAuth::Failure;
using Answer = testing::LoopbackServer::Answer;

// On this Sunday the last complete week has just ended: it runs from Sunday 2 March to Saturday 8
// March 2025.
const Day kAdsSunday{2025, 3, 9};
// Tracking starts well before the weeks asked for, so the keywords already count as tracked in
// them.
const Day kAdsSince{2025, 1, 1};

// Built as a text answer and then relabelled, so the status and the serialized body go through the
// server's usual path.
Answer jsonAnswer(const nlohmann::json& body, int status = 200)
{
    Answer answer = Answer::text(body.dump(), status);
    answer.contentType = "application/json";
    return answer;
}

// Splits a form body into decoded values by name. A piece without an equals sign is dropped, and a
// repeated name keeps its last value.
std::map<std::string, std::string> formItems(const std::string& body)
{
    std::map<std::string, std::string> items;
    std::size_t start = 0;
    while (start <= body.size()) {
        // find gives npos after the last ampersand; clamping it to the size makes the last piece
        // end with the body and then start pass the size, which ends the loop.
        const auto end = std::min(body.find('&', start), body.size());
        const auto piece = body.substr(start, end - start);
        const auto equals = piece.find('=');
        if (equals != std::string::npos)
            items[piece.substr(0, equals)] = percentDecoded(piece.substr(equals + 1));
        start = end + 1;
    }
    return items;
}

// The store-ads service on 127.0.0.1, as strict as the real one about what it checks: a client
// secret signed by the key registered (made for this test), the token on every API request, a
// page size of at most 5,000, and no rows for a week it has not made yet.
class FakeAppleAds {
public:
    // What one popularity query asked for, kept as it was sent, so country codes stay in the upper
    // case the client puts on the wire.
    struct Query {
        std::vector<std::string> countries;
        std::vector<std::string> terms;
        std::string start;
        std::string end;
        std::int64_t offset = 0;
    };

    // Must stay declared before credentials, whose initializer copies this key: members are
    // initialized in declaration order.
    const std::string pem = testing::newP256PEM();
    const AppleAdsCredentials credentials{"SEARCHADS.client", "SEARCHADS.team", "key-1", pem};
    testing::LoopbackServer server;

    // These three knobs are written by the tests without the mutex, so change them between runs,
    // when no request is in flight.
    std::set<std::string> refusing;       // country codes refused with a 400 that names them
    std::set<std::string> generatedWeeks; // week starts the service has figures for
    std::map<int, int> statusOfQuery;     // forced status by the query's 0-based number

    // The gate is set in the body, once the mutex and the record vectors exist. It captures this,
    // so the object has to stay where it was built.
    FakeAppleAds()
    {
        server.setGate([this](const auto& request) { return answer(request); });
    }

    // One server plays both the sign-in host and the API host; requests are told apart by path
    // alone.
    AppleAdsHosts hosts() const { return {server.baseURL(), server.baseURL()}; }

    // Returns a copy made under the lock, so a test can walk it without holding up the server's
    // handler.
    std::vector<Query> queries() const
    {
        const std::lock_guard lock{m_mutex};
        return m_queries;
    }
    // Seconds from issue to expiry of the client secrets accepted so far, one entry per token
    // handed out.
    std::vector<std::int64_t> lifetimes() const
    {
        const std::lock_guard lock{m_mutex};
        return m_lifetimes;
    }
    // Counts token and account requests too, unlike queries(), so an unchanged count shows that
    // nothing at all was sent.
    std::size_t requests() const { return server.requests().size(); }
    // "METHOD path" of every request, in the order received.
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const auto& request : server.requests())
            lines.push_back(request.method + " " + request.path);
        return lines;
    }

private:
    // Holds the mutex for the whole answer. token() and query() write the records under this lock
    // and must not take it again, since the mutex is not recursive.
    std::optional<Answer> answer(const testing::LoopbackServer::Request& request)
    {
        const std::lock_guard lock{m_mutex};
        // The token path comes before the bearer check because a client asking for its first token
        // has none to show yet.
        if (request.method == "POST" && request.path == "/auth/oauth2/token") return token(request);
        const auto bearer = request.headers.find("authorization");
        if (bearer == request.headers.end() || bearer->second != "Bearer tok-1")
            return jsonAnswer({{"error", "unauthorized"}}, 401);
        // The extra pair of braces makes acls an array holding one object; 4242 is the account
        // that query() then insists on.
        if (request.method == "GET" && request.path == "/v1/acls")
            return jsonAnswer({{"result", {{"acls", {{{"adAccount", {{"id", 4242}}}}}}}}});
        if (request.method == "POST" &&
            request.path == "/v1/insights/apps/search-term-popularity/query")
            return query(request);
        return jsonAnswer({{"error", "no such path"}}, 404);
    }

    // Checks the client secret as a signed token of three parts joined by dots: header, claims and
    // signature.
    Answer token(const testing::LoopbackServer::Request& request)
    {
        auto items = formItems(request.body);
        const auto secret = items["client_secret"];
        const auto first = secret.find('.');
        const auto second = secret.find('.', first + 1);
        // With exceptions turned off, malformed JSON gives a discarded value instead of throwing
        // out of the server's handler.
        const auto header = nlohmann::json::parse(
            testing::base64URLDecoded(secret.substr(0, first)), nullptr, false);
        const auto claims = nlohmann::json::parse(
            testing::base64URLDecoded(secret.substr(first + 1, second - first - 1)), nullptr,
            false);
        // The order matters: is_object() has to come before value(), which throws on anything that
        // is not an object. The signature covers the text up to the second dot, that is, the
        // encoded header and claims with the dot between them.
        const bool valid =
            first != std::string::npos && second != std::string::npos &&
            items["grant_type"] == "client_credentials" &&
            items["client_id"] == credentials.clientID && items["scope"] == "searchadsorg" &&
            testing::verifiesES256(pem, secret.substr(0, second),
                                   testing::base64URLDecoded(secret.substr(second + 1))) &&
            header.is_object() && header.value("alg", "") == "ES256" &&
            header.value("kid", "") == credentials.keyID && claims.is_object() &&
            claims.value("sub", "") == credentials.clientID &&
            claims.value("iss", "") == credentials.teamID &&
            claims.value("aud", "") == AppleAdsAuth::audience(server.baseURL());
        if (!valid) return jsonAnswer({{"error", "invalid_client"}}, 400);
        // Recorded after the checks pass, so a refused secret leaves no entry.
        m_lifetimes.push_back(claims.value("exp", std::int64_t{0}) -
                              claims.value("iat", std::int64_t{0}));
        return jsonAnswer(
            {{"access_token", "tok-1"}, {"token_type", "Bearer"}, {"expires_in", 3600}});
    }

    Answer query(const testing::LoopbackServer::Request& request)
    {
        // The account named by the access rights, as the service wants it on every query.
        const auto context = request.headers.find("x-ap-context");
        if (context == request.headers.end() || context->second != "adAccountId=4242")
            return jsonAnswer({{"error", "no such ad account"}}, 403);
        const auto body = nlohmann::json::parse(request.body);
        // Filters are read by position, countries first and terms second, so a client sending them
        // the other way round would get its rows swapped.
        Query asked{body["filters"][0]["value"].get<std::vector<std::string>>(),
                    body["filters"][1]["value"].get<std::vector<std::string>>(),
                    body["timeRange"]["start"], body["timeRange"]["end"],
                    body["pagination"]["offset"]};
        // The number is taken and the query recorded before anything below can refuse it, so
        // refused queries count too. Numbers keep rising over several runs of one kit.
        const auto number = static_cast<int>(m_queries.size());
        m_queries.push_back(asked);
        // A forced status wins over the checks below. Its message names no country, which keeps it
        // distinct from a country refusal.
        if (const auto forced = statusOfQuery.find(number); forced != statusOfQuery.end())
            return jsonAnswer({{"error", {{"errors", {{{"message", "forced"}}}}}}}, forced->second);
        if (body["pagination"]["pageSize"].get<std::int64_t>() > 5000)
            return jsonAnswer({{"error",
                                {{"errors",
                                  {{{"messageCode", "INVALID_INPUT"},
                                    {"message", "pageSize must not exceed 5000"}}}}}}},
                              400);
        // One refused country fails the whole query, and the message names the first one met: AR
        // and CL together give a 400 about AR, and CL gets no rows.
        for (const auto& country : asked.countries)
            if (refusing.contains(country))
                return jsonAnswer({{"error",
                                    {{"errors",
                                      {{{"messageCode", "INVALID_INPUT"},
                                        {"message", "Country or region " + country +
                                                        " is not supported for this report"}}}}}}},
                                  400);
        // For a week without figures the list stays empty and the answer is still a 200, so the
        // caller has to tell "no rows yet" from an error.
        nlohmann::json rows = nlohmann::json::array();
        if (generatedWeeks.contains(asked.start))
            for (const auto& country : asked.countries)
                for (const auto& term : asked.terms)
                    rows.push_back({{"searchTerm", term},
                                    {"countryOrRegion", country},
                                    {"searchPopularity1to100", 40 + static_cast<int>(term.size())},
                                    {"searchPopularity1to5", 3}});
        const auto total = static_cast<std::int64_t>(rows.size());
        const auto size = body["pagination"]["pageSize"].get<std::int64_t>();
        nlohmann::json page = nlohmann::json::array();
        // The end is capped at the total: with 5,200 rows and a page size of 5,000, offset 5000
        // gives rows 5000 to 5199. An offset past the end gives an empty page.
        for (auto at = asked.offset; at < std::min(total, asked.offset + size); ++at)
            page.push_back(rows[static_cast<std::size_t>(at)]);
        return jsonAnswer({{"result", {{"rows", page}}},
                           {"pagination",
                            {{"totalResults", total},
                             {"startIndex", asked.offset},
                             {"itemsPerPage", page.size()}}}});
    }

    mutable std::mutex m_mutex;
    std::vector<Query> m_queries;
    std::vector<std::int64_t> m_lifetimes;
};

// The job over a real database and the fake service, on a virtual clock set to the Sunday.
struct JobKit {
    // Order matters here: the road is built from the transport and the sleeper, and the scenario
    // from the database, so those must be declared first.
    FakeAppleAds service;
    CurlTransport transport{std::chrono::seconds(10)};
    // Nine in the morning UTC on the Sunday. The day passed to the job is a separate argument and
    // does not move this clock.
    testing::FakeSleeper sleeper{kAdsSunday.startDate(Calendar::utc()) + std::chrono::hours(9)};
    testing::FetchRoad road{transport, sleeper};
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};

    // Makes a new client each time, so a token held by an earlier one is not carried over. Its
    // clock reads this kit's sleeper, so the client must not outlive the kit.
    AppleAdsClient client()
    {
        return AppleAdsClient(
            road.fetcher, service.credentials, [this] { return sleeper.now(); }, service.hosts());
    }

    void track(Store store, std::string_view text, std::string_view country)
    {
        // Static, so the numbers go on rising across kits and each call gets an app of its own:
        // 1001, 1002 and so on.
        static int apps = 0;
        const auto app = scenario.ownApp(store, std::to_string(1000 + ++apps));
        scenario.track(app, scenario.phrase(text, Market::on(store, country, "en")), kAdsSince);
    }
};

TEST(AppleAdsPopularityJob, asksLastWeekGroupByGroupAndHoldsBackARefusedCountry)
{
    JobKit kit;
    kit.service.generatedWeeks = {"2025-03-02"};
    kit.service.refusing = {"AR"};
    kit.track(Store::appStore, "budget", "us");
    kit.track(Store::iPad, "photo editor", "fr");
    kit.track(Store::appStore, "budget", "ar");
    kit.track(Store::appStore, "notes", "cl");
    kit.track(Store::googlePlay, "play only", "de");
    kit.track(Store::mac, "mac only", "it");

    // Three terms for FR, US and CL make 9 rows. Each term is asked in each country, so pairs
    // nobody tracks, such as "notes" in the US, are counted too.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), kAdsSunday), 9);

    // 15,465,600 seconds are 179 days. The single entry also shows that one token served the four
    // queries.
    EXPECT_EQ(kit.service.lifetimes(), (std::vector<std::int64_t>{15'465'600}));
    // One token, one account lookup, then the queries.
    const std::string query = "POST /v1/insights/apps/search-term-popularity/query";
    EXPECT_EQ(kit.service.sent(),
              (std::vector<std::string>{"POST /auth/oauth2/token", "GET /v1/acls", query, query,
                                        query, query}));
    const auto queries = kit.service.queries();
    std::vector<std::vector<std::string>> countries;
    for (const auto& query : queries) {
        countries.push_back(query.countries);
        // App Store and iPad keywords are merged, sorted and freed of duplicates: "budget" is
        // tracked in two countries but asked once. The Google Play and Mac terms are absent.
        EXPECT_EQ(query.terms, (std::vector<std::string>{"budget", "notes", "photo editor"}));
        EXPECT_EQ(query.start, "2025-03-02");
        EXPECT_EQ(query.end, "2025-03-08");
    }
    // The group refused as a whole is asked country by country; AR is refused again.
    EXPECT_EQ(countries,
              (std::vector<std::vector<std::string>>{{"FR", "US"}, {"AR", "CL"}, {"AR"}, {"CL"}}));
    // The setting holds the week of the refusal and the codes in lower case, though they were sent
    // in upper case.
    EXPECT_EQ(kit.db.setting("popularity.refused"), "2025-03-02|ar");
    EXPECT_EQ(kit.db.setting("popularity.week"), "2025-03-02");
    // "photo editor" has 12 characters, so 40 + 12 = 52. The lookup finds it whatever the case of
    // the term or the country.
    EXPECT_EQ(kit.db.popularity("Photo Editor", "FR"), 52);
    EXPECT_EQ(kit.db.popularityReading("notes", "cl")->week, "2025-03-02");
    EXPECT_EQ(kit.db.popularity("budget", "ar"), std::nullopt);

    // The rest of the week costs nothing, not even a token.
    const auto sent = kit.service.requests();
    // On Friday 14 March the last complete week is still the one from 2 March, which the week
    // setting already names.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), Day{2025, 3, 14}), 0);
    EXPECT_EQ(kit.service.requests(), sent);

    // The eleven following weeks leave AR out; the twelfth asks it again in an ordinary group.
    kit.service.refusing.clear();
    kit.service.generatedWeeks = {"2025-03-09", "2025-05-25"};
    // Sunday 16 March completes the week of 9 March, one week after the refusal: FR, US and CL
    // with three terms give 9 rows.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), Day{2025, 3, 16}), 9);
    EXPECT_EQ(kit.service.queries().back().countries, (std::vector<std::string>{"CL"}));
    // The week of 25 May starts 84 days, or twelve weeks, after 2 March, so the hold has run out
    // and four countries give 12 rows.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), Day{2025, 6, 1}), 12);
    EXPECT_EQ(kit.service.queries().back().countries, (std::vector<std::string>{"AR", "CL"}));
    // The expired record is not erased: its date alone decides whether it still holds.
    EXPECT_EQ(kit.db.setting("popularity.refused"), "2025-03-02|ar");
}

TEST(AppleAdsPopularityJob, aWeekLeftIncompleteIsAskedAgainByTheNextRun)
{
    // statuses and generated are copied into the fake service for the first run; throws says
    // whether that run should end in an exception.
    struct Case {
        const char* name;
        std::map<int, int> statuses;
        std::set<std::string> generated;
        bool throws;
    };
    const std::vector<Case> cases{
        // The credentials stopped working between two queries: the call ends.
        {"401 on the second group", {{1, 401}}, {"2025-03-02"}, true},
        {"404 on the second group", {{1, 404}}, {"2025-03-02"}, true},
        // Another failure of a later group: the first group's rows are kept, the week is not.
        {"400 naming no country", {{1, 400}}, {"2025-03-02"}, false},
        {"first group failing", {{0, 400}}, {"2025-03-02"}, true},
        // The service makes a week's figures on the Monday after it.
        {"week not made yet", {}, {}, false},
    };
    for (const auto& c : cases) {
        JobKit kit;
        kit.service.statusOfQuery = c.statuses;
        kit.service.generatedWeeks = c.generated;
        // US falls in the first group and CL in a later one, so query 0 is for US and query 1 for
        // CL, which is what the numbers in the cases refer to.
        kit.track(Store::appStore, "budget", "us");
        kit.track(Store::appStore, "budget", "cl");
        // An older week is put in first, so the check after the run can tell "left alone" from
        // "cleared" or "moved on".
        kit.db.setSetting("popularity.week", "2025-02-23");

        if (c.throws)
            EXPECT_THROW(PopularityJob::run(kit.db, kit.client(), kAdsSunday), AdsFailure)
                << c.name;
        else
            EXPECT_NO_THROW(PopularityJob::run(kit.db, kit.client(), kAdsSunday)) << c.name;
        EXPECT_EQ(kit.db.setting("popularity.week"), "2025-02-23") << c.name;
        // None of these failures names a country, so no country may be held back for them.
        EXPECT_EQ(kit.db.setting("popularity.refused"), std::nullopt) << c.name;

        // Asked again, and this time complete.
        kit.service.statusOfQuery.clear();
        kit.service.generatedWeeks = {"2025-03-02"};
        // Monday still has the same last complete week. Both countries are asked again and give 2
        // rows, even where the first run had already kept the US one.
        EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), kAdsSunday.adding(1)), 2) << c.name;
        EXPECT_EQ(kit.db.setting("popularity.week"), "2025-03-02") << c.name;
    }
}

// With no country of the first storefronts, the first group is empty and skipped: the lone other
// country is a later group, whose refusal is recorded rather than fatal.
TEST(AppleAdsPopularityJob, aLoneRefusedCountryIsHeldAndNothingIsAskedWhileItIs)
{
    JobKit kit;
    kit.service.generatedWeeks = {"2025-03-02"};
    kit.service.refusing = {"AR"};
    kit.track(Store::appStore, "budget", "ar");

    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), kAdsSunday), 0);
    // A group of one is not split and asked a second time, since that would repeat the very same
    // query.
    EXPECT_EQ(kit.service.queries().size(), 1U);
    EXPECT_EQ(kit.db.setting("popularity.refused"), "2025-03-02|ar");
    // No row came back: the week is not taken as stored.
    EXPECT_EQ(kit.db.setting("popularity.week"), std::nullopt);

    const auto sent = kit.service.requests();
    // With AR held no group has a country left, so the run ends before the token request although
    // no week is marked as stored.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), kAdsSunday.adding(1)), 0);
    EXPECT_EQ(kit.service.requests(), sent);
}

TEST(AppleAdsPopularityJob, nothingIsAskedWithoutAppStoreKeywords)
{
    JobKit kit;
    kit.track(Store::googlePlay, "budget", "us");
    kit.track(Store::mac, "budget", "fr");
    // Neither Google Play nor Mac keywords are asked about, so the term list is empty and the job
    // ends without signing in or marking the week.
    EXPECT_EQ(PopularityJob::run(kit.db, kit.client(), kAdsSunday), 0);
    EXPECT_EQ(kit.service.requests(), 0u);
    EXPECT_EQ(kit.db.setting("popularity.week"), std::nullopt);
}

TEST(AppleAdsClient, readsEveryPageOfALargeAnswer)
{
    JobKit kit;
    kit.service.generatedWeeks = {"2025-03-02"};
    std::vector<std::string> terms;
    // 2,600 terms in two countries make 5,200 rows, 200 more than one page may hold.
    for (int index = 0; index < 2600; ++index)
        terms.push_back("t" + std::to_string(index));

    const auto rows = kit.client().popularity(terms, std::vector<std::string>{"us", "gb"},
                                              AppleAdsPopularity::lastCompleteWeek(kAdsSunday));
    EXPECT_EQ(rows.size(), 5200u);
    std::vector<std::int64_t> offsets;
    for (const auto& query : kit.service.queries())
        offsets.push_back(query.offset);
    // The second query starts where the first full page ended, and no third one follows.
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{0, 5000}));
}

TEST(AppleAdsClient, aFailedTokenOrAccountStepEndsTheCallWithItsOwnFailure)
{
    const auto week = AppleAdsPopularity::lastCompleteWeek(kAdsSunday);
    JobKit kit;
    auto wrongKey = kit.service.credentials;
    wrongKey.privateKeyPEM = testing::newP256PEM(); // signs, but not with the registered key
    const AppleAdsClient refused(
        kit.road.fetcher, wrongKey, [] { return kAdsSunday.startDate(Calendar::utc()); },
        kit.service.hosts());
    // Caught by hand because EXPECT_THROW compares the type alone, and the point here is which
    // failure it is.
    try {
        refused.popularity({"a"}, std::vector<std::string>{"us"}, week);
        ADD_FAILURE() << "no failure";
    } catch (const AdsFailure& failure) {
        EXPECT_EQ(failure, AdsFailure::noToken());
    }

    // An address the client does not send keys to: nothing goes out at all.
    const AppleAdsClient plain(kit.road.fetcher, kit.service.credentials,
                               [] { return kAdsSunday.startDate(Calendar::utc()); },
                               {"http://example.com", kit.service.server.baseURL()});
    // Counted after the refused sign-in above, which did reach the server, so that request does
    // not blur the comparison.
    const auto sent = kit.service.requests();
    EXPECT_THROW(plain.popularity({"a"}, std::vector<std::string>{"us"}, week), AdsFailure);
    EXPECT_EQ(kit.service.requests(), sent);
}

TEST(PopularityJobRefusals, readTheirTextFormAndGroupTheCountries)
{
    using Refusals = PopularityJob::Refusals;
    // Codes come out as a sorted set, and the empty pieces left by trailing commas are dropped.
    EXPECT_EQ(Refusals::parse("2025-03-02|cl,ar,,"), (Refusals{Day{2025, 3, 2}, {"ar", "cl"}}));
    EXPECT_EQ((Refusals{Day{2025, 3, 2}, {"cl", "ar"}}).text(), "2025-03-02|ar,cl");
    // In turn: empty text, no separator, no date, no countries, a word for a date, and a date
    // without leading zeros. Each gives the empty record instead of a partly filled one.
    for (const char* text : {"", "2025-03-02", "|ar", "2025-03-02|", "monday|ar", "2025-3-2|ar"})
        EXPECT_EQ(Refusals::parse(std::string(text)), Refusals{}) << text;
    EXPECT_EQ(Refusals::parse(std::nullopt), Refusals{});
    const Refusals held{Day{2025, 3, 2}, {"ar"}};
    // 18 May is eleven weeks after 2 March and still held; 25 May is the twelfth week and free
    // again.
    EXPECT_EQ(held.heldFor(Day{2025, 5, 18}), (std::set<std::string>{"ar"}));
    EXPECT_TRUE(held.heldFor(Day{2025, 5, 25}).empty());

    std::set<std::string> twelve;
    for (const char* code :
         {"ar", "bg", "cl", "co", "cz", "ee", "gr", "hu", "il", "lt", "lv", "pe"})
        twelve.insert(code);
    // Leaving out the held "co" makes eleven countries, none of them a first storefront: the first
    // group stays in place but empty, ten fill the second, and "pe" is left for the third.
    const auto groups = PopularityJob::groups(twelve, {"co"});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups[0].empty());
    EXPECT_EQ(groups[1].size(), 10u);
    EXPECT_EQ(groups[2], (std::vector<std::string>{"pe"}));
    // The first storefronts are always asked, held or not.
    EXPECT_EQ(PopularityJob::groups({"us", "fr", "ar"}, {"fr", "ar"}),
              (std::vector<std::vector<std::string>>{{"fr", "us"}}));
}

} // namespace
} // namespace tallisk
