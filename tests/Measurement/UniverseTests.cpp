/*
 * Checks how Universe turns comma-separated lines into entries and writes them back. Parsing drops
 * lines that don't fit instead of failing, so the tests compare the entries that survive.
 */
#include "Measurement/Universe.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Universe, parseTrimsLowerCasesTheCountryAndKeepsCommasInTheKeyword)
{
    // The first three commas split the line and the rest is the keyword, so "to do, list" stays
    // whole. The language keeps its case, as en-US shows.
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
    // Store names are case-sensitive, so IOS is dropped. The line with DE becomes equal to the one
    // before it once lower-cased, and the duplicate is left out.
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
    // Were the bare \r or U+2028 not a break, two entries would merge and the count would fall
    // below four.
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

} // namespace
} // namespace tallisk
