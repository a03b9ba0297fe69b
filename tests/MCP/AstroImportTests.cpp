/*
 * Parses the bytes of an Astro export into rows and a list of skipped lines, each with its line
 * number and reason. A wrong header or too large a file is refused as a whole with an error, while
 * a damaged record costs only its own lines and a bad popularity cell only its value. The helpers
 * for dates and platforms are also called directly, to pin which spellings they accept.
 */
#include "MCP/AstroImport.h"

#include "Support/Fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tallisk {
namespace {

using AstroImport::Skip;

std::chrono::system_clock::time_point at(std::int64_t seconds)
{
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

TEST(AstroImport, readsRowsAndSkipsEveryDamagedOrIncompleteLine)
{
    const auto read = AstroImport::read(testing::fixtureBytes("MCP/astro-export.csv"));

    ASSERT_EQ(read.rows.size(), 2u);
    const auto& tide = read.rows[0];
    EXPECT_EQ(tide.appName, "Tide Log");
    EXPECT_EQ(tide.appID, "123456789");
    EXPECT_EQ(tide.platform, "iphone");
    EXPECT_EQ(tide.keyword, "tide chart");
    EXPECT_EQ(tide.country, "us");
    EXPECT_EQ(tide.popularity, 42);
    EXPECT_EQ(tide.lastUpdate, at(1715211000)); // 2024-05-08 23:30 UTC
    EXPECT_EQ(tide.note, "Check weekly");
    EXPECT_EQ(tide.tags, std::vector<std::string>{"Travel"});
    const auto& beta = read.rows[1];
    EXPECT_EQ(beta.popularity, std::nullopt);
    EXPECT_EQ(beta.note, "two\nlines");
    EXPECT_EQ(beta.tags, std::vector<std::string>{"Travel"});

    // The blank line 5 gives nothing; the keyword broken over lines 6 and 7 skips both.
    EXPECT_EQ(read.skipped, (std::vector<Skip>{{3, Skip::Reason::noKeyword},
                                               {4, Skip::Reason::noApp},
                                               {6, Skip::Reason::unreadable},
                                               {7, Skip::Reason::unreadable}}));
}

TEST(AstroImport, refusesAFileWithoutTheExportsHeaderOrTooLarge)
{
    // Gives the error's case, or nothing when the read succeeds. An exception of another type
    // passes through and fails the test.
    const auto refusal = [](std::string_view bytes) {
        try {
            AstroImport::read(bytes);
        } catch (const AstroImportError& error) {
            return std::optional(error.errorCase());
        }
        return std::optional<AstroImportError::Case>();
    };
    using Case = AstroImportError::Case;
    // Refused in turn: a column under another name, a missing Store Domain, a header that is not
    // on the first line, and an empty file.
    EXPECT_EQ(refusal("App Name,App Identifier,Keyword,Store Domain\n"), Case::notAnAstroExport);
    EXPECT_EQ(refusal("App Name,App Id,Platform,Keyword\n"), Case::notAnAstroExport);
    EXPECT_EQ(refusal("\nApp Name,App Id,Keyword,Store Domain\n"), Case::notAnAstroExport);
    EXPECT_EQ(refusal(""), Case::notAnAstroExport);
    // One byte over the limit. These bytes hold no header either, so getting `tooLarge` shows that
    // the size is checked first.
    EXPECT_EQ(refusal(std::string(AstroImport::kMaxBytes + 1, 'a')), Case::tooLarge);
    // Column names match whatever their case, order and surrounding spaces, and Platform may be
    // missing.
    EXPECT_EQ(refusal(" APP ID , app name,KEYWORD,Store Domain\n"), std::nullopt);
}

TEST(AstroImport, aNoteThatSwallowedARecordOfTheFileIsUnreadable)
{
    const std::string header = "App Name,App Id,Keyword,Store Domain,Note\n";
    // The quoted note runs over a line break, and its second line looks like a record of app
    // 123456789.
    const std::string swallowing = "Tide,111,tide,US,\"first\nTide,123456789,moon,US\"\n";
    // Another row of the file has that same app id, so the note is taken to have swallowed a real
    // record, and both lines it covers are skipped.
    const auto withOther = AstroImport::read(header + swallowing + "Other,123456789,sun,US,\n");
    EXPECT_EQ(withOther.skipped,
              (std::vector<Skip>{{2, Skip::Reason::unreadable}, {3, Skip::Reason::unreadable}}));
    // Here no other row carries the id, so the same text is accepted as an ordinary note of two
    // lines.
    const auto alone = AstroImport::read(header + swallowing + "Other,999,sun,US,\n");
    ASSERT_EQ(alone.rows.size(), 2u);
    EXPECT_EQ(alone.rows[0].note, "first\nTide,123456789,moon,US");
    // The final record cut off before the header's last column.
    EXPECT_EQ(AstroImport::read(header + "Tide,111,tide,US\n").skipped,
              (std::vector<Skip>{{2, Skip::Reason::unreadable}}));
}

TEST(AstroImport, readsPopularityDatesAndPlatformsOnlyInTheirForms)
{
    const std::string header = "App Name,App Id,Keyword,Store Domain,Popularity,Platform\n";
    // 5 and 100 are accepted and 4 is too low; a plus sign is allowed, a decimal point is not. A
    // refused cell only leaves the popularity empty: the row itself must still be there.
    for (const auto& [cell, expected] : {std::pair{"4", std::optional<std::int64_t>()},
                                         std::pair{"5", std::optional<std::int64_t>(5)},
                                         std::pair{"100", std::optional<std::int64_t>(100)},
                                         std::pair{"+50", std::optional<std::int64_t>(50)},
                                         std::pair{"50.0", std::optional<std::int64_t>()}}) {
        const auto read = AstroImport::read(header + "Tide,111,tide,us," + cell + ",Vision Pro\n");
        ASSERT_EQ(read.rows.size(), 1u) << cell;
        EXPECT_EQ(read.rows[0].popularity, expected) << cell;
        EXPECT_EQ(read.rows[0].platform, "vision pro");
    }
    // Three spellings of one moment: 10:00 at two hours ahead is 08:00 UTC, and the quarter second
    // is dropped. A date alone means midnight UTC, 28,800 seconds earlier.
    EXPECT_EQ(AstroImport::date("2024-05-01 10:00:00 +0200"), at(1714550400));
    EXPECT_EQ(AstroImport::date("2024-05-01T10:00:00+02:00"), at(1714550400));
    EXPECT_EQ(AstroImport::date("2024-05-01T08:00:00.250Z"), at(1714550400));
    EXPECT_EQ(AstroImport::date("2024-05-01"), at(1714521600));
    EXPECT_EQ(AstroImport::date("2024/05/01"), std::nullopt);
    // 2023 is not a leap year, so the form is right but the day does not exist.
    EXPECT_EQ(AstroImport::date("2023-02-29"), std::nullopt);
    // Real calendar days the clock cannot hold are no date, not a wrapped-around week.
    for (const auto* text :
         {"2300-01-01", "1600-01-01", "9999-12-31T23:59:59Z", "0001-01-01 00:00:00 +0000"})
        EXPECT_EQ(AstroImport::date(text), std::nullopt) << text;
    // An empty platform counts as the App Store. Android has no store here, which is how such rows
    // end up among the plan's other stores.
    EXPECT_EQ(AstroImport::store("iphone"), Store::appStore);
    EXPECT_EQ(AstroImport::store(""), Store::appStore);
    EXPECT_EQ(AstroImport::store("macos"), Store::mac);
    EXPECT_EQ(AstroImport::store("android"), std::nullopt);
}

} // namespace
} // namespace tallisk
