/*
 * Checks how a plan for an app that does not exist yet is refused or turned into a draft with its
 * brief and trackings. Refusals are tested on requests alone, without a database. The creating
 * tests run AppPlanner::create on a database in a temporary folder, with day and time passed in,
 * and read the rows back. The last test covers how typed text is split into the phrases of such a
 * request.
 */
#include "FirstRun/AppPlanner.h"

#include "Records/AppBrief.h"
#include "Records/Tracking.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kPlanToday{2026, 5, 4};
const auto kPlanNow = std::chrono::system_clock::time_point{std::chrono::seconds{1'777'000'000}};

// Passes every check, so a case built on it fails only for what it changes. The values are name,
// brief, store, countries and phrases.
AppPlanRequest planRequest()
{
    return {"Puddle", "Keeps a diary of the weather.", Store::appStore, {"us"}, {"weather diary"}};
}

// An expected value of nullopt means that the plan is accepted; the message is then not compared.
struct RefusalCase {
    const char* name;
    AppPlanRequest request;
    std::optional<AppPlanRefusal> expected;
    std::string message;
};

class PlanRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PlanRefusal, isTheFirstFailingCheckWithItsSentence)
{
    const auto refusal = AppPlanner::refusal(GetParam().request);
    EXPECT_EQ(refusal, GetParam().expected);
    if (refusal) {
        EXPECT_EQ(refusal->message(), GetParam().message);
    }
}

// Takes a plain function pointer, so the lambdas passed in may capture nothing. Each call edits a
// new request, which keeps the cases independent.
AppPlanRequest planWith(void (*edit)(AppPlanRequest&))
{
    auto request = planRequest();
    edit(request);
    return request;
}

// The first case fails on name, brief and countries at once, yet only the name is reported, which
// fixes the order of the checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlanRefusal,
    ::testing::Values(
        RefusalCase{"valid", planRequest(), std::nullopt, ""},
        RefusalCase{"blankNameBeforeEverythingElse",
                    AppPlanRequest{"  ", "", Store::appStore, {}, {}}, AppPlanRefusal::nameNeeded(),
                    "Give the app a name, even a working one."},
        RefusalCase{"emptyBrief", planWith([](AppPlanRequest& r) { r.brief = " \n"; }),
                    AppPlanRefusal::briefNeeded(),
                    "Say what the app does: the agent writes the listing from it."},
        RefusalCase{"briefOf500Passes", planWith([](AppPlanRequest& r) {
                        // The raw text has 502 characters, but trimming takes off the space and
                        // the line break, and 500 is still allowed.
                        r.brief = " " + std::string(500, 'a') + "\n";
                    }),
                    std::nullopt, ""},
        RefusalCase{"briefOf501",
                    planWith([](AppPlanRequest& r) { r.brief = std::string(501, 'a'); }),
                    AppPlanRefusal::briefTooLong(501),
                    "What the app does is 501 characters long: 500 at most."},
        RefusalCase{"briefCountedInCharactersNotBytes", planWith([](AppPlanRequest& r) {
                        r.brief.clear();
                        // Each é takes two bytes in UTF-8, so this brief has 1000 bytes but 500
                        // characters. Counting bytes would refuse it.
                        for (int i = 0; i < 500; ++i)
                            r.brief += "\u00e9";
                    }),
                    std::nullopt, ""},
        RefusalCase{"noCountry", planWith([](AppPlanRequest& r) { r.countries.clear(); }),
                    AppPlanRefusal::noCountry(), "Choose at least one country."},
        RefusalCase{"unknownCountry", planWith([](AppPlanRequest& r) {
                        // One unknown country refuses the whole plan, even beside a valid one. The
                        // message shows its code in upper case.
                        r.countries = {"us", "zz"};
                    }),
                    AppPlanRefusal::unknownCountry("zz"), "ZZ has no store to measure in."},
        RefusalCase{"noGooglePlayMarket", planWith([](AppPlanRequest& r) {
                        r.store = Store::googlePlay;
                        // Countries are checked against the store of the request: China has an App
                        // Store, but no Google Play market to measure in.
                        r.countries = {"cn"};
                    }),
                    AppPlanRefusal::unknownCountry("cn"), "CN has no store to measure in."}),
    [](const auto& info) { return std::string(info.param.name); });

class PlanningAnApp : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
    TalliskDatabase db{folder / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout};
};

