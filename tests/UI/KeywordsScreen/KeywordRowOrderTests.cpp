/*
 * Checks which keyword rows the table shows and in what order. Small rows are built with Row, a
 * KeywordRowsChoice says how to filter and sort them, and KeywordRowOrder::shown turns both into a
 * list that the tests compare by phrase id. Most cases turn on what happens at the edges: missing
 * figures, ties, accents, capitals and the language in force. The last group checks
 * KeywordSort::choosing, which gives the next sort after a click on a column.
 */
#include "KeywordsScreen/KeywordRowOrder.h"

#include "Records/KeywordNotes.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tallisk {
namespace {

// A row of the table, built a field at a time.
struct Row {
    KeywordRow value;

    Row(std::int64_t id, std::string keyword, std::string country = "us")
    {
        value.phraseID = id;
        value.keyword = std::move(keyword);
        value.country = std::move(country);
    }
    // Like the setters below, returns the row itself so that calls can be chained. A field that is
    // not set stays as KeywordRow leaves it, which is how the tests make rows without a figure.
    Row& ranked(std::int64_t rank)
    {
        value.rank = rank;
        return *this;
    }
    Row& changed(std::int64_t change)
    {
        value.change = change;
        return *this;
    }
    Row& popular(std::int64_t popularity)
    {
        value.popularity = popularity;
        return *this;
    }
    // Sets the estimate only and leaves the popularity empty, so the row relies on the fallback.
    Row& estimated(std::int64_t estimate)
    {
        value.estimate = PopularityEstimate{};
        value.estimate->value = estimate;
        return *this;
    }
    Row& reviewed(std::int64_t medianReviews)
    {
        // Only the median varies between rows; the 10 and the level are the same for each.
        value.competition = Competition{medianReviews, 10, Competition::Level::medium};
        return *this;
    }
    // Implicit on purpose of the lists below: it lets a braced list of Row values fill a vector of
    // KeywordRow.
    operator KeywordRow() const { return value; }
};

// Ids alone show both which rows were kept and in what order, and they make short failure
// messages.
std::vector<std::int64_t> ids(const std::vector<KeywordRow>& rows)
{
    std::vector<std::int64_t> out;
    for (const KeywordRow& r : rows)
        out.push_back(r.phraseID);
    return out;
}

// The same small table under every case: ranks 10, 1, 2 and 11, and two unranked rows whose
// keyword ties and whose countries decide.
std::vector<KeywordRow> table()
{
    return {Row(1, "todo").ranked(10).changed(3),
            Row(2, "calendar").ranked(1).changed(-2).popular(55),
            Row(3, "café", "fr").ranked(2).estimated(40),
            Row(4, "planner").ranked(11).changed(8),
            Row(5, "notes", "fr"),
            Row(6, "notes", "de")};
}

struct ShownCase {
    const char* name;
    KeywordRowsChoice choice;
    // Phrase ids in the order shown, so a row that should be filtered out is simply absent.
    std::vector<std::int64_t> expected;
};

// Leaves filter, query, country and tag at their defaults, so only the sort is at work.
KeywordRowsChoice sorted(KeywordColumn column, bool ascending)
{
    KeywordRowsChoice choice;
    choice.sort = {column, ascending};
    return choice;
}

// Keeps the default sort, as the next two helpers do. It is by position, smallest first, so the
// rows that remain come out in rank order.
KeywordRowsChoice filtered(KeywordFilter filter)
{
    KeywordRowsChoice choice;
    choice.filter = filter;
    return choice;
}

KeywordRowsChoice searched(std::string query)
{
    KeywordRowsChoice choice;
    choice.query = std::move(query);
    return choice;
}

KeywordRowsChoice inCountry(std::string country)
{
    KeywordRowsChoice choice;
    choice.country = std::move(country);
    return choice;
}

class KeywordRowsShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(KeywordRowsShown, narrowsAndOrdersTheRows)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // No notes are passed, as none of these cases filters by tag.
    EXPECT_EQ(ids(KeywordRowOrder::shown(table(), GetParam().choice, nullptr)),
              GetParam().expected);
}

