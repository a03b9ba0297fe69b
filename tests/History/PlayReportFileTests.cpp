/*
 * Checks how the bytes of a Play Console report become listing rows. Bytes are decoded to UTF-8,
 * split into records, keyed by the column names of the header and then summed by day, source and
 * search term. Short literals test the stages one by one, and a UTF-16 fixture runs through the
 * whole chain.
 */
#include "History/PlayReportFile.h"

#include "Support/Days.h"
#include "Support/Fixtures.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using PlayReportFile::Record;
using testing::fixtureBytes;

using testing::day;

std::string utf16(std::u16string_view text, bool littleEndian)
{
    // The byte order mark comes first, then the code units in the same order. A character beyond
    // the basic plane is already two units in the view, so U+1F600 is written as D83D and DE00
    // with no special handling.
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(PlayReportFile, readsAUTF16ReportWithGroupedTerms)
{
    const auto rows =
        PlayReportFile::rows(fixtureBytes("History/play-store-performance-202403.csv"));
    // The last row has a comma inside a quoted cell, which must not split it. The listing below is
    // compared in order, and there a row without a term follows the named terms of its source.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.back().at("utm source"), "partner, inc");

    using Row = PlayListingRow;
    EXPECT_EQ(PlayReportFile::listing(rows),
              (std::vector<Row>{{day("2024-03-01"), "Google Play explore", std::nullopt, 11, 2},
                                {day("2024-03-01"), "Google Play search", "counter", 9, 3},
                                {day("2024-03-01"), "Google Play search", "tally counter", 40, 12},
                                {day("2024-03-01"), "Google Play search", std::nullopt, 30, 5},
                                {day("2024-03-02"), "Google Play search", "tally counter", 35, 10},
                                {day("2024-03-02"), "Google Play search", std::nullopt, 22, 4},
                                {day("2024-03-02"), "Third-party referrals", std::nullopt, 6, 1}}));
}

// Marked text is decoded strictly or refused; unmarked text is judged by its bytes and may be
// repaired. Some literals are split because a hex escape swallows every hex digit after it, such
// as the C, a and f of "Caf". The surrogate sample needs its length of 6, since it contains zero
// bytes. In the last sample the cut-off sequence E2 82 becomes one replacement character and the
// space after it stays.
TEST(PlayReportFile, decodesByMarkThenByWhatTheBytesLookLike)
{
    const std::u16string text = u"Date,Search term\n2024-03-01,caf\u00e9 \U0001F600\n";
    const std::string expected = "Date,Search term\n2024-03-01,caf\u00e9 \U0001F600\n";
    EXPECT_EQ(PlayReportFile::decode(utf16(text, true)), expected);
    EXPECT_EQ(PlayReportFile::decode(utf16(text, false)), expected);
    EXPECT_EQ(PlayReportFile::decode("\xEF\xBB\xBF" + expected), expected);
    // A marked encoding is the only one tried.
    EXPECT_EQ(PlayReportFile::decode("\xEF\xBB\xBF"
                                     "Caf\xE9"),
              std::nullopt);
    // Two bytes of mark, two of "a" and one more make five: half a code unit is left over, so the
    // text is refused.
    EXPECT_EQ(PlayReportFile::decode(utf16(u"a", true) + "b"), std::nullopt);
    // A lead surrogate followed by a plain letter.
    EXPECT_EQ(PlayReportFile::decode(std::string("\xFF\xFE\x00\xD8"
                                                 "a\x00",
                                                 6)),
              std::nullopt);

    // One broken byte and nothing else beyond ASCII: code page 1252 (ties with Latin-1 and
    // comes first; Mac OS Roman reads an upper-case letter).
    EXPECT_EQ(PlayReportFile::decode("Caf\xE9"), "Caf\u00e9");
    EXPECT_EQ(PlayReportFile::legacy("\xC0"), "\u00C0");
    // Mac OS Roman is the only reading with a lower-case letter.
    EXPECT_EQ(PlayReportFile::legacy("\x8E\x8F"), "\u00e9\u00e8");
    // Many accented letters and one broken sequence: UTF-8 with a flaw, repaired.
    EXPECT_EQ(PlayReportFile::decode("\xC3\xA9t\xC3\xA9 \xE2\x82 \xC3\xA0"),
              "\u00e9t\u00e9 \uFFFD \u00e0");
}

struct RecordsCase {
    const char* name;
    std::string_view text;
    std::vector<Record> records;
};

void PrintTo(const RecordsCase& c, std::ostream* out)
{
    *out << c.name;
}

class PlayReportRecords : public ::testing::TestWithParam<RecordsCase> {};

// A quote has meaning only at the start of a cell. If the quoted part is never closed, or text
// follows it, the cell is kept as written with its quotes, and an unclosed quote does not hide the
// commas after it. Blanks after a closing quote are kept, without the quotes.
TEST_P(PlayReportRecords, splitsCellsAndLinesAsWritten)
{
    EXPECT_EQ(PlayReportFile::records(GetParam().text), GetParam().records);
}

// LF, CRLF and a lone CR all end a line, and one at the very end adds no record. An empty line is
// a record with one empty cell, while empty text has no records.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayReportRecords,
    ::testing::Values(
        RecordsCase{"quotedComma", "a,b\n\"c,d\",e", {{{"a", "b"}, 1, 1}, {{"c,d", "e"}, 2, 1}}},
        RecordsCase{"doubledQuote", "\"x\"\"y\"", {{{"x\"y"}, 1, 1}}},
        RecordsCase{"lineBreakInQuotes", "\"a\nb\",c\r\nd", {{{"a\nb", "c"}, 1, 2}, {{"d"}, 3, 1}}},
        RecordsCase{"quoteInsideCell", "ab\"c,d", {{{"ab\"c", "d"}, 1, 1}}},
        RecordsCase{"quotedPartThenText", "\"a\"b,c", {{{"\"a\"b", "c"}, 1, 1}}},
        RecordsCase{"blankAfterClosingQuote", "\"a\"  ,b", {{{"a  ", "b"}, 1, 1}}},
        RecordsCase{"unclosedQuote", "\"a,b", {{{"\"a", "b"}, 1, 1}}},
        RecordsCase{"emptyLine", "a,\n\nb", {{{"a", ""}, 1, 1}, {{""}, 2, 1}, {{"b"}, 3, 1}}},
        RecordsCase{"carriageReturnsAlone", "a\rb\r", {{{"a"}, 1, 1}, {{"b"}, 2, 1}}},
        RecordsCase{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Column names are trimmed and put in lower case, and cells are trimmed too. A short row is filled
// up with empty cells, and the blank line at the end is dropped. A header without rows is a valid
// empty report.
TEST(PlayReportFile, rowsNeedTheDateAndVisitorsColumns)
{
    const auto rows = PlayReportFile::rows("Date ,\tTraffic Source,Search term,Store Listing "
                                           "Visitors,Store listing acquisitions\n"
                                           "2024-03-01, Google Play search ,x\n\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (ReportRow{{"date", "2024-03-01"},
                                  {"traffic source", "Google Play search"},
                                  {"search term", "x"},
                                  {"store listing visitors", ""},
                                  {"store listing acquisitions", ""}}));
    EXPECT_TRUE(PlayReportFile::rows("Date,Store Listing Visitors\n").empty());
    // Three ways to be refused: no visitors column, no header at all, and a UTF-8 mark followed by
    // a byte that is not UTF-8.
    for (const std::string_view refused :
         {std::string_view("Date,Store Listing Acquisitions\n2024-03-01,4\n"), std::string_view(""),
          std::string_view("\xEF\xBB\xBF\xFF")})
        EXPECT_THROW((void)PlayReportFile::rows(refused), PlayReportFileError);
}

TEST(PlayReportFile, numbersReadAsTheCLocaleWritesThem)
{
    const auto visitors = [](std::string cell) {
        const ReportRow row{{"date", "2024-03-01"}, {"store listing visitors", std::move(cell)}};
        return PlayReportFile::listing({row}).front().visitors;
    };
    EXPECT_EQ(visitors("12"), 12);
    EXPECT_EQ(visitors("12.5"), 13);
    EXPECT_EQ(visitors("-2.5"), -3);
    EXPECT_EQ(visitors("1e3"), 1000);
    for (const char* none : {"1,234", "abc", "", "12,5", "inf", "1e12"})
        EXPECT_EQ(visitors(none), 0) << none;
}

// The first three rows have no day in the form year-month-day and are passed over. "OTHER", in
// whatever case, and an empty term both mean no term, so the last two rows merge: 4 + 1 = 5
// visitors and 0 + 1 = 1 acquisition. An absent source reads as empty text.
TEST(PlayReportFile, listingPassesOverRowsWithoutADay)
{
    const std::vector<ReportRow> rows{
        {{"date", "03/01/2024"}, {"store listing visitors", "4"}},
        {{"store listing visitors", "4"}},
        {},
        {{"date", "2024-03-01"}, {"search term", "OTHER"}, {"store listing visitors", "4"}},
        {{"date", "2024-03-01"},
         {"search term", ""},
         {"store listing visitors", "1"},
         {"store listing acquisitions", "1"}}};
    EXPECT_EQ(PlayReportFile::listing(rows),
              (std::vector<PlayListingRow>{{day("2024-03-01"), "", std::nullopt, 5, 1}}));
}

} // namespace
} // namespace tallisk
