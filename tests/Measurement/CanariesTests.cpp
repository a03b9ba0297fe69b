/*
 * Tests the daily checks that search for something whose answer is known: an own app should rank
 * near the top for its own names, and the app search should list apps in the same order as the
 * website. The first tests call the name and app selection directly, the next give one market's
 * check scripted answers, and the last run the whole measurement and read back records, alerts and
 * kept result pages. A verdict has three values: passed, failed, or none when the answers could
 * not be judged.
 */
#include "Measurement/Canaries.h"

#include "Measurement/MeasurementRunner.h"
#include "Records/Alert.h"
#include "Records/CanaryRecord.h"
#include "Records/ListingSnapshot.h"
#include "Records/NameResult.h"
#include "Storage/Statement.h"
#include "Strings/Health.h"
#include "Strings/Language.h"
#include "Strings/TextHelpers.h"

#include "Support/LogCapture.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::pageOf;
using testing::RunKit;
using testing::ScriptedSearchService;
using Web = std::vector<std::optional<std::string>>;

const Day kCanariesToday{2026, 3, 2}; // the kit's virtual clock starts at 10:00 UTC that day
const Market kCanariesUS = Market::appStore("us", "en");

// Apps made with the default share id 7. Tests with two such apps still tell them apart, because a
// name check is labelled by store id, as in name:123.
TrackedApp app(std::string storeID, std::string name, std::int64_t id = 7)
{
    TrackedApp made;
    made.id = id;
    made.storeID = std::move(storeID);
    made.name = std::move(name);
    made.isMine = true;
    return made;
}

// An id's place in the list is its rank: in {"1", "123"} the app 123 is second.
SearchResult page(const std::vector<std::string>& ids)
{
    return SearchResult::page(pageOf(ids), std::nullopt, std::nullopt);
}

// The page has 123 in first place, so a check that overlooked the spelling correction would pass.
// Getting no verdict shows that the correction was taken into account.
SearchResult corrected(std::string to)
{
    auto read = pageOf({"123"});
    read.spellCorrection = std::move(to);
    return SearchResult::page(read, std::nullopt, std::nullopt);
}

// Counts from 1, so the ids of numbered(60) begin with the eight of kSameOrder.
std::vector<std::string> numbered(int count)
{
    std::vector<std::string> ids;
    for (int at = 1; at <= count; ++at)
        ids.push_back(std::to_string(at));
    return ids;
}

const Web kSameOrder{"1", "2", "3", "4", "5", "6", "7", "8"};
// The same eight ids as above, so only a comparison of order, not of membership, can tell the two
// apart.
const Web kReversed{"8", "7", "6", "5", "4", "3", "2", "1"};

// --- The names searched and the apps checked

TEST(CanaryNames, searchesEachDistinctNameOnceListingNameFirst)
{
    EXPECT_EQ(Canaries::names(std::nullopt, app("1", "Notes")), std::vector<std::string>{"Notes"});
    EXPECT_EQ(Canaries::names("Notes", app("1", "Notes")), std::vector<std::string>{"Notes"});
    // Without a label the part before the colon is searched as well, after the listing name and
    // the full stored name.
    EXPECT_EQ(Canaries::names("Bloc-notes", app("1", "Notes:  Daily Journal")),
              (std::vector<std::string>{"Bloc-notes", "Notes:  Daily Journal", "Notes"}));
    // A label replaces the shortened name: "My notes" is searched and plain "Notes" is not.
    auto labelled = app("1", "Notes - Journal");
    labelled.label = "My notes";
    EXPECT_EQ(Canaries::names(std::nullopt, labelled),
              (std::vector<std::string>{"Notes - Journal", "My notes"}));
}

TEST(CanaryOwnApps, keepsEachReleasedOwnAppOnceInTheOrderMet)
{
    const auto notes = app("1", "Notes", 1);
    const auto drafted = app("2", "Draft", 2);
    auto rival = app("3", "Rival", 3);
    rival.isMine = false;
    auto unsaved = app("4", "Unsaved");
    unsaved.id.reset();

    std::vector<TrackingRow> rows;
    // Notes comes twice, as an app with two tracked phrases would, and must be returned once.
    // Rival is left out because it is not an own app, and drafted because its id 2 is on the
    // unreleased list.
    for (const auto& tracked : {rival, notes, drafted, notes, unsaved}) {
        TrackingRow row;
        row.app = tracked;
        rows.push_back(row);
    }
    // An app with no id counts as id -1 against the unreleased list.
    EXPECT_EQ(Canaries::ownApps(rows, {2}), (std::vector{notes, unsaved}));
    EXPECT_EQ(Canaries::ownApps(rows, {2, -1}), (std::vector{notes}));
}

