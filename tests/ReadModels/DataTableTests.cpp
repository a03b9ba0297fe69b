/*
 * Turns store reviews into a plain table of text cells and writes tables as CSV for a file or as
 * tab-separated text for the clipboard. DataTables::reviews() sorts the reviews, dates them in the
 * given calendar and picks headers by store and interface language. The csv() and tsv() writers
 * then put an apostrophe before cells a spreadsheet could run as a formula, and quote or flatten
 * what would break a row. The review tests cover the whole path, while the later ones feed
 * hand-made tables to the writers.
 */
#include "ReadModels/DataTable.h"
#include "Records/Calendar.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <date/date.h>

#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// 2026-03-14 23:30 UTC: already the 15th in Paris.
const std::chrono::system_clock::time_point kTableLateEvening =
    date::sys_days{date::year{2026} / 3 / 14} + std::chrono::hours(23) + std::chrono::minutes(30);

TrackedApp tableApp(Store store)
{
    TrackedApp app;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.snapfix.photo" : "1460391725";
    // The part after the colon is there to be cut: table names use only the short name before it.
    app.name = "SnapFix: Photo Repair";
    app.isMine = true;
    return app;
}

// Rating, title, body and author are fixed, so expected rows differ only by what a test passes in
// or overwrites.
StoreReview tableReview(std::string id, std::chrono::system_clock::time_point date,
                        std::optional<std::string> country, std::optional<std::string> language)
{
    StoreReview review;
    review.id = std::move(id);
    review.rating = 4;
    review.title = "Great";
    review.body = "Loved it";
    review.author = "Ana";
    review.date = date;
    review.country = std::move(country);
    review.language = std::move(language);
    return review;
}

TEST(ReviewsTable, hasTheSevenColumnsOfTheStoreAndNoRowWithoutReviews)
{
    const auto apple = DataTables::reviews(tableApp(Store::iPad), {}, Calendar::utc());
    EXPECT_EQ(apple.name, "SnapFix · App Store · iPad · Reviews");
    EXPECT_EQ(apple.columns, (std::vector<std::string>{"Date", "Stars", "Title", "Review",
                                                       "Country", "Author", "Your Reply"}));
    EXPECT_TRUE(apple.rows.empty());
    // Applies to what is built from here on. The first table already holds its English texts,
    // because headers are written when the table is made.
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto play = DataTables::reviews(tableApp(Store::googlePlay), {}, Calendar::utc());
    EXPECT_EQ(play.name, "SnapFix · Google Play · Avis");
    // Google Play reviews give a language where Apple's give a country, so the fifth column
    // changes its meaning and not just its translation.
    EXPECT_EQ(play.columns, (std::vector<std::string>{"Date", "Étoiles", "Titre", "Avis", "Langue",
                                                      "Auteur", "Ta réponse"}));
}

TEST(ReviewsTable, writesEachReviewNewestFirstOnItsDayInTheCalendar)
{
    auto replied = tableReview("10", kTableLateEvening, "us", std::nullopt);
    replied.reply = ReviewReply{std::nullopt, "Thanks, Ana!", std::nullopt, true};
    // 48 hours earlier is the 12th at 23:30 UTC, which is 00:30 on the 13th in Paris, so the day
    // shifts for this row as well.
    auto noCountry =
        tableReview("3", kTableLateEvening - std::chrono::hours(48), std::nullopt, std::nullopt);
    noCountry.author.clear();
    const std::vector<StoreReview> given{noCountry, replied,
                                         tableReview("9", kTableLateEvening, "fr", std::nullopt)};

    const auto table =
        DataTables::reviews(tableApp(Store::appStore), given, *Calendar::named("Europe/Paris"));

    ASSERT_EQ(table.rows.size(), 3u);
    // Two reviews share the same instant, and id 9 comes before id 10, the reverse of the order in
    // which they were given.
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"2026-03-15", "4", "Great", "Loved it",
                                                       "France", "Ana", ""}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2026-03-15", "4", "Great", "Loved it",
                                                       "United States", "Ana", "Thanks, Ana!"}));
    // A missing country, author or reply leaves an empty cell, so each row keeps its seven
    // columns.
    EXPECT_EQ(table.rows[2],
              (std::vector<std::string>{"2026-03-13", "4", "Great", "Loved it", "", "", ""}));
    EXPECT_EQ(given[0].id, "3"); // the caller's list is left as it was
}

TEST(ReviewsTable, namesThePlayReviewsLanguage)
{
    const auto table = DataTables::reviews(
        tableApp(Store::googlePlay),
        {tableReview("a", kTableLateEvening, std::nullopt, "pt_BR"),
         tableReview("b", kTableLateEvening - std::chrono::hours(1), std::nullopt, std::nullopt)},
        Calendar::utc());
    // Index 4 is the language column. The region in "pt_BR" is dropped and the name is written in
    // the interface language.
    EXPECT_EQ(table.rows[0][4], "Portuguese");
    EXPECT_EQ(table.rows[1][4], "");
}