// Missing figures go last in either direction. By position, descending, ranks 11, 10, 2 and 1 give
// rows 4, 1, 3 and 2, and the unranked 6 and 5 stay at the end. By change, 8, 3 and -2 give rows
// 4, 1 and 2, followed by the rows without a change in keyword order. A filter that fits nothing
// gives an empty list, as with "cafe", but a country that no row has is dropped and all six rows
// remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordRowsShown,
    ::testing::Values(
        // Unranked rows last, by keyword then country code (de before fr).
        ShownCase{"positionAscending", sorted(KeywordColumn::position, true), {2, 3, 1, 4, 6, 5}},
        ShownCase{"positionDescendingKeepsUnrankedLast",
                  sorted(KeywordColumn::position, false),
                  {4, 1, 3, 2, 6, 5}},
        ShownCase{
            "changeLargestGainFirst", sorted(KeywordColumn::change, false), {4, 1, 2, 3, 6, 5}},
        // Apple's 55, the estimate's 40, then the rows with neither by keyword.
        ShownCase{"popularityFallsBackOnTheEstimate",
                  sorted(KeywordColumn::popularity, false),
                  {2, 3, 6, 5, 4, 1}},
        // Accented letters sort after z, by code point, not by a collation.
        ShownCase{"keywordByCodePoint", sorted(KeywordColumn::keyword, true), {3, 2, 6, 5, 4, 1}},
        ShownCase{"topTenKeepsOneToTen", filtered(KeywordFilter::topTen()), {2, 3, 1}},
        ShownCase{"notRanked", filtered(KeywordFilter::notRanked()), {6, 5}},
        ShownCase{"oneBand", filtered(KeywordFilter::segment(RankSegment::fourToTen)), {1}},
        ShownCase{"queryIgnoresCapitalsAndOuterBlanks", searched("  CAL\t"), {2}},
        ShownCase{"queryKeepsAccents", searched("cafe"), {}},
        ShownCase{"queryOfBlanksFiltersNothing", searched("   "), {2, 3, 1, 4, 6, 5}},
        ShownCase{"country", inCountry("fr"), {3, 5}},
        ShownCase{"countryNoRowHasIsIgnored", inCountry("jp"), {2, 3, 1, 4, 6, 5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordRowOrder, keywordsDifferingOnlyInCaseTieAndTheCapitalComesFirstEitherWay)
{
    const std::vector<KeywordRow> rows{Row(1, "apple"), Row(2, "Apple"), Row(3, "banana")};
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, sorted(KeywordColumn::keyword, true), nullptr)),
              (std::vector<std::int64_t>{2, 1, 3}));
    // Turning the direction around moves "banana" to the front but does not reverse the tie: a
    // full reversal would give 3, 1, 2.
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, sorted(KeywordColumn::keyword, false), nullptr)),
              (std::vector<std::int64_t>{3, 2, 1}));
}

// 100 and 105 reviews both make 40: the keyword decides.
TEST(KeywordRowOrder, equalDifficultiesFallBackOnTheKeyword)
{
    const std::vector<KeywordRow> rows{Row(1, "zen").reviewed(100), Row(2, "atlas").reviewed(105),
                                       Row(3, "bare")};
    // The tie is settled by keyword in ascending order although the sort is descending, so "atlas"
    // comes before "zen". "bare" has no reviews and goes last.
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, sorted(KeywordColumn::difficulty, false), nullptr)),
              (std::vector<std::int64_t>{2, 1, 3}));
}

// UTF-16 would put U+1F600 (a surrogate pair) before U+FF21; code points put it after.
TEST(KeywordRowOrder, charactersBeyondTheBasicPlaneSortByCodePoint)
{
    const std::vector<KeywordRow> rows{Row(1, "\xF0\x9F\x98\x80"), Row(2, "\xEF\xBC\xA1"),
                                       // "é" decomposed ties with the precomposed one: the
                                       // country decides.
                                       Row(3, "e\xCC\x81", "fr"), Row(4, "\xC3\xA9", "de")};
    // The first UTF-16 unit of U+1F600 is D83D, which is below FF21, while the code point 1F600 is
    // above it: row 2 therefore comes before row 1. Rows 4 and 3 tie on the keyword, and "de" goes
    // before "fr".
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, sorted(KeywordColumn::keyword, true), nullptr)),
              (std::vector<std::int64_t>{4, 3, 2, 1}));
}

TEST(KeywordRowOrder, sortsCountriesByTheirNameInTheLanguageInForce)
{
    // The keywords are equal, so the country alone decides. Sorting by code would put "es" first
    // in both languages, so the English result shows that names are compared.
    const std::vector<KeywordRow> rows{Row(1, "a", "es"), Row(2, "a", "it")};
    const auto order = [&](UILanguage language) {
        const Strings::ScopedLanguage scoped(language);
        // The rows are sorted while the scoped language is still in force, since the country names
        // are looked up in it.
        return ids(KeywordRowOrder::shown(rows, sorted(KeywordColumn::country, true), nullptr));
    };
    // Italy before Spain; Espagne before Italie.
    EXPECT_EQ(order(UILanguage::en), (std::vector<std::int64_t>{2, 1}));
    EXPECT_EQ(order(UILanguage::fr), (std::vector<std::int64_t>{1, 2}));
}