// --- One market's name canaries

struct NameCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> names;
    std::vector<SearchResult> answers; // to the names, in order
    // Empty when no search could be judged, which is different from false.
    std::optional<bool> passed;
    std::string detail;
    std::int64_t searches;
    // Positions in the list of names whose result page is kept. A failed or corrected search
    // leaves a gap: {1} means that only the second name's page was kept.
    std::vector<int> keptAttempts;
};

class NameCanary : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameCanary, judgesTheAppsPlaceForItsNames)
{
    const auto& param = GetParam();
    ScriptedSearchService search;
    // A case may give fewer answers than names. The names left over are those the check should not
    // reach, and the count of searches confirms that it stopped.
    for (std::size_t at = 0; at < param.names.size() && at < param.answers.size(); ++at)
        search.script(Store::appStore, param.names[at], "us", {param.answers[at]});

    // No cross-check phrase is given, so the only result is the name check.
    const auto outcome = Canaries::check(kCanariesUS, {{app("123", "Notes"), param.names}},
                                         std::nullopt, {}, search);

    ASSERT_EQ(outcome.results.size(), 1u);
    const auto& result = outcome.results[0];
    EXPECT_EQ(result.kind, "name:123");
    EXPECT_EQ(result.market, kCanariesUS);
    EXPECT_EQ(result.passed, param.passed);
    EXPECT_EQ(result.detail, param.detail);
    EXPECT_EQ(outcome.searches, param.searches);
    // The outcome's own count is compared with the calls the fake received, so a search that goes
    // uncounted is noticed.
    EXPECT_EQ(static_cast<std::int64_t>(search.calls().size()), param.searches);
    std::vector<int> kept;
    for (const auto& named : result.names)
        kept.push_back(named.attempt);
    EXPECT_EQ(kept, param.keptAttempts);
    EXPECT_FALSE(outcome.offline);
}

// Third place passes and fourth fails, and the first name that passes ends the searches. An app
// listed twice, at 4 and 5, counts at 4. Failed and corrected searches are left out of the
// verdict: blocked and then absent gives false, while two corrections give none. With no names
// there is still one result, with no verdict and an empty detail.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameCanary,
    ::testing::Values(
        NameCase{"fourthForEveryName",
                 {"Notes - Journal", "Notes"},
                 {page({"1", "2", "3", "123"}), page({"1", "2", "3", "123", "123"})},
                 false,
                 "« Notes - Journal »: #4 · « Notes »: #4",
                 2,
                 {0, 1}},
        NameCase{"secondForTheFirstNameStopsThere",
                 {"Notes - Journal", "Notes"},
                 {page({"1", "123"})},
                 true,
                 "« Notes - Journal »: #2",
                 1,
                 {0}},
        NameCase{"aLaterNameCanStillPass",
                 {"Notes - Journal", "Notes"},
                 {page({"1", "2"}), page({"1", "2", "123"})},
                 true,
                 "« Notes - Journal »: absent · « Notes »: #3",
                 2,
                 {0, 1}},
        NameCase{"correctedSearchesGiveNoVerdict",
                 {"Notes - Journal", "Notes"},
                 {corrected("notes journal"), corrected("nodes")},
                 std::nullopt,
                 "« Notes - Journal »: corrected to « notes journal » · « Notes »: corrected to "
                 "« nodes »",
                 2,
                 {}},
        NameCase{"aFailedSearchGivesNoVerdictOfItsOwn",
                 {"Notes - Journal", "Notes"},
                 {SearchResult::failed(FailureReason::blocked), page({"1"})},
                 false,
                 "« Notes - Journal »: search failed (blocked) · « Notes »: absent",
                 2,
                 {1}},
        NameCase{"noNamesNoSearch", {}, {}, std::nullopt, "", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- One market's cross-check

struct CrossCase {
    const char* name;
    // An empty outer value is a website search that got no answer, and it ends the attempts.
    std::vector<std::optional<Web>> web; // the website's answers, in order
    // One for each website search that answered, since the app search is made only after the
    // website has given an order to compare with.
    std::vector<SearchResult> native;    // the app search's answers, in order
    std::optional<bool> passed;
    std::string detail;
    std::int64_t webAnswered;
    std::int64_t webUnanswered;
};

class CrossCheckCanary : public ::testing::TestWithParam<CrossCase> {};

// Stops at the first agreement, at the first search without an answer, or after three
// disagreements.
TEST_P(CrossCheckCanary, triesUpToThreeTimesAndSaysWhatItSaw)
{
    const auto& param = GetParam();
    ScriptedSearchService search;
    // The website and the app search are scripted separately for the same phrase, and each takes
    // its next answer at each attempt.
    search.scriptWebTopAnswers("notes app", "us", param.web);
    search.script(Store::appStore, "notes app", "us", param.native);

    const auto outcome = Canaries::check(kCanariesUS, {}, "notes app", {}, search);

    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].kind, "crosscheck");
    EXPECT_EQ(outcome.results[0].passed, param.passed);
    EXPECT_EQ(outcome.results[0].detail, param.detail);
    EXPECT_TRUE(outcome.results[0].names.empty());
    EXPECT_EQ(outcome.webAnswered, param.webAnswered);
    EXPECT_EQ(outcome.webUnanswered, param.webUnanswered);
    // Each answered website search is followed by one app search.
    EXPECT_EQ(outcome.searches, param.webAnswered);
    EXPECT_EQ(static_cast<std::int64_t>(search.calls().size()), param.webAnswered);
}

