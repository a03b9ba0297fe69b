/*
 * Calls the tools that add keywords and competitors or suggest keywords as an assistant does, in
 * JSON, then checks the answer, the database rows and the additions left in the session. The
 * fixture seeds one own app, and a test that needs the stores passes in an access built by one of
 * two fakes: one records additions, the other runs the live search service against a local server.
 * Both fakes lend pointers to themselves, so a test declares them before the server that uses
 * them. The last test drives the pacer alone on a virtual clock.
 */
#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppReference.h"
#include "Keeping/RawArchive.h"
#include "MCP/MCPPacer.h"
#include "MCP/MCPServer.h"
#include "Storage/Connection.h"
#include "StoreAccess/AppStore/AppleHints.h"
#include "StoreAccess/Search/LiveSearchService.h"

#include "MCPTestServer.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using JSON = nlohmann::json;
constexpr Day kWriteDay = testing::MCPTestServer::kToday;

// Expected from both follow_competitor and keyword_ideas when the server was built without a store
// access.
const std::string kNoStores =
    "The stores can't be reached from here right now. Open Ranquill once, then try again.";

// The size is the session's whole allowance, not what is left of it. Keywords and competitors draw
// on the same allowance, so both tools refuse with this one sentence.
std::string budgetSpent(int size)
{
    return "This session already added " + std::to_string(size) +
           " keywords or competitors, the most one session adds. Check them in Ranquill, then "
           "start the assistant again to add more.";
}

// The user's App Store app on a server with `writes` additions.
struct OwnApp : testing::MCPTestServer {
    // The budget comes first here, the reverse of the base constructor, because more tests set a
    // budget alone. With the default of 20, one addition leaves 19.
    explicit OwnApp(std::int64_t writes = 20, std::optional<MCPStoreAccess> store = std::nullopt)
        : MCPTestServer(std::move(store), writes)
    {
    }
    // The base class is built before this member, so the seeded database is ready when the app is
    // added to it.
    TrackedApp app = seeds.addApp();

    std::vector<TrackingRow> trackings() const { return seeds.database.trackings(); }
};

// The second call differs from the first in case and in a doubled space, and must still find the
// row the first one made.
TEST(MCPTrackKeyword, startsMeasuringFromTodayOnce)
{
    const OwnApp fixture;
    const auto added =
        fixture.tool("track_keyword", {{"phrase", "light meter"}, {"country", "us"}});
    ASSERT_FALSE(added.isError) << added.text;
    // Both sides are parsed, so the order of the keys does not matter. The date is the fixture's
    // fixed day, which keeps the answer the same whenever the test runs.
    EXPECT_EQ(added.value, JSON::parse(R"({"app":"App","country":"us",
        "first_rank":"with the next daily measurement","phrase":"light meter","since":"2026-03-10",
        "store":"ios","tracked":"light meter"})"));
    const auto rows = fixture.trackings();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].app.id, fixture.app.id);
    EXPECT_EQ(rows[0].since, kWriteDay);
    EXPECT_EQ(rows[0].concept_.label, "light meter");
    EXPECT_EQ(rows[0].phrase.market, *OnboardingCountries::market("us", Store::appStore));

    const auto again =
        fixture.tool("track_keyword", {{"phrase", "Light  Meter"}, {"country", "us"}});
    EXPECT_EQ(again.value.at("already_tracked"), true);
    // The answer repeats the phrase as the caller typed it, though the match ignored case and
    // spacing.
    EXPECT_EQ(again.value.at("phrase"), "Light  Meter");
    EXPECT_EQ(fixture.trackings().size(), 1u);
    // Two calls, one addition: 20 becomes 19, and the repeat costs nothing.
    EXPECT_EQ(fixture.server.writes().left(), 19);
}

