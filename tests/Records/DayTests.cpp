/*
 * Tests the calendar day type: strict parsing, ordering, shifting, conversion to and from moments
 * in a time zone, and its JSON text. Parsing and shifting run as tables of named cases; the rest
 * are single tests. The zone tests use real offset changes in Paris and Santiago, so they need a
 * time zone database that knows these zones.
 */
#include "Records/Day.h"

#include "Records/Calendar.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <date/date.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

struct ParseCase {
    // Becomes the end of the test's name, so it must be unique within its table and made of
    // letters and digits.
    const char* name;
    std::string_view text;
    std::optional<Day> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failures in place of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.name;
}

class DayParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DayParse, acceptsOnlyRealDaysInTheExactForm)
{
    const auto& c = GetParam();
    EXPECT_EQ(Day::parse(c.text), c.expected);
    // An accepted text must come back unchanged, which also checks the padding: year 999 has to
    // print as 0999.
    if (c.expected) {
        EXPECT_EQ(c.expected->string(), c.text);
    }
}

// Days that don't exist are refused, not rolled over: 2025-02-30 does not become 2 March. The
// blank and sign cases keep the full ten characters, so checking the length alone would let them
// through; each piece must consist of ASCII digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayParse,
    ::testing::Values(ParseCase{"plainDay", "2025-03-07", Day{2025, 3, 7}},
                      ParseCase{"leapDay", "2024-02-29", Day{2024, 2, 29}},
                      ParseCase{"noLeapDay", "2025-02-29", std::nullopt},
                      ParseCase{"rolledOverDay", "2025-02-30", std::nullopt},
                      ParseCase{"monthThirteen", "2025-13-01", std::nullopt},
                      ParseCase{"monthZero", "2025-00-10", std::nullopt},
                      ParseCase{"dayZero", "2025-01-00", std::nullopt},
                      ParseCase{"yearZero", "0000-01-01", std::nullopt},
                      ParseCase{"earlyYearKeepsZero", "0999-12-31", Day{999, 12, 31}},
                      ParseCase{"shortMonth", "2025-3-07", std::nullopt},
                      ParseCase{"shortYear", "25-03-07", std::nullopt},
                      ParseCase{"timeAppended", "2025-03-07T00:00", std::nullopt},
                      ParseCase{"slashes", "2025/03/07", std::nullopt},
                      ParseCase{"leadingBlank", " 2025-03-07", std::nullopt},
                      ParseCase{"blankInPiece", "2025-03- 7", std::nullopt},
                      ParseCase{"signedYear", "+202-03-07", std::nullopt},
                      ParseCase{"signedMonth", "2025-+3-07", std::nullopt},
                      ParseCase{"negativeDay", "2025-03--7", std::nullopt},
                      ParseCase{"arabicIndicDigits", "٢٠٢٥-03-07", std::nullopt},
                      ParseCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Day, comparesAsDatesAndHashesByFields)
{
    EXPECT_LT((Day{2024, 12, 31}), (Day{2025, 1, 1}));
    EXPECT_LT((Day{2025, 1, 31}), (Day{2025, 2, 1}));
    EXPECT_GE((Day{2025, 2, 1}), (Day{2025, 2, 1}));
    // Days built from numbers and from text must hash alike, as equal keys have to in a hash map.
    EXPECT_EQ(std::hash<Day>{}(Day{2025, 3, 7}), std::hash<Day>{}(*Day::parse("2025-03-07")));
}

struct ShiftCase {
    const char* name;
    Day from;
    std::int64_t days;
    Day expected;
};

void PrintTo(const ShiftCase& c, std::ostream* out)
{
    *out << c.name;
}

class DayAdding : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(DayAdding, shiftsByWholeDaysWhateverTheCalendar)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.from.adding(c.days), c.expected);
    // The same shift is repeated in a zone with daylight saving and in one far ahead of UTC;
    // neither may move the result.
    EXPECT_EQ(c.from.adding(c.days, *Calendar::named("Europe/Paris")), c.expected);
    EXPECT_EQ(c.from.adding(c.days, *Calendar::named("Pacific/Kiritimati")), c.expected);
}