// A disagreement already seen stays a failure even if a later attempt gets no answer; without one
// there is no verdict. The detail counts only the attempts that were compared: in the last case
// the website answered twice, but the second app search failed, so the text says 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CrossCheckCanary,
    ::testing::Values(
        CrossCase{"agreesAtOnce",
                  {kSameOrder},
                  {page(numbered(60))},
                  true,
                  "« notes app »: same order (attempt 1)",
                  1,
                  0},
        CrossCase{"agreesAtTheSecondAttempt",
                  {kReversed, kSameOrder},
                  {page(numbered(60)), page(numbered(60))},
                  true,
                  "« notes app »: same order (attempt 2)",
                  2,
                  0},
        CrossCase{"disagreesThreeTimes",
                  {kReversed, kReversed, kReversed},
                  {page(numbered(60)), page(numbered(60)), page(numbered(60))},
                  false,
                  "« notes app »: different order (3 attempts)",
                  3,
                  0},
        CrossCase{"disagreesThenTheWebsiteFallsSilent",
                  {kReversed, std::nullopt},
                  {page(numbered(60))},
                  false,
                  "« notes app »: different order (1 attempts) · then web search unavailable",
                  1,
                  1},
        CrossCase{"noWebsiteAnswerNoVerdict",
                  {std::nullopt},
                  {},
                  std::nullopt,
                  "web search unavailable",
                  0,
                  1},
        CrossCase{"aFailedAppSearchNoVerdict",
                  {kSameOrder},
                  {SearchResult::failed(FailureReason::transient)},
                  std::nullopt,
                  "search failed: transient",
                  1,
                  0},
        CrossCase{"disagreesThenTheAppSearchFails",
                  {kReversed, kSameOrder},
                  {page(numbered(60)), SearchResult::failed(FailureReason::invalidResponse)},
                  false,
                  "« notes app »: different order (1 attempts) · then search failed: "
                  "invalidResponse",
                  2,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CrossCheckCanary, runsOnlyOnTheiPhoneAppStoreAndNotOnceSettled)
{
    for (const auto& market :
         {Market::on(Store::iPad, "us", "en"), Market::on(Store::mac, "us", "en"),
          Market::googlePlay("us", "en")}) {
        ScriptedSearchService search;
        // The website would agree if it were asked, so an empty result means that the check was
        // skipped, not that it failed.
        search.scriptWebTop("notes app", "us", kSameOrder);
        EXPECT_TRUE(Canaries::check(market, {}, "notes app", {}, search).results.empty());
        EXPECT_TRUE(search.webTopCalls().empty());
    }

    ScriptedSearchService search;
    search.scriptWebTop("notes app", "us", kSameOrder);
    // The set names the kinds already settled for this market. Both possible checks are in it, so
    // neither search service may be called.
    const auto outcome = Canaries::check(kCanariesUS, {{app("123", "Notes"), {"Notes"}}},
                                         "notes app", {"crosscheck", "name:123"}, search);
    EXPECT_TRUE(outcome.results.empty());
    EXPECT_TRUE(search.calls().empty());
    EXPECT_TRUE(search.webTopCalls().empty());
}

TEST(CanaryOffline, stopsTheMarketWithWhatItHad)
{
    ScriptedSearchService search;
    search.script(Store::appStore, "Notes", "us", {page({"123"})});
    search.script(Store::appStore, "Tasks", "us", {SearchResult::offline()});
    search.scriptWebTop("notes app", "us", kSameOrder);

    // Notes passes with the first search and Tasks goes offline with the second. Tasks therefore
    // leaves no result, Tasks Pro is not searched and the cross-check does not start, but the
    // offline search still counts, which makes 2.
    const auto outcome = Canaries::check(
        kCanariesUS,
        {{app("123", "Notes"), {"Notes"}}, {app("456", "Tasks"), {"Tasks", "Tasks Pro"}}},
        "notes app", {}, search);

    EXPECT_TRUE(outcome.offline);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_EQ(outcome.results[0].kind, "name:123");
    EXPECT_EQ(outcome.searches, 2);
    EXPECT_TRUE(search.webTopCalls().empty());
}

// --- The canaries phase of a run

// A kit with the own App Store app "123" named "Notes" tracking "notes app" in us since today.
struct CanaryKit : RunKit {
    // The base kit is complete before these members are built, so its scenario can already save
    // the app and the phrase.
    TrackedApp own = scenario.ownApp(Store::appStore, "123", "Notes");
    Phrase notesApp = scenario.phrase("notes app", kCanariesUS);

    // Tracking is what brings the market into the run and gives the cross-check its phrase, so
    // each test here starts with one name check and one cross-check to do.
    CanaryKit() { scenario.track(own, notesApp, kCanariesToday); }

    std::vector<CanaryRecord> records() const { return db.canaries(kCanariesToday); }
    std::vector<Alert> alerts(AlertKind kind) const
    {
        auto all = db.alerts(kCanariesToday);
        std::erase_if(all, [&](const Alert& alert) { return alert.kind != kind; });
        return all;
    }
    // Counts a term in all markets together, so a test with several countries has to add them up.
    std::int64_t searchesOf(std::string_view term) const
    {
        const auto calls = search.calls();
        return std::count_if(calls.begin(), calls.end(),
                             [&](const auto& call) { return call.term == term; });
    }
    // Three quiet days of searches of "Notes" in `market`, then today "999" in first place: a
    // newcomer the name watch alerts on.
    void seedNewcomer(std::string_view market)
    {
        // Writes February 27 and 28 and March 1 with 123 alone in first place, then March 2 with
        // 999 first and 123 second. The earlier days give the watch something to compare today
        // with.
        for (int back = 3; back >= 0; --back) {
            const auto day = kCanariesToday.adding(-back);
            std::vector<NameResult> rows;
            for (const auto& [rank, id] :
                 back == 0 ? std::vector<std::pair<int, std::string>>{{1, "999"}, {2, "123"}}
                           : std::vector<std::pair<int, std::string>>{{1, "123"}}) {
                rows.push_back(NameResult{day, std::string(market), *own.id, "Notes", 0, rank, id,
                                          "App " + id, id == "123"});
            }
            // Saved one day at a time, under the same market, app and term, so that the days form
            // one history.
            db.keepNameSearch(rows, day, market, *own.id, "Notes");
        }
    }
};

TEST(CanariesPhase, anOwnAppFourthForItsNameFailsRaisesItsAlertAndKeepsItsPage)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CanaryKit kit;
    // Fourth is the best place that still fails, so this also holds the limit in a whole run.
    kit.search.script(Store::appStore, "Notes", "us", {page({"1", "2", "3", "123", "5"})});
    const auto started = kit.clock.now();
    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);

    const auto records = kit.records();
    // The records are read back with the cross-check first, although the names are searched before
    // it. Tests that pick a record by index rely on this.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, "crosscheck");
    EXPECT_EQ(records[0].passed, std::nullopt);
    // No website answer was scripted, so this check has no verdict. It still counts towards the
    // total of 2 but raises no alert; the single alert below is the name check's.
    EXPECT_EQ(records[0].detail, "web search unavailable");
    EXPECT_EQ(records[1].market, "ios:us");
    EXPECT_EQ(records[1].kind, "name:123");
    EXPECT_EQ(records[1].passed, false);
    EXPECT_EQ(records[1].detail, "« Notes »: #4");
    // The time comes from the kit's virtual clock, so it can be compared exactly.
    EXPECT_EQ(records[1].checkedAt, started);
    EXPECT_EQ(report->canariesTotal, 2);

    const auto alerts = kit.alerts(AlertKind::canaryFailed);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].subject, "ios:us");
    EXPECT_EQ(alerts[0].message, Strings::canaryFailed(Store::appStore, "us", "name"));

    const auto kept = kit.db.nameResults(*kit.own.id, kCanariesToday, kCanariesToday);
    // The whole page is kept, rivals included, and a failed check does not prevent it. Index 3 is
    // the app's fourth place.
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept[3].storeID, "123");
    EXPECT_TRUE(kept[3].isSelf);
    EXPECT_EQ(kept[3].market, "ios:us");
    EXPECT_EQ(kept[3].term, "Notes");
}