TEST(MCPTrackKeyword, searchesACountryInItsOwnLanguage)
{
    const OwnApp fixture;
    fixture.tool("track_keyword", {{"phrase", "fotometro"}, {"country", "br"}});
    fixture.tool("track_keyword",
                 {{"phrase", "lux"}, {"country", "de"}, {"language", "pt-BR"}, {"concept", "Lux"}});
    const auto rows = fixture.trackings();
    ASSERT_EQ(rows.size(), 2u);
    // The rows are told apart by country so that the test does not depend on the order they are
    // read in.
    const auto& brazil = rows[0].phrase.market.country == "br" ? rows[0] : rows[1];
    const auto& germany = rows[0].phrase.market.country == "de" ? rows[0] : rows[1];
    EXPECT_EQ(brazil.phrase.market.language,
              OnboardingCountries::market("br", Store::appStore)->language);
    // A country code is not a language code, so passing br through as the language would be wrong.
    EXPECT_NE(brazil.phrase.market.language, "br");
    // The language given as pt-BR is kept in lower case, and it wins over the one Germany would
    // have by default.
    EXPECT_EQ(germany.phrase.market.language, "pt-br");
    EXPECT_EQ(germany.concept_.label, "Lux");
}

// The seeded French phrase decides the language of the next phrase in Canada when the call names
// none.
TEST(MCPTrackKeyword, takesTheLanguageAlreadyUsedInTheCountry)
{
    OwnApp fixture;
    fixture.seeds.track(fixture.app, "menu", "ca", kWriteDay, "fr");
    fixture.tool("track_keyword", {{"phrase", "carte"}, {"country", "ca"}});
    for (const auto& row : fixture.trackings())
        EXPECT_EQ(row.phrase.market.language, "fr") << row.phrase.text;
}

TEST(MCPTrackKeyword, spendsTheBudgetOnNewKeywordsOnly)
{
    OwnApp fixture(2);
    // Seeded straight into the database, so this competitor takes nothing from the budget of 2.
    fixture.seeds.addCompetitor("com.rival", "Rival", Store::googlePlay);
    for (const char* phrase : {"light meter", "lux meter"})
        EXPECT_FALSE(
            fixture.tool("track_keyword", {{"phrase", phrase}, {"country", "us"}}).isError);
    EXPECT_EQ(fixture.tool("track_keyword", {{"phrase", "exposure"}, {"country", "us"}}).text,
              budgetSpent(2));
    // This server has no store access either, yet the budget sentence is the one that comes back:
    // the budget is looked at before the stores.
    EXPECT_EQ(fixture.tool("follow_competitor", {{"app", "com.other"}}).text, budgetSpent(2));
    // Known keywords and competitors are still recognised with the budget at zero, so that check
    // has to come before the budget's.
    EXPECT_EQ(fixture.tool("track_keyword", {{"phrase", "LUX meter"}, {"country", "us"}})
                  .value.at("already_tracked"),
              true);
    EXPECT_EQ(
        fixture.tool("follow_competitor", {{"app", "com.rival"}}).value.at("already_followed"),
        true);
    EXPECT_EQ(fixture.trackings().size(), 2u);
}