TEST_F(PlanningAnApp, createsAMarkedDraftWithItsKeywordsAndBrief)
{
    auto request = planRequest();
    request.name = "  Puddle ";
    request.brief = "  Keeps a diary of the weather. \n";
    request.countries = {"US", "FR"};
    // The second phrase equals the first once trimmed and compared without case. Two phrases in
    // two countries make the four trackings expected below.
    request.phrases = {"weather diary", " Weather Diary ", "rain log"};

    const auto app = AppPlanner::create(request, db, kPlanToday, kPlanNow);
    EXPECT_TRUE(app.isDraft());
    EXPECT_EQ(app.storeID.size(), 14u);
    EXPECT_EQ(app.name, "Puddle");
    EXPECT_TRUE(app.isMine);
    EXPECT_EQ(app.label, std::nullopt);
    EXPECT_TRUE(db.unreleasedApps().contains(*app.id));
    EXPECT_EQ(db.brief(*app.id)->text, "Keeps a diary of the weather.");

    std::set<std::pair<std::string, std::string>> tracked;
    for (const auto& row : db.trackings()) {
        EXPECT_EQ(row.since, kPlanToday);
        tracked.insert({row.phrase.market.country, row.phrase.text});
    }
    EXPECT_EQ(tracked, (std::set<std::pair<std::string, std::string>>{{"fr", "rain log"},
                                                                      {"fr", "weather diary"},
                                                                      {"us", "rain log"},
                                                                      {"us", "weather diary"}}));
}

TEST_F(PlanningAnApp, aRefusedPlanWritesNothingAndAPlanWithoutPhrasesTracksNothing)
{
    auto refused = planRequest();
    refused.countries.clear();
    // The refusal is thrown before anything is written, so no half-made draft is left.
    EXPECT_THROW(AppPlanner::create(refused, db, kPlanToday, kPlanNow), AppPlanRefusal);
    EXPECT_TRUE(db.apps().empty());

    // Phrases, unlike countries, are optional: without any the draft is created and simply tracks
    // nothing.
    auto bare = planRequest();
    bare.phrases.clear();
    const auto app = AppPlanner::create(bare, db, kPlanToday, kPlanNow);
    EXPECT_TRUE(app.id.has_value());
    EXPECT_TRUE(db.trackings().empty());
}

TEST_F(PlanningAnApp, tracksTheLocalWordChosenInsteadOfAPhrase)
{
    testing::RunScenario scenario(db);
    const auto market = Market::appStore("fr", "fr");
    const auto english = scenario.phrase("weather diary", market);
    const auto french = scenario.phrase("journal météo", market);
    // This row says that in the French market the second phrase is measured in place of the first.
    // It has to exist before create runs, because create looks it up while adding the trackings.
    db.write([&](Connection& c) {
        Statement s(c, "INSERT INTO local_word (phrase_id, used_phrase_id) VALUES (?, ?)");
        s.bindAll(*english.id, *french.id);
        s.run();
    });

    auto request = planRequest();
    request.countries = {"fr"};
    request.phrases = {"weather diary"};
    const auto app = AppPlanner::create(request, db, kPlanToday, kPlanNow);
    const auto rows = db.trackings();
    // Exactly one row: the chosen word replaces the English phrase instead of being tracked next
    // to it. The ASSERT also guards the indexing below.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].app.id, app.id);
    EXPECT_EQ(rows[0].phrase.id, french.id);
}

TEST(PlanPhrases, splitAtCommasAndLineBreaksKeepingTheFirstSpelling)
{
    // Case and the doubled space are ignored when phrases are compared, so the second is a repeat
    // and the first spelling stays.
    EXPECT_EQ(AppPlanner::phrases("Weather diary, weather  DIARY\nrain log"),
              (std::vector<std::string>{"Weather diary", "rain log"}));
    // Pieces that are blank after trimming are dropped, so stray commas give no phrases.
    EXPECT_EQ(AppPlanner::phrases(" , ,  ,"), std::vector<std::string>{});
    // The Unicode line and paragraph separators, the next-line character, vertical tab and form
    // feed split like a newline. The pair \r\n leaves no blank phrase between "a" and "b".
    EXPECT_EQ(AppPlanner::phrases("a\r\nb\u2028c\u0085d\u2029e\vf\fg"),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    // A composed and a decomposed é are one phrase.
    EXPECT_EQ(AppPlanner::phrases("caf\u00e9,cafe\u0301"), std::vector<std::string>{"caf\u00e9"});
}

} // namespace
} // namespace tallisk