TEST(CanariesPhase, whatPassedIsNotCheckedAgainThatDayWhatFailedIs)
{
    CanaryKit kit;
    const auto tasks = kit.scenario.ownApp(Store::appStore, "456", "Tasks");
    // Two own apps on one phrase: the market gets two name checks but a single cross-check. Tasks
    // has no scripted answer and fails in both runs.
    kit.scenario.track(tasks, kit.notesApp, kCanariesToday);
    kit.search.script(Store::appStore, "Notes", "us", {page({"123"})});
    kit.search.script(Store::appStore, "notes app", "us", {page(numbered(60))});
    kit.search.scriptWebTop("notes app", "us", kSameOrder);

    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));
    // Moves the clock so that the second check of Tasks has a time of its own.
    kit.clock.advance(2h);
    const auto second = kit.clock.now();
    ASSERT_TRUE(runner.run(RunTrigger::interval));

    EXPECT_EQ(kit.searchesOf("Notes"), 1);
    // The cross-check passed in the first run, so the website is not asked a second time.
    EXPECT_EQ(kit.search.webTopCalls().size(), 1u);
    EXPECT_EQ(kit.searchesOf("Tasks"), 2);
    const auto records = kit.records();
    // Three records, not four: the second verdict on Tasks replaces the first, and its time below
    // is that of the second run.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].passed, true);
    EXPECT_EQ(records[1].passed, true);
    EXPECT_EQ(records[2].kind, "name:456");
    EXPECT_EQ(records[2].passed, false);
    EXPECT_EQ(records[2].checkedAt, second);
    // One canary alert a day per market, whichever failed first.
    EXPECT_EQ(kit.alerts(AlertKind::canaryFailed).size(), 1u);
}

