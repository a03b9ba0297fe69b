/*
 * Checks two phases of a measurement run against a scripted search service and a test database:
 * filling in app names missing from saved result pages, and keeping the pages found by searching
 * for an app's name. The naming tests start from one saved page, script the lookup's answer, run
 * the phase with a table of countries and ids, then read back the page and the app records. The
 * keeping tests pass ready-made pages and read back the stored rows. SQLite triggers make chosen
 * writes fail, to pin down what survives.
 */
#include "Measurement/MeasurementRunner.h"

#include "Records/NameResult.h"
#include "Records/StoreApp.h"
#include "Storage/StorageError.h"

#include "Support/LogCapture.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::RunKit;
using testing::RunPhases;

const Day kResultNamesToday{2026, 3, 2};
const Market kResultNamesUS = Market::appStore("us", "en");

LookupReading reading(std::string name)
{
    LookupReading read;
    read.name = std::move(name);
    read.icon = "https://example.invalid/128x128bb.png";
    read.rating = 4.5;
    read.ratingCount = 120;
    return read;
}

// A kit whose page of "notes" today lists "1" and "3" unnamed and "2" as "Known".
struct NamingKit : RunKit {
    Phrase notes = scenario.phrase("notes", kResultNamesUS);
    // The base class is spelled out because this member hides the inherited function of the same
    // name.
    MeasurementRunner runner = RunKit::runner();

    NamingKit()
    {
        db.saveSerp(
            kResultNamesToday, *notes.id,
            {{"1", "", std::nullopt}, {"2", "Known", std::nullopt}, {"3", "", std::nullopt}});
    }

    std::vector<std::string> serpNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : db.serp(kResultNamesToday, *notes.id))
            names.push_back(entry.name);
        return names;
    }
};

TEST(ResultNames, looksUpEachCountryOnceAndNamesOnlyWhatStaysUnnamed)
{
    NamingKit kit;
    kit.search.scriptLookup("us", {{"1", reading("One")}, {"2", reading("Two")}});
    // The ids go in as 3, 2, 1 and leave as one sorted batch. "2" is asked for too, although its
    // row has a name, because the answer also feeds the app records.
    RunPhases::name(kit.runner, {{"de", {}}, {"us", {"3", "2", "1"}}}, kResultNamesToday);

    // No lookup for a country without ids; one with every id of the country, in text order.
    EXPECT_EQ(kit.search.lookupCalls(),
              (std::vector<testing::ScriptedSearchService::LookupCall>{{{"1", "2", "3"}, "us"}}));
    // "2" keeps its name; "3" got no answer and waits for a later run.
    EXPECT_EQ(kit.serpNames(), (std::vector<std::string>{"One", "Known", ""}));

    const auto one = kit.db.storeApp(Store::appStore, "1", "us");
    ASSERT_TRUE(one);
    EXPECT_EQ(*one, (StoreApp{Store::appStore, "1", "us", "One", reading("One").face(),
                              kit.clock.now()}));
    // "2" gets a record even though its row kept "Known"; an id without an answer leaves none.
    EXPECT_TRUE(kit.db.storeApp(Store::appStore, "2", "us"));
    EXPECT_FALSE(kit.db.storeApp(Store::appStore, "3", "us"));
}

TEST(ResultNames, anEmptyTableLooksUpNothing)
{
    NamingKit kit;
    RunPhases::name(kit.runner, {}, kResultNamesToday);
    EXPECT_TRUE(kit.search.lookupCalls().empty());
}

TEST(ResultNames, idsOfUnknownFormAreNeitherLookedUpNorWritten)
{
    NamingKit kit;
    const testing::LogCapture log;
    // "1e5" has a letter, "../icons/x" is a path and "1234567890123" has 13 digits, so the lookup
    // gets "1" alone. Bad ids drop out one by one and don't spoil the country.
    RunPhases::name(kit.runner, {{"us", {"1", "1e5", "../icons/x", "1234567890123"}}},
                    kResultNamesToday);
    ASSERT_EQ(kit.search.lookupCalls().size(), 1u);
    EXPECT_EQ(kit.search.lookupCalls()[0].ids, std::vector<std::string>{"1"});
    EXPECT_NE(log.lines().find("store id of unknown form was skipped"), std::string::npos);

    // Letters and a dot don't fit an App Store id, so France has nothing left to ask and the count
    // stays at 1.
    RunPhases::name(kit.runner, {{"fr", {"com.example"}}}, kResultNamesToday);
    EXPECT_EQ(kit.search.lookupCalls().size(), 1u);
}

