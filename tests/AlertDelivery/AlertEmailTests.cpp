/*
 * Checks how an AlertEmail turns into a JSON object, and how many entries its lists may carry. A
 * table of ready-made payloads pins the exact text of five kinds, while separate tests build
 * longer lists and look at single keys. A summary can be cut on two paths: the summary() factory
 * cuts its moves before the payload exists, and object() cuts again while writing. The last test
 * goes the other way, from raw text to a problem.
 */
#include "AlertDelivery/AlertEmail.h"

#include "Records/JSONCoding.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Move = AlertEmail::Move;
using Find = AlertEmail::Find;

// Numbers the moves from 1, so a keyword tells its place in the list: index 9 holds "word 10".
// Ranks go from i + 10 to i, which keeps the moves distinct when two payloads are compared.
std::vector<Move> payloadMoves(int count)
{
    std::vector<Move> moves;
    for (int i = 1; i <= count; ++i)
        moves.push_back(Move{"Notes", "word " + std::to_string(i), "US", i + 10, i});
    return moves;
}

struct AlertPayloadCase {
    const char* name;
    AlertEmail mail;
    std::string kind;
    std::string object;
};

class AlertEmailPayload : public ::testing::TestWithParam<AlertPayloadCase> {};

TEST_P(AlertEmailPayload, writesTheRelaysObject)
{
    // The kind is checked through kind() and again inside the object, so the two cannot drift
    // apart. The whole text is compared, so an extra key fails a case just as a missing one does.
    const auto& mail = GetParam().mail;
    EXPECT_EQ(mail.kind(), GetParam().kind);
    EXPECT_EQ(compactJSON(mail.object()), GetParam().object);
}