TEST(CanariesPhase, anUnreleasedAppIsNotSearchedByName)
{
    CanaryKit kit;
    // Only the check by name depends on the release. The app's phrase is still tracked, so the
    // cross-check stays.
    kit.db.setUnreleased(*kit.own.id, true);
    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    EXPECT_EQ(kit.searchesOf("Notes"), 0);
    const auto records = kit.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, "crosscheck");
}

TEST(CanariesPhase, marketsDifferingOnlyInLanguageShareTheirRecords)
{
    CanaryKit kit;
    // A second market in the same country. Its records are kept under ios:us as well, because that
    // key has no language in it.
    const auto spanish = kit.scenario.phrase("notas", Market::appStore("us", "es"));
    kit.scenario.track(kit.own, spanish, kCanariesToday);
    // The answers are used in order: fifth place for the first market checked, first place for the
    // second.
    kit.search.script(Store::appStore, "Notes", "us",
                      {page({"1", "2", "3", "4", "123"}), page({"123"})});

    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    // Both are checked in the run; the later check's verdict stands.
    EXPECT_EQ(kit.searchesOf("Notes"), 2);
    const auto records = kit.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].kind, "name:123");
    EXPECT_EQ(records[1].passed, true);
    EXPECT_EQ(records[1].detail, "« Notes »: #1");
    // The alert from the first, failed check stays although the later one passed and replaced its
    // record.
    EXPECT_EQ(kit.alerts(AlertKind::canaryFailed).size(), 1u);
}

TEST(CanariesPhase, searchesTheListingNameThenTheStoredAndShownNames)
{
    CanaryKit kit;
    auto renamed = kit.own;
    // The kit's app has no label, so its shown name is the part before the dash, "Notes". With the
    // listing's name that makes three different names.
    renamed.name = "Notes - Journal";
    kit.db.upsert(renamed);
    ListingSnapshot listing;
    listing.fields[ListingField::name] = "Bloc-notes";
    // Read the day before: today's listing is not in yet.
    kit.db.saveSnapshot(kCanariesToday.adding(-1), *kit.own.id, "us", listing,
                        kit.clock.now() - 24h);

    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    std::vector<std::string> terms;
    for (const auto& call : kit.search.calls())
        terms.push_back(call.term);
    // The run searches for more than the names, so only the first three terms are compared. The
    // size is checked first because the range below would otherwise reach past the end.
    ASSERT_GE(terms.size(), 3u);
    EXPECT_EQ(std::vector(terms.begin(), terms.begin() + 3),
              (std::vector<std::string>{"Bloc-notes", "Notes - Journal", "Notes"}));
    // All three names are tried because none of them passes, and they share one record whose
    // detail lists them in the order searched.
    EXPECT_EQ(kit.records()[1].detail,
              "« Bloc-notes »: absent · « Notes - Journal »: absent · « Notes »: absent");
}

