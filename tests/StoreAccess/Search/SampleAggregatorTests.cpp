/*
 * Checks how several rank samples of one day fold into a single status, and how one sample is
 * written to JSON and read back. The first half runs a table of rows through one parameterised
 * test, so a new rule needs only a new row. The second half compares exact JSON text, then feeds
 * malformed objects to the decoder and tells two kinds of DecodingError apart.
 */
#include "StoreAccess/Search/SampleAggregator.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tallisk {
namespace {

using R = SampleReading;

struct CombineCase {
    const char* name;
    std::vector<SampleReading> samples;
    std::int64_t cap;
    // Empty when there is nothing to sum up, which the table expects only for an empty sample
    // list.
    std::optional<ObservationStatus> expected;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing row would
// print as raw bytes.
void PrintTo(const CombineCase& c, std::ostream* os)
{
    *os << c.name;
}

class Combine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(Combine, keepsOneStatusForTheDay)
{
    EXPECT_EQ(SampleAggregator::combine(GetParam().samples, GetParam().cap), GetParam().expected);
}

// An absence counts as one place past the cap: 4, 5, 9 and absent under 250 have the median (5 +
// 9) / 2 = 7 and a range ending at 251. A half rounds up, 5.5 to 6. Corrections win only with more
// than half of the samples; otherwise they are dropped, and ranks must outnumber absences among
// the rest. A tie between corrections goes to the text seen last, and it keeps a rank only if more
// than half of the corrections carry one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Combine,
    ::testing::Values(
        CombineCase{"noSamples", {}, 250, std::nullopt},
        CombineCase{"oneRank", {R::ranked(12)}, 250, ObservationStatus::measured(12, 12, 12)},
        CombineCase{"evenCountRoundsUp",
                    {R::ranked(3), R::ranked(8)},
                    250,
                    ObservationStatus::measured(6, 3, 8)},
        CombineCase{"absentWidensTheRange",
                    {R::ranked(3), R::ranked(7), R::absent()},
                    250,
                    ObservationStatus::measured(7, 3, 251)},
        CombineCase{"fourSamplesOneAbsent",
                    {R::ranked(4), R::ranked(5), R::ranked(9), R::absent()},
                    250,
                    ObservationStatus::measured(7, 4, 251)},
        CombineCase{"halfFoundIsNoMajority",
                    {R::ranked(5), R::absent()},
                    250,
                    ObservationStatus::notRanked(250)},
        CombineCase{"onceFoundInThree",
                    {R::ranked(5), R::absent(), R::absent()},
                    250,
                    ObservationStatus::notRanked(250)},
        CombineCase{"minorityCorrectionIgnored",
                    {R::corrected("A", 3), R::ranked(5)},
                    250,
                    ObservationStatus::measured(5, 5, 5)},
        CombineCase{"minorityCorrectionLeavesOnlyAbsences",
                    {R::corrected("A", 3), R::absent(), R::absent()},
                    250,
                    ObservationStatus::notRanked(250)},
        CombineCase{"mostNamedCorrectionWithMedianOfAllRanks",
                    {R::corrected("A", 2), R::corrected("A", 4), R::corrected("B", 1)},
                    250,
                    ObservationStatus::corrected("A", 2)},
        CombineCase{"tieGoesToTheLatestAndRanksNeedAMajority",
                    {R::corrected("A", 2), R::corrected("B", std::nullopt), R::ranked(9)},
                    250,
                    ObservationStatus::corrected("B", std::nullopt)},
        CombineCase{"tieABBA",
                    {R::corrected("A", 1), R::corrected("B", 1), R::corrected("B", 1),
                     R::corrected("A", 1)},
                    250,
                    ObservationStatus::corrected("A", 1)},
        CombineCase{"tieABAB",
                    {R::corrected("A", 1), R::corrected("B", 1), R::corrected("A", 1),
                     R::corrected("B", 1)},
                    250,
                    ObservationStatus::corrected("B", 1)},
        CombineCase{"macCap",
                    {R::ranked(2), R::ranked(4), R::absent()},
                    15,
                    ObservationStatus::measured(4, 2, 16)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SampleReading, codesEachCaseAsOneKey)
{
    // A correction without a rank leaves the key out rather than writing null, and an absence
    // still carries an empty object.
    const std::vector<std::pair<SampleReading, const char*>> cases{
        {R::ranked(3), R"({"ranked":{"_0":3}})"},
        {R::corrected("to do", 2), R"({"corrected":{"rank":2,"to":"to do"}})"},
        {R::corrected("x", std::nullopt), R"({"corrected":{"to":"x"}})"},
        {R::absent(), R"({"absent":{}})"}};
    for (const auto& [reading, text] : cases) {
        EXPECT_EQ(compactJSON(nlohmann::json(reading)), text);
        EXPECT_EQ(parseJSON(text).get<SampleReading>(), reading);
    }
}

TEST(SampleReading, refusesNoneOrSeveralCasesAndMissingPayload)
{
    // An unknown key does not count as a case, so it fails with the same message as an empty
    // object or two known keys.
    for (const auto* text : {R"({})", R"({"other":{}})", R"({"ranked":{"_0":1},"absent":{}})"}) {
        try {
            (void)parseJSON(text).get<SampleReading>();
            ADD_FAILURE() << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.errorCase(), DecodingError::Case::typeMismatch);
            EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.");
        }
    }
    // The case key is right here but a required field under it is missing, _0 or to, so the error
    // changes to keyNotFound.
    for (const auto* text : {R"({"ranked":{}})", R"({"corrected":{"rank":1}})"}) {
        try {
            (void)parseJSON(text).get<SampleReading>();
            ADD_FAILURE() << text;
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.errorCase(), DecodingError::Case::keyNotFound);
        }
    }
}

} // namespace
} // namespace tallisk