// The table sorts on keys worked out once per row: for every column and direction, the order
// is the one the row comparison gives, ties and missing figures included.
TEST(KeywordRowOrder, theKeyedSortGivesTheComparisonsOrder)
{
    // The rows are full of near ties: rank 4 three times, a popularity of 30 both given and
    // estimated, keywords that differ only in capitals, and one accented word in two encodings. No
    // row has a best rank, so that column is all missing figures.
    const std::vector<KeywordRow> rows{
        Row(1, "Zen", "fr").ranked(4).changed(2).popular(30),
        Row(2, "zen", "de").ranked(4).changed(-1).estimated(30).reviewed(100),
        Row(3, "atlas", "es").changed(2).reviewed(105),
        Row(4, "e\xCC\x81t\xC3\xA9", "it").ranked(12).popular(5),
        Row(5, "\xC3\xA9t\xC3\xA9", "it").ranked(1).estimated(5).reviewed(3),
        Row(6, "atlas", "us"),
        Row(7, "Budget", "gb").ranked(4).changed(0).popular(30).reviewed(100)};
    for (const auto column : {KeywordColumn::keyword, KeywordColumn::country,
                              KeywordColumn::position, KeywordColumn::change, KeywordColumn::best,
                              KeywordColumn::popularity, KeywordColumn::difficulty}) {
        for (const bool ascending : {true, false}) {
            const KeywordRowsChoice choice = sorted(column, ascending);
            std::vector<KeywordRow> expected = rows;
            // The sort itself serves as the comparison between two rows. A stable sort keeps rows
            // it finds equal in their input order, so the expected order is fully determined.
            std::stable_sort(expected.begin(), expected.end(), choice.sort);
            // Prints column and direction on failure, because the same line runs for fourteen
            // combinations.
            EXPECT_EQ(ids(KeywordRowOrder::shown(rows, choice, nullptr)), ids(expected))
                << static_cast<int>(column) << (ascending ? " ascending" : " descending");
        }
    }
}

TEST(KeywordRowOrder, narrowsToATagOnlyWithNotes)
{
    KeywordNotes notes;
    // A tag is reached in two steps, from phrase to concept and from concept to tags. Phrase 1
    // leads to concept 10, which has the tag; phrase 2 leads to concept 20, which has no entry, so
    // its row is left out.
    notes.conceptOfPhrase = {{1, 10}, {2, 20}};
    notes.byConcept[10].tags = {"Quick Win"};
    KeywordRowsChoice choice;
    // Differs from the stored "Quick Win" in capitals and still matches it.
    choice.tag = "quick win";
    const std::vector<KeywordRow> rows{Row(1, "a"), Row(2, "b")};
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, choice, &notes)), (std::vector<std::int64_t>{1}));
    // Without notes no row's tags can be looked up, so the tag is ignored and both rows stay.
    EXPECT_EQ(ids(KeywordRowOrder::shown(rows, choice, nullptr)),
              (std::vector<std::int64_t>{1, 2}));
}

struct ChoosingCase {
    const char* name;
    KeywordSort from;
    KeywordColumn clicked;
    KeywordSort expected;
};

class KeywordSortChoosing : public ::testing::TestWithParam<ChoosingCase> {};

TEST_P(KeywordSortChoosing, turnsTheSameColumnAroundAndStartsOthersInTheirDirection)
{
    // Compares the whole sort, so both the column and the direction must be right.
    EXPECT_EQ(GetParam().from.choosing(GetParam().clicked), GetParam().expected);
}

// Clicking the column already in force only flips its direction. Another column starts in its own
// direction, whatever the earlier one was: from a descending change, best still starts ascending,
// while change and popularity start descending.
INSTANTIATE_TEST_SUITE_P(Cases, KeywordSortChoosing,
                         ::testing::Values(ChoosingCase{"changeStartsLargestFirst",
                                                        {KeywordColumn::position, true},
                                                        KeywordColumn::change,
                                                        {KeywordColumn::change, false}},
                                           ChoosingCase{"changeAgainTurnsAround",
                                                        {KeywordColumn::change, false},
                                                        KeywordColumn::change,
                                                        {KeywordColumn::change, true}},
                                           ChoosingCase{"popularityStartsLargestFirst",
                                                        {KeywordColumn::keyword, false},
                                                        KeywordColumn::popularity,
                                                        {KeywordColumn::popularity, false}},
                                           ChoosingCase{"othersStartSmallestFirst",
                                                        {KeywordColumn::change, false},
                                                        KeywordColumn::best,
                                                        {KeywordColumn::best, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