TEST(MCPTrackKeyword, aFailedWriteLeavesNothingAndCostsNothing)
{
    OwnApp fixture(1);
    // ABORT undoes only the statement that failed. A concept or phrase inserted earlier in the
    // same transaction would stay unless the whole transaction is rolled back, which is what the
    // two empty lists check. A temporary trigger acts only on the connection that made it.
    fixture.seeds.database.write([](Connection& c) {
        c.execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tracking "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    EXPECT_TRUE(
        fixture.tool("track_keyword", {{"phrase", "light meter"}, {"country", "us"}}).isError);
    EXPECT_TRUE(fixture.seeds.database.concepts().empty());
    EXPECT_TRUE(fixture.seeds.database.phrases().empty());
    // The one addition is still available, so the caller can try again in the same session.
    EXPECT_EQ(fixture.server.writes().left(), 1);
}

// Several cases break more than one rule, and the sentence returned shows which check came first:
// a competitor's id with the unknown country zz is refused for the competitor, and a blank phrase
// with zz is refused for the phrase.
TEST(MCPTrackKeyword, refusesInTheOrderOfItsChecks)
{
    OwnApp fixture;
    const auto rival = fixture.seeds.addCompetitor("555", "Rival");
    // Prepares the last case: the phrase already kept in gb has a market without a storefront, and
    // a new phrase in GB is refused for want of one.
    fixture.seeds.database.addPhrase(*fixture.seeds.database.addConcept("old").id,
                                     Market(Store::appStore, "gb", "en", std::nullopt), "old");
    const struct {
        JSON arguments;
        std::string refusal;
    } cases[] = {
        {{{"app_id", *rival.id}, {"phrase", "x"}, {"country", "zz"}},
         "« Rival » is a competitor: keywords are tracked for your apps, and a followed competitor "
         "is measured on them."},
        {{{"phrase", " "}, {"country", "zz"}}, "phrase and a two-letter country are required"},
        {{{"phrase", "x"}, {"country", "zz"}},
         "« zz » is not a country the App Store sells in: give its two letters, e.g. us"},
        {{{"phrase", "x"}, {"country", "us"}, {"language", "PT"}},
         "language must be a code like pt or pt-BR"},
        {{{"phrase", "x"}, {"country", "GB"}}, "No App Store storefront is known for « gb »."},
    };
    for (const auto& each : cases)
        EXPECT_EQ(fixture.tool("track_keyword", each.arguments).text, each.refusal)
            << each.arguments;
    // Five refusals leave all 20 additions.
    EXPECT_EQ(fixture.server.writes().left(), 20);
}

// A store access whose additions are recorded, and whose pacing is counted.
struct FakeStores {
    std::vector<std::string> added; // "<reference id> <given store or -> <country>"
    int paced = 0;
    // Set once the fixture exists, because the fixture needs the access in its own constructor.
    // The lambda reads the pointer when it is called, so it must be set before the first
    // competitor is added.
    TalliskDatabase* database = nullptr;

    // The lambdas hold this object's address, so it must neither move nor go away while the server
    // can call them.
    MCPStoreAccess access()
    {
        MCPStoreAccess store;
        store.add = [this](const AppReference& reference, std::optional<Store> given,
                           std::string_view country) {
            // A dash stands for no store given, so the record shows what the tool passed on before
            // any default applies: "123456789 - fr".
            added.push_back(reference.id + " " +
                            (given ? std::string(rawValue(*given)) : std::string("-")) + " " +
                            std::string(country));
            // A Google Play reference decides the store by itself, even against a given iPad. An
            // Apple reference takes the given store, or the iPhone App Store when there is none.
            const auto store = reference.kind == AppReference::Kind::googlePlay
                                   ? Store::googlePlay
                                   : given.value_or(Store::appStore);
            return database->upsert(
                TrackedApp{std::nullopt, store, reference.id, "Rival", false, std::nullopt});
        };
        store.pace = [this] { ++paced; };
        return store;
    }
};

TEST(MCPFollowCompetitor, followsOnEveryKeywordOfItsStore)
{
    FakeStores stores;
    OwnApp fixture(20, stores.access());
    stores.database = &fixture.seeds.database;
    // The two keywords are in different countries, and the answer counts 2 searches although the
    // call names only France: a competitor is followed across its store, not in one country.
    fixture.seeds.track(fixture.app, "light meter", "us", kWriteDay.adding(-3));
    fixture.seeds.track(fixture.app, "lux", "fr", kWriteDay.adding(-3));

    const auto answer = fixture.tool(
        "follow_competitor",
        {{"app", "https://apps.apple.com/fr/app/rival/id123456789"}, {"country", "FR"}});
    ASSERT_FALSE(answer.isError) << answer.text;
    EXPECT_EQ(answer.value, JSON::parse(R"({"first_rank":"with the next daily measurement",
        "followed":"Rival","searches":2,"store":"ios","store_id":"123456789"})"));
    EXPECT_EQ(stores.added, (std::vector<std::string>{"123456789 - fr"}));
    EXPECT_EQ(stores.paced, 1);

    // The bare number finds the competitor that was added from a link, and spends nothing more.
    const auto again = fixture.tool("follow_competitor", {{"app", "123456789"}});
    EXPECT_EQ(again.value.at("already_followed"), true);
    EXPECT_EQ(fixture.server.writes().left(), 19);
}

TEST(MCPFollowCompetitor, looksAPlayAppUpOnPlayAndRefusesTheUsersOwn)
{
    FakeStores stores;
    OwnApp fixture(20, stores.access());
    stores.database = &fixture.seeds.database;
    // The link says Google Play and the argument says iPad; the link wins. The app tracks no
    // Google Play keyword, so there are 0 searches, and the country left out reaches the stores as
    // us.
    const auto answer = fixture.tool(
        "follow_competitor",
        {{"app", "https://play.google.com/store/apps/details?id=com.rival"}, {"store", "ipad"}});
    EXPECT_EQ(answer.value.at("store"), "android");
    EXPECT_EQ(answer.value.at("searches"), 0);
    EXPECT_EQ(stores.added, (std::vector<std::string>{"com.rival ipad us"}));

    // The user's iPhone app, named for the Mac.
    fixture.seeds.addApp("987654321");
    // The number alone identifies an own app among the Apple stores. Comparing the store too would
    // let mac slip past the iPhone app and follow it as a rival.
    EXPECT_EQ(fixture.tool("follow_competitor", {{"app", "987654321"}, {"store", "mac"}}).text,
              "« App » is your app, not a competitor.");
    EXPECT_EQ(fixture.tool("follow_competitor", {{"app", "not an app"}}).text,
              "app: an App Store link or id, or a Google Play link or package name");
}

TEST(MCPFollowCompetitor, withoutTheStoresSpendsItsUnitAndSaysSo)
{
    const OwnApp fixture;
    EXPECT_EQ(fixture.tool("follow_competitor", {{"app", "com.rival"}}).text, kNoStores);
    // The unit is taken before the stores are tried and is not given back, unlike that of a failed
    // keyword write.
    EXPECT_EQ(fixture.server.writes().left(), 19);
}

// The App Store's search hints on 127.0.0.1, behind the live fetcher and search service on a
// virtual clock; the pacing of the tools is counted.
struct HintsStore {
    // Members are built from top to bottom and destroyed in reverse, and later ones refer to
    // earlier ones, so this order has to stay.
    testing::FakeSleeper sleeper;
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FetchRoad road{transport, sleeper};
    testing::TemporaryFolder folder;
    RawArchive archive{folder / "raw"};
    LiveSearchService search{road.fetcher, archive, [] { return kWriteDay; }};
    int paced = 0;

    MCPStoreAccess access()
    {
        MCPStoreAccess store;
        store.search = &search;
        store.pace = [this] { ++paced; };
        return store;
    }
    // Answers the hints of a prefix typed in the United States store front.
    void hints(std::string_view prefix, testing::LoopbackServer::Answer answer)
    {
        // The address comes from the same request builder the app has, so the test does not carry
        // a second copy of its query format.
        const auto url =
            AppleHints::request(prefix,
                                *OnboardingCountries::market("us", Store::appStore)->storefrontID)
                .url;
        server.on("GET", "search.itunes.apple.com", url.substr(url.find('/', url.find("//") + 2)),
                  std::move(answer));
    }
};

TEST(MCPKeywordIdeas, answersTheStoresSuggestionsMarkedAgainstTheAppsPhrasesThere)
{
    HintsStore store;
    // The store is asked twice, for the seed and for the seed with a space after it, and the two
    // lists are merged.
    store.hints("light", testing::LoopbackServer::Answer::fixture("MCP/hints-light.plist"));
    store.hints("light ", testing::LoopbackServer::Answer::fixture("MCP/hints-light-space.plist"));
    OwnApp fixture(20, store.access());
    // Only this phrase may mark an idea. The next one belongs to France and the third to a
    // competitor, so light app and light sleeper stay untracked in the United States.
    fixture.seeds.track(fixture.app, "Light Meter", "us", kWriteDay);
    fixture.seeds.track(fixture.app, "light app", "fr", kWriteDay, "fr");
    const auto rival = fixture.seeds.addCompetitor("555", "Rival");
    fixture.seeds.track(rival, "light sleeper", "us", kWriteDay);

    const auto answer = fixture.tool("keyword_ideas", {{"seed", " light "}});
    ASSERT_FALSE(answer.isError) << answer.text;
    // The app's title is left out, and a repeat in another case comes once.
    EXPECT_EQ(answer.value, JSON::parse(R"({"country":"us","ideas":[
        {"text":"light meter","tracked":true},{"text":"light app","tracked":false},
        {"text":"light sleeper","tracked":false}],"seed":"light","store":"ios"})"));
    EXPECT_EQ(store.server.requests().size(), 2u);
    EXPECT_EQ(store.paced, 2) << "each request waits for its turn";
    EXPECT_EQ(fixture.server.writes().left(), 20) << "ideas write nothing";
}