TEST(CanariesPhase, goingOfflineStopsTheChecksButNotTheNameWatch)
{
    CanaryKit kit;
    // With the kit's own us the app is now tracked in three markets, which are checked in the
    // order de, fr, us.
    for (const auto* country : {"de", "fr"}) {
        const auto phrase = kit.scenario.phrase("notes app", Market::appStore(country, "en"));
        kit.scenario.track(kit.own, phrase, kCanariesToday);
    }
    kit.search.script(Store::appStore, "Notes", "de", {page({"123"})});
    // The connection goes at the second market, so one market before it is complete and one after
    // it is untouched.
    kit.search.script(Store::appStore, "Notes", "fr", {SearchResult::offline()});
    // The name watch works from results already in the database. That is why it can still raise
    // its alert for us, where this run made no search by name.
    kit.seedNewcomer("ios:us");

    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->stoppedOffline);

    const auto records = kit.records();
    ASSERT_EQ(records.size(), 2u); // ios:de only: its name canary and its cross-check
    EXPECT_EQ(records[0].market, "ios:de");
    EXPECT_EQ(records[1].market, "ios:de");
    EXPECT_EQ(kit.searchesOf("Notes"), 2); // de, then fr; us never
    const auto watched = kit.alerts(AlertKind::anotherAppOnName);
    ASSERT_EQ(watched.size(), 1u);
    // The subject joins the own app's id and the newcomer's, so it tells which app was overtaken
    // and by which.
    EXPECT_EQ(watched[0].subject, "ios:123|999");
}

TEST(CanariesPhase, aDatabaseFailureIsAChecksProblemAndTheNameWatchStillRuns)
{
    // The problem is compared with English words below, so the language is fixed for the length of
    // the test.
    const Strings::ScopedLanguage english(UILanguage::en);
    CanaryKit kit;
    kit.seedNewcomer("ios:us");
    // Refuses each row written to the canary table, so the searches can be made but their verdicts
    // cannot be saved. This trigger is part of the database itself and acts on all its
    // connections.
    kit.db.write([](Connection& c) {
        c.execute("CREATE TRIGGER refuse BEFORE INSERT ON canary BEGIN "
                  "SELECT RAISE(ABORT, 'refused'); END");
    });

    auto runner = kit.runner();
    const auto report = runner.run(RunTrigger::schedule);
    ASSERT_TRUE(report);
    // The failure is caught within the run: there is still a report, with this one problem in it.
    ASSERT_EQ(report->problems.size(), 1u);
    EXPECT_TRUE(report->problems[0].starts_with("Today’s checks couldn’t run"));
    // The newcomer's alert shows that the step after the failed one was reached.
    EXPECT_EQ(kit.alerts(AlertKind::anotherAppOnName).size(), 1u);
}

TEST(CanariesPhase, storeIdsOfUnknownFormAreNeverKept)
{
    CanaryKit kit;
    // The two middle ids are not plain numbers like the App Store ids around them. The bar in the
    // second is also the sign that separates two ids in an alert's subject, as in ios:123|999.
    kit.search.script(Store::appStore, "Notes", "us", {page({"1", "../../evil", "123|9", "123"})});
    // Starts before the run so that the message about skipped ids is captured.
    const testing::LogCapture log;
    auto runner = kit.runner();
    ASSERT_TRUE(runner.run(RunTrigger::schedule));

    std::vector<std::string> kept;
    for (const auto& result : kit.db.nameResults(*kit.own.id, kCanariesToday, kCanariesToday))
        kept.push_back(result.storeID + "@" + std::to_string(result.rank));
    // Ranks are those of the page as it was read: leaving out the second and third entries does
    // not move 123 up from 4 to 2.
    EXPECT_EQ(kept, (std::vector<std::string>{"1@1", "123@4"}));
    EXPECT_NE(log.lines().find("store id of unknown form was skipped"), std::string::npos);
}

} // namespace
} // namespace tallisk