TEST(ReviewsTable, marksFormulaCellsInBothWrittenForms)
{
    auto review = tableReview("1", kTableLateEvening, "us", std::nullopt);
    review.title = "=HYPERLINK(\"http://x\")";
    review.body = "+1\tgreat\nreally";
    review.author = "@ana";
    const auto table = DataTables::reviews(tableApp(Store::appStore), {review}, Calendar::utc());

    // The three leading bytes are the UTF-8 byte order mark, which tells spreadsheet programs the
    // encoding. The literal is split after them because a hex escape takes as many hex digits as
    // follow, and the D and a of "Date" are hex digits. The apostrophe goes in first, then fields
    // with quotes or line breaks are quoted and inner quotes doubled; the tab stays as it is.
    EXPECT_EQ(table.csv("."),
              "\xEF\xBB\xBF"
              "Date,Stars,Title,Review,Country,Author,Your Reply\r\n"
              "2026-03-14,4,\"'=HYPERLINK(\"\"http://x\"\")\",\"'+1\tgreat\nreally\","
              "United States,'@ana,\r\n");
    // The clipboard form has no quoting, so the tab and the line feed inside the review become
    // blanks, or they would start a new column or row. Quotes need no doubling here. The tab
    // before the final line feed belongs to the empty reply.
    EXPECT_EQ(table.tsv(), "Date\tStars\tTitle\tReview\tCountry\tAuthor\tYour Reply\n"
                           "2026-03-14\t4\t'=HYPERLINK(\"http://x\")\t'+1 great really\t"
                           "United States\t'@ana\t\n");
}

TEST(TableWriters, csvSeparatesBySemicolonWhereDecimalsTakeACommaAndEndsLinesWithCRLF)
{
    const DataTable table{"Ranks", {"Keyword", "Rank"}, {{"cafe", "3"}}};
    // The argument is the decimal separator, not the field separator: a decimal comma makes the
    // file use semicolons.
    EXPECT_EQ(table.csv(","), "\xEF\xBB\xBF"
                              "Keyword;Rank\r\ncafe;3\r\n");
    EXPECT_EQ(table.csv("."), "\xEF\xBB\xBF"
                              "Keyword,Rank\r\ncafe,3\r\n");
    // A decimal comma is a separator only for the comma-separated form.
    const DataTable decimals{"Ranks", {"Value"}, {{"3,5"}}};
    EXPECT_EQ(decimals.csv("."), "\xEF\xBB\xBF"
                                 "Value\r\n\"3,5\"\r\n");
    EXPECT_EQ(decimals.csv(","), "\xEF\xBB\xBF"
                                 "Value\r\n3,5\r\n");
    // An empty table is its header alone; a short row keeps its own cells.
    EXPECT_EQ((DataTable{"", {"A", "B"}, {}}).tsv(), "A\tB\n");
    // No empty fields are added to fill up a short row, so the writers rely on the caller for
    // complete rows.
    EXPECT_EQ((DataTable{"", {"A", "B", "C"}, {{"1"}}}).csv("."), "\xEF\xBB\xBF"
                                                                  "A,B,C\r\n1\r\n");
}

struct WrittenCellCase {
    const char* name;
    std::string cell;
    // Holds the field alone; the test adds the header, the byte order mark and the line ends
    // around it.
    std::string csv; // the cell's field, separator ","
    std::string tsv;
};

class WrittenCell : public ::testing::TestWithParam<WrittenCellCase> {};

TEST_P(WrittenCell, isMarkedThenQuotedOrFlattened)
{
    const auto& given = GetParam();
    // One column and one row, so the written text holds nothing but the header and the cell under
    // test.
    const DataTable table{"", {"H"}, {{given.cell}}};
    EXPECT_EQ(table.csv("."), "\xEF\xBB\xBFH\r\n" + given.csv + "\r\n");
    EXPECT_EQ(table.tsv(), "H\n" + given.tsv + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenCell,
    ::testing::Values(
        WrittenCellCase{"formula", "=SUM(A1:A3)", "'=SUM(A1:A3)", "'=SUM(A1:A3)"},
        WrittenCellCase{"innerQuote", "a\"b", "\"a\"\"b\"", "a\"b"},
        WrittenCellCase{"crlf", "one\r\ntwo", "\"one\r\ntwo\"", "one two"},
        WrittenCellCase{"loneCR", "one\rtwo", "\"one\rtwo\"", "one two"},
        WrittenCellCase{"loneLF", "one\ntwo", "\"one\ntwo\"", "one two"},
        WrittenCellCase{"spacesThenAt", "   @cmd", "'   @cmd", "'   @cmd"},
        WrittenCellCase{"zeroWidthSpaceThenDigit", "\u200B1", "'\u200B1", "'\u200B1"},
        WrittenCellCase{"negativeWhole", "-12", "-12", "-12"},
        WrittenCellCase{"positiveWhole", "+33", "+33", "+33"},
        WrittenCellCase{"negativeDecimal", "-12.5", "'-12.5", "'-12.5"},
        WrittenCellCase{"minusAlone", "-", "'-", "'-"},
        WrittenCellCase{"plusAlone", "+", "'+", "'+"},
        WrittenCellCase{"groupedNumber", "-1 000", "'-1 000", "'-1 000"},
        WrittenCellCase{"fullWidthEquals", "\uFF1D1", "'\uFF1D1", "'\uFF1D1"},
        WrittenCellCase{"emDash", "\u2014 note", "\u2014 note", "\u2014 note"},
        // Flattened first in the clipboard text; marked for its opening tab in the file.
        WrittenCellCase{"tabThenFormula", "\t=1", "'\t=1", "' =1"},
        WrittenCellCase{"formulaWithQuote", "=a\"b", "\"'=a\"\"b\"", "'=a\"b"},
        WrittenCellCase{"empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// This is the test that decides which signed cells may go unmarked, so it is strict: no decimals,
// no grouping, no blanks and a single sign. Leading zeros are accepted. The last rejected value is
// a digit from another script, which is not ASCII.
TEST(TableWriters, plainNumbersAreASignAndASCIIDigitsOnly)
{
    for (const std::string_view yes : {"0", "-12", "+33", "007"})
        EXPECT_TRUE(DataTable::isPlainNumber(yes)) << yes;
    for (const std::string_view no : {"", "-", "+", "3.5", "3,5", " 3", "1 000", "--1", "\u0663"})
        EXPECT_FALSE(DataTable::isPlainNumber(no)) << no;
}

} // namespace
} // namespace tallisk