// 2024 has 366 days, so 365 days after 1 January is 31 December of the same year. The daylight
// saving case steps onto 30 March 2025, which lasts only 23 hours in Paris, so adding hours
// instead of days could miss the date.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayAdding,
    ::testing::Values(ShiftCase{"zero", {2025, 3, 7}, 0, {2025, 3, 7}},
                      ShiftCase{"backOverNewYear", {2025, 1, 1}, -1, {2024, 12, 31}},
                      ShiftCase{"wholeLeapYear", {2024, 1, 1}, 365, {2024, 12, 31}},
                      ShiftCase{"intoLeapDay", {2024, 2, 28}, 1, {2024, 2, 29}},
                      ShiftCase{"overDaylightSaving", {2025, 3, 29}, 1, {2025, 3, 30}},
                      ShiftCase{"monthsBack", {2025, 3, 31}, -31, {2025, 2, 28}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Day, ofFollowsTheCalendarsTimeZone)
{
    // 00:30 in Paris on 2025-03-08 is 23:30 UTC on the 7th and 18:30 in New York.
    const auto moment = date::sys_days{date::year{2025} / 3 / 7} + 23h + 30min;
    EXPECT_EQ(Day::of(moment, *Calendar::named("Europe/Paris")), (Day{2025, 3, 8}));
    EXPECT_EQ(Day::of(moment, *Calendar::named("America/New_York")), (Day{2025, 3, 7}));
    EXPECT_EQ(Day::of(moment, Calendar::utc()), (Day{2025, 3, 7}));
}

TEST(Day, startDateIsTheFirstMomentOfTheDayInTheZone)
{
    // Paris changes its clocks on this day, so the offset must be the one in force at midnight,
    // not the one later that day.
    const Day day{2025, 3, 30};
    EXPECT_EQ(day.startDate(Calendar::utc()), date::sys_days{date::year{2025} / 3 / 30});
    // Paris is on UTC+1 until 02:00 that night.
    EXPECT_EQ(day.startDate(*Calendar::named("Europe/Paris")),
              date::sys_days{date::year{2025} / 3 / 29} + 23h);
    // Santiago skipped its midnight of 2024-09-08: the day began at 01:00 local, 04:00 UTC.
    EXPECT_EQ((Day{2024, 9, 8}).startDate(*Calendar::named("America/Santiago")),
              date::sys_days{date::year{2024} / 9 / 8} + 4h);
}

TEST(Calendar, unknownZoneIsNone)
{
    // An unknown name gives an empty optional, which is why the tests above dereference only names
    // that exist.
    EXPECT_FALSE(Calendar::named("Mars/Olympus").has_value());
}

TEST(DayJSON, isTheDayText)
{
    EXPECT_EQ(compactJSON(nlohmann::json(Day{2025, 3, 7})), "\"2025-03-07\"");
    EXPECT_EQ(nlohmann::json("0999-12-31").get<Day>(), (Day{999, 12, 31}));
}

TEST(DayJSON, notADayFailsWithItsText)
{
    // Caught by hand because EXPECT_THROW would not let the test look at the error's case and
    // message.
    try {
        (void)nlohmann::json("2025-13-01").get<Day>();
        // Reached only if nothing was thrown; without it a read that wrongly succeeds would pass
        // unnoticed.
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::dataCorrupted);
        EXPECT_STREQ(error.what(), "not a day: 2025-13-01");
    }
    // A number is the wrong type altogether, whereas a text that names no day counts as corrupted
    // data.
    try {
        (void)nlohmann::json(20250301).get<Day>();
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch);
    }
}

TEST(Day, throughListsEveryDayOfTheSpan)
{
    const Day today{2026, 3, 10};
    // Both ends are included, and the span crosses a leap day: four days in all.
    EXPECT_EQ((Day{2024, 2, 27}.through(Day{2024, 3, 1})),
              (std::vector<Day>{{2024, 2, 27}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}}));
    EXPECT_EQ(today.through(today), std::vector<Day>{today});
    // An end before the start gives an empty list, not an error or a backward one.
    EXPECT_TRUE(today.through(today.adding(-1)).empty());
    EXPECT_EQ((Day{2025, 12, 31}.through(Day{2026, 1, 1})).size(), 2u);
}

} // namespace
} // namespace tallisk