// Expected keys stand in alphabetical order, and a change of order fails a case. A missing value
// is written in two ways: a summary line without an earlier rank keeps "from" as null, while a
// rival change without an old text, or an intruder without the app's rank, leaves the key out.
// Empty lists stay as []. Country codes are lowered, and keyword scores are held between 0 and
// 100: -4 becomes 0 and 250 becomes 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertEmailPayload,
    ::testing::Values(
        AlertPayloadCase{
            "storeProblem",
            {AlertEmail::StoreProblem{Store::googlePlay, AlertEmail::Problem::blocked}},
            "store_problem",
            R"({"kind":"store_problem","problem":"blocked","store":"android"})"},
        AlertPayloadCase{
            "summaryLineWithoutFromIsNullAndCountryLowered",
            {AlertEmail::DailySummary{{Move{"Notes", "todo", "US", std::nullopt, 4}}, 0}},
            "daily_summary",
            R"({"kind":"daily_summary","lines":[{"app":"Notes","country":"us",)"
            R"("from":null,"keyword":"todo","to":4}]})"},
        AlertPayloadCase{"rivalWithNewOnly",
                         {AlertEmail::RivalListingChanged{"Rival \"Pro\"",
                                                          ListingField::promotionalText,
                                                          std::nullopt,
                                                          "Now </b> faster",
                                                          {"US", "Fr"}}},
                         "rival_listing_changed",
                         R"({"competitor":"Rival \"Pro\"","countries":["us","fr"],)"
                         R"("field":"promotionalText","kind":"rival_listing_changed",)"
                         R"("new":"Now </b> faster"})"},
        AlertPayloadCase{
            "rivalWithNoCountries",
            {AlertEmail::RivalListingChanged{"R", ListingField::rating, "4.1", "4.7", {}}},
            "rival_listing_changed",
            R"({"competitor":"R","countries":[],"field":"rating",)"
            R"("kind":"rival_listing_changed","new":"4.7","old":"4.1"})"},
        AlertPayloadCase{"intruderWithoutAppRank",
                         {AlertEmail::NameIntruder{"Copycat", "Notes", "US", 2, std::nullopt}},
                         "name_intruder",
                         R"({"app":"Notes","country":"us","intruder":"Copycat",)"
                         R"("intruder_rank":2,"kind":"name_intruder"})"},
        AlertPayloadCase{"intruderWithAppRank",
                         {AlertEmail::NameIntruder{"Copycat", "Notes", "de", 1, 3}},
                         "name_intruder",
                         R"({"app":"Notes","app_rank":3,"country":"de","intruder":"Copycat",)"
                         R"("intruder_rank":1,"kind":"name_intruder"})"},
        AlertPayloadCase{"keywordsClampedAndLowered",
                         {AlertEmail::BetterKeywords{
                             "Notes", {Find{"a", -4, 250, "US"}, Find{"b", 37, 100, "gb"}}}},
                         "better_keywords",
                         R"({"app":"Notes","keywords":[{"country":"us","difficulty":100,)"
                         R"("phrase":"a","popularity":0},{"country":"gb","difficulty":100,)"
                         R"("phrase":"b","popularity":37}],"kind":"better_keywords"})"},
        AlertPayloadCase{"noKeywords",
                         {AlertEmail::BetterKeywords{"Notes", {}}},
                         "better_keywords",
                         R"({"app":"Notes","keywords":[],"kind":"better_keywords"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertEmail, summaryKeepsTenLinesAndCountsTheRest)
{
    // No moves means no mail at all, rather than a mail with an empty list.
    EXPECT_EQ(AlertEmail::summary({}), std::nullopt);

    const auto ten = AlertEmail::summary(payloadMoves(10));
    ASSERT_TRUE(ten);
    EXPECT_EQ(std::get<AlertEmail::DailySummary>(ten->payload),
              (AlertEmail::DailySummary{payloadMoves(10), 0}));
    // A count of 0 leaves the key out, so a missing "more" means that nothing was dropped.
    EXPECT_FALSE(ten->object().contains("more"));

    const auto eleven = AlertEmail::summary(payloadMoves(11));
    ASSERT_TRUE(eleven);
    EXPECT_EQ(std::get<AlertEmail::DailySummary>(eleven->payload).more, 1);
    // Eleven moves give ten lines and a "more" of 1. The last line kept is "word 10", so the cut
    // drops the end of the list.
    EXPECT_EQ(eleven->object()["lines"].size(), 10u);
    EXPECT_EQ(eleven->object()["more"], 1);
    EXPECT_EQ(eleven->object()["lines"][9]["keyword"], "word 10");
}

// A value built directly is cut again when written: the lines left out join "more".
TEST(AlertEmail, aSummaryBuiltWithTooManyLinesStillSendsTen)
{
    // Twelve lines lose 2 in the cut, and these join the 3 already counted: 3 + 2 = 5.
    const AlertEmail mail{AlertEmail::DailySummary{payloadMoves(12), 3}};
    const auto object = mail.object();
    EXPECT_EQ(object["lines"].size(), 10u);
    EXPECT_EQ(object["more"], 5);
}

TEST(AlertEmail, betterKeywordsWritesTheFirstFive)
{
    // Of the seven finds k0 to k6, k0 to k4 are written. Unlike the summary, the object does not
    // say how many were dropped.
    std::vector<Find> finds;
    for (int i = 0; i < 7; ++i)
        finds.push_back(Find{"k" + std::to_string(i), 50, 50, "us"});
    const auto object = AlertEmail{AlertEmail::BetterKeywords{"Notes", finds}}.object();
    // Asserted rather than expected, because the next check reads index 4 and needs a list that
    // long.
    ASSERT_EQ(object["keywords"].size(), 5u);
    EXPECT_EQ(object["keywords"][4]["phrase"], "k4");
    EXPECT_FALSE(object.contains("more"));
}

TEST(AlertEmail, problemsReadOnlyTheirExactRawValues)
{
    // Matching is exact and case-sensitive: "Blocked" gives no value instead of being read as
    // blocked.
    EXPECT_EQ(alertProblemFromRaw("blocked"), AlertEmail::Problem::blocked);
    EXPECT_EQ(alertProblemFromRaw("not_answering"), AlertEmail::Problem::notAnswering);
    EXPECT_EQ(alertProblemFromRaw("Blocked"), std::nullopt);
    EXPECT_EQ(alertProblemFromRaw(""), std::nullopt);
}

} // namespace
} // namespace tallisk
