#include "Measurement/Universe.h"
#include "Measurement/UniverseStore.h"

#include "Storage/Statement.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TemporaryFolder;

TEST(Universe, parseTrimsLowerCasesTheCountryAndKeepsCommasInTheKeyword)
{
    const auto entries = Universe::parse(" ios , FR ,  fr ,photo editor   \n"
                                         "android,us,en-US,to do, list\r\n");
    EXPECT_EQ(entries,
              (std::vector<UniverseEntry>{{Store::appStore, "fr", "fr", "photo editor"},
                                          {Store::googlePlay, "us", "en-US", "to do, list"}}));
    EXPECT_EQ(entries[0].key(), "ios|fr|fr|photo editor");
    EXPECT_EQ(entries[0].market().storefrontID, "143442");
}

TEST(Universe, parseSkipsLinesThatDoNotFit)
{
    const auto entries = Universe::parse("store,country,language,keyword\n"
                                         "mac,us,en,clock\n"
                                         "IOS,us,en,clock\n"
                                         "ios,us,,clock\n"
                                         "ios,us,en\n"
                                         "  # ios,us,en,commented\n"
                                         "   \t \n"
                                         "ipad,de,de,uhr\n"
                                         "ipad,DE,de,uhr\n"
                                         "ios,us,en,\n");
    EXPECT_EQ(entries, (std::vector<UniverseEntry>{{Store::iPad, "de", "de", "uhr"}}));
}

TEST(Universe, lineBreaksOfEveryKindSeparateLines)
{
    EXPECT_EQ(Universe::parse("ios,us,en,a\r\nios,us,en,b\rios,us,en,c\u2028ios,us,en,d").size(),
              4u);
}

TEST(Universe, csvWritesOneLinePerEntryAndReadsBack)
{
    const std::vector<UniverseEntry> entries{{Store::iPad, "de", "de", "uhr"},
                                             {Store::googlePlay, "us", "en-US", "clock"}};
    const auto text = Universe::csv(entries);
    EXPECT_EQ(text, "ipad,de,de,uhr\nandroid,us,en-US,clock\n");
    EXPECT_EQ(Universe::parse(text), entries);
    EXPECT_EQ(Universe::csv({}), "\n");
}

TEST(UniverseStore, savesOneRowPerEntryAndDayAndReadsItBack)
{
    TemporaryFolder folder;
    const auto path = folder / "new" / "folder" / "universe.sqlite";
    const Day day{2026, 3, 2};
    const UniverseEntry clock{Store::googlePlay, "us", "en-US", "clock"};
    const UniverseEntry empty{Store::appStore, "fr", "fr", "zzzz"};
    const auto at = std::chrono::sys_days{std::chrono::year{2026} / 3 / 2} + std::chrono::hours{9};
    {
        UniverseStore store(path);
        EXPECT_TRUE(store.done(day).empty());
        SearchPage first;
        first.ids = {"com.a.b"};
        store.save(day, clock, first, at);
        SearchPage second;
        second.ids = {"com.c.d", "com.e.f"};
        second.totalCount = 2;
        second.spellCorrection = "clocks";
        store.save(day, clock, second, at);
        store.save(day, empty, SearchPage{}, at);
    }
    UniverseStore reopened(path);
    EXPECT_EQ(reopened.done(day), (std::set<std::string>{clock.key(), empty.key()}));
    EXPECT_EQ(reopened.lists(day), (std::map<std::string, std::vector<std::string>>{
                                       {clock.key(), {"com.c.d", "com.e.f"}}, {empty.key(), {}}}));
    EXPECT_TRUE(reopened.done(day.adding(1)).empty());

    Connection file(path.string(), Connection::Mode::readOnly, std::chrono::seconds{1});
    Statement row{file, "SELECT total, corrected, searched_at FROM serp WHERE keyword = ?"};
    row.bind(1, "clock");
    ASSERT_TRUE(row.step());
    EXPECT_EQ(row.optionalInt64("total"), 2);
    EXPECT_EQ(row.optionalText("corrected"), "clocks");
    EXPECT_EQ(row.text("searched_at"), "2026-03-02T09:00:00Z");
    Statement bare{file, "SELECT total, corrected FROM serp WHERE keyword = 'zzzz'"};
    ASSERT_TRUE(bare.step());
    EXPECT_TRUE(bare.isNull("total"));
    EXPECT_TRUE(bare.isNull("corrected"));
}

} // namespace
} // namespace tallisk