TEST(ResultNames, aFailedWriteEndsTheNamingWithNothingOfThatCountry)
{
    NamingKit kit;
    kit.search.scriptLookup("fr", {{"1", reading("Un")}});
    kit.search.scriptLookup("us", {{"3", reading("Three")}});
    kit.db.write([](Connection& c) {
        c.execute("CREATE TRIGGER refuse BEFORE UPDATE ON serp BEGIN "
                  "SELECT RAISE(ABORT, 'refused'); END");
    });

    // France comes first and its write fails, so the exception leaves the phase before the United
    // States is looked up. The app record for France must be missing too: it may not outlive the
    // failed page update.
    EXPECT_THROW(RunPhases::name(kit.runner, {{"fr", {"1"}}, {"us", {"3"}}}, kResultNamesToday),
                 StorageError);
    EXPECT_EQ(kit.search.lookupCalls().size(), 1u);
    EXPECT_FALSE(kit.db.storeApp(Store::appStore, "1", "fr"));
}

// --- Keeping the name pages

NamePage namePage(std::string term, int attempt, const std::vector<std::string>& ids)
{
    return NamePage{std::move(term), attempt, testing::pageOf(ids)};
}

struct KeepingKit : RunKit {
    TrackedApp own = scenario.ownApp(Store::appStore, "123", "Notes");
    MeasurementRunner runner = RunKit::runner();

    std::vector<std::string> kept() const
    {
        std::vector<std::string> rows;
        for (const auto& result : db.nameResults(*own.id, kResultNamesToday, kResultNamesToday))
            rows.push_back(result.term + "#" + std::to_string(result.rank) + "=" + result.storeID);
        return rows;
    }
};

TEST(KeepNames, keepsNothingWithoutASavedApp)
{
    KeepingKit kit;
    const std::vector pages{namePage("Notes", 0, {"1", "123"})};
    RunPhases::keepNames(kit.runner, pages, nullptr, kResultNamesToday, kResultNamesUS);
    // A copy without an id stands for an app not yet saved. kept() reads by the saved app's id, so
    // rows wrongly written under it would show.
    auto unsaved = kit.own;
    unsaved.id.reset();
    RunPhases::keepNames(kit.runner, pages, &unsaved, kResultNamesToday, kResultNamesUS);
    EXPECT_TRUE(kit.kept().empty());
}

TEST(KeepNames, aSearchKeptAgainReplacesThatTermsRows)
{
    KeepingKit kit;
    RunPhases::keepNames(kit.runner, {namePage("Notes", 0, {"1", "2", "123"})}, &kit.own,
                         kResultNamesToday, kResultNamesUS);
    // The second page is one shorter. Overwriting rank by rank would leave the old "Notes#3=123"
    // behind, so the term's earlier rows have to go.
    RunPhases::keepNames(kit.runner, {namePage("Notes", 0, {"1", "123"})}, &kit.own,
                         kResultNamesToday, kResultNamesUS);
    EXPECT_EQ(kit.kept(), (std::vector<std::string>{"Notes#1=1", "Notes#2=123"}));
}

TEST(KeepNames, aPageThatCannotBeKeptStopsTheRestWithALogLine)
{
    KeepingKit kit;
    kit.db.write([](Connection& c) {
        c.execute("CREATE TRIGGER refuse BEFORE INSERT ON name_watch WHEN NEW.term = 'Second' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    const testing::LogCapture log;
    // "First" stays stored, so a later failure doesn't undo it. "Third" is missing although the
    // trigger would have let it pass: the phase ends at the failure, with a log line and no
    // exception.
    RunPhases::keepNames(kit.runner,
                         {namePage("First", 0, {"123"}), namePage("Second", 1, {"123"}),
                          namePage("Third", 2, {"123"})},
                         &kit.own, kResultNamesToday, kResultNamesUS);

    EXPECT_EQ(kit.kept(), std::vector<std::string>{"First#1=123"});
    EXPECT_NE(log.lines().find("2026-03-02 ios:us checks: the name's results couldn't be kept: "),
              std::string::npos);
}

TEST(KeepNames, keepsOnlyIdsOfTheStoresOwnForm)
{
    KeepingKit kit;
    const auto play = kit.scenario.ownApp(Store::googlePlay, "com.example.notes", "Notes");
    const std::string longest(150, 'a');
    const testing::LogCapture log;
    // Ranks 2, 4, 6 and 7 fall out: a hyphen, 151 characters against a limit of 150, an empty id,
    // and slashes. The others keep their places, so the stored ranks have gaps. The log gives the
    // length, not the id; "com.bad-name" has 12 bytes.
    RunPhases::keepNames(kit.runner,
                         {namePage("Notes", 0,
                                   {"com.example.notes", "com.bad-name", longest, longest + "a",
                                    "Org_9.app", "", "com.example/../x"})},
                         &play, kResultNamesToday, Market::googlePlay("us", "en"));

    std::vector<std::string> kept;
    for (const auto& result : kit.db.nameResults(*play.id, kResultNamesToday, kResultNamesToday))
        kept.push_back(std::to_string(result.rank));
    EXPECT_EQ(kept, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_NE(log.lines().find("android:us checks: a 12-byte store id of unknown form was skipped"),
              std::string::npos);
}

} // namespace
} // namespace tallisk