TEST(MCPKeywordIdeas, saysSoWhenTheStoreAnswersNeitherAsk)
{
    HintsStore store;
    // Both asks have to fail for the tool to report an error; one that answers is enough for
    // ideas.
    store.hints("light", testing::LoopbackServer::Answer::withStatus(503));
    store.hints("light ", testing::LoopbackServer::Answer::withStatus(503));
    const OwnApp fixture(20, store.access());
    EXPECT_EQ(fixture.tool("keyword_ideas", {{"seed", "light"}}).text,
              "The store did not answer. Try again in a few minutes.");

    // Only the first ask answered: its suggestions are the ideas.
    HintsStore half;
    half.hints("light", testing::LoopbackServer::Answer::fixture("MCP/hints-light.plist"));
    half.hints("light ", testing::LoopbackServer::Answer::withStatus(404));
    const OwnApp other(20, half.access());
    const auto answer = other.tool("keyword_ideas", {{"seed", "light"}});
    ASSERT_FALSE(answer.isError) << answer.text;
    // The first list alone gives two ideas. The third in the test above came from the ask with the
    // space.
    EXPECT_EQ(answer.value.at("ideas").size(), 2u);
}

TEST(MCPKeywordIdeas, checksItsArgumentsBeforeTheStores)
{
    // With no store access, the first two calls still get the sentence about their arguments. Only
    // the valid third call gets as far as the missing stores.
    const OwnApp fixture;
    EXPECT_EQ(fixture.tool("keyword_ideas", {{"seed", "  "}}).text, "seed is required");
    EXPECT_EQ(fixture.tool("keyword_ideas", {{"seed", "light"}, {"country", "xx"}}).text,
              "« xx » is not a country the App Store sells in: give its two letters, e.g. us");
    EXPECT_EQ(fixture.tool("keyword_ideas", {{"seed", "light"}}).text, kNoStores);
}

TEST(MCPCompetitors, anAppWithoutMeasurementsHasNone)
{
    const OwnApp fixture;
    EXPECT_EQ(fixture.tool("competitors").value,
              JSON::parse(R"({"app":"App","competitors":[],"keywords_read":0,"store":"ios"})"));
}

TEST(MCPPacer, letsTheCallsOfOneWindowThroughThenWaits)
{
    testing::FakeSleeper sleeper;
    // Two calls are let through in any 60 seconds. They go at 0 and 10, so the third waits until
    // the first is 60 seconds old, at 60, and the fourth until the second is, at 70. A window that
    // restarted at 60 would let the fourth through at once.
    MCPPacer pacer(sleeper, 2, std::chrono::seconds(60));
    pacer.wait();
    sleeper.advance(std::chrono::seconds(10));
    pacer.wait();
    EXPECT_EQ(sleeper.elapsed(), 10);
    pacer.wait();
    EXPECT_EQ(sleeper.elapsed(), 60);
    pacer.wait();
    EXPECT_EQ(sleeper.elapsed(), 70);
}

} // namespace
} // namespace tallisk
