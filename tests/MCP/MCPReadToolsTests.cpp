/*
 * Checks the JSON that the read tools write, from a single reading up to the keyword_history, grid
 * and today answers. Tests seed an app, its tracked phrases and dated observations, then call the
 * tool by name and compare parts of the value. The server's clock is fixed at kToday, so offsets
 * from that day become exact dates and the seven-day changes can be worked out by hand. Most of
 * them share MeasuredApp, whose two readings give a climb from 9 to 4.
 */
#include "MCP/MCPServer.h"
#include "Strings/TextHelpers.h"

#include "MCPTestServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk {
namespace {

using JSON = nlohmann::json;
using Status = ObservationStatus;
// Passed to observe in place of a sample number to store a settled reading; the grid test passes 0
// instead and gets a provisional one.
constexpr auto kFinal = RankObservation::final;
constexpr Day kReadDay = testing::MCPTestServer::kToday;

struct ReadingCase {
    const char* name;
    // Empty when there is no reading at all, which is written as none and differs from skipped or
    // failed.
    std::optional<Status> status;
    JSON written;
};

void PrintTo(const ReadingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Reading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Reading, isWrittenWithEveryKeyOfItsKind)
{
    EXPECT_EQ(MCPServer::status(GetParam().status), GetParam().written);
}

// A key that belongs to the kind is written even without a value: a rank measured alone has null
// for min and max, and a correction without a rank has null there. Keys of other kinds are left
// out. The arguments of measured are rank, min, max, so 4, 3, 6 gives rank 4 within 3 to 6. The
// why texts are taken from Strings, so rewording them does not break these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    ::testing::Values(
        ReadingCase{"none", std::nullopt, {{"status", "none"}}},
        ReadingCase{"measuredRange",
                    Status::measured(4, 3, 6),
                    {{"max", 6}, {"min", 3}, {"rank", 4}, {"status", "measured"}}},
        ReadingCase{"measuredAlone",
                    Status::measured(4),
                    {{"max", nullptr}, {"min", nullptr}, {"rank", 4}, {"status", "measured"}}},
        ReadingCase{"notRanked", Status::notRanked(250), {{"cap", 250}, {"status", "not_ranked"}}},
        ReadingCase{"corrected",
                    Status::corrected("lightmeter", std::nullopt),
                    {{"corrected_to", "lightmeter"}, {"rank", nullptr}, {"status", "corrected"}}},
        ReadingCase{"suspect",
                    Status::suspect("canary", 8),
                    {{"rank", 8}, {"reason", "canary"}, {"status", "suspect"}}},
        ReadingCase{"failed",
                    Status::failed(FailureReason::blocked),
                    {{"reason", "blocked"},
                     {"status", "failed"},
                     {"why", Strings::reason(FailureReason::blocked)}}},
        ReadingCase{"skipped",
                    Status::skipped(SkipReason::notTrackedYet),
                    {{"reason", "notTrackedYet"},
                     {"status", "skipped"},
                     {"why", Strings::reason(SkipReason::notTrackedYet)}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The user's app tracking "light meter" in the United States since a week ago, measured 9th then
// 4th.
struct MeasuredApp : testing::MCPTestServer {
    // Members are initialized in the order they are declared, after the base: app needs seeds,
    // phrase needs app, and the constructor body needs both. Swapping these two lines would use
    // app before it exists.
    TrackedApp app = seeds.addApp();
    Phrase phrase = seeds.track(app, "light meter", "us", kReadDay.adding(-7));

    MeasuredApp()
    {
        // Rank 9 falls on 2026-03-03 and rank 4 on 2026-03-09; today, 2026-03-10, is left without
        // a reading.
        seeds.observe(app, phrase, kReadDay.adding(-7), kFinal, Status::measured(9));
        seeds.observe(app, phrase, kReadDay.adding(-1), kFinal, Status::measured(4));
    }
};

TEST(MCPKeywordHistory, findsTheTrackedPhraseWhateverItsSpacingAndCase)
{
    const MeasuredApp fixture;
    // Outer spaces, repeated inner spaces, capitals and the accent are ignored when matching, and
    // the answer gives the phrase as it was tracked.
    const auto answer =
        fixture.tool("keyword_history", {{"phrase", "  LIGHT   Méter "}, {"country", " US"}});
    ASSERT_FALSE(answer.isError) << answer.text;
    const auto& value = answer.value;
    EXPECT_EQ(value.at("phrase"), "light meter");
    EXPECT_EQ(value.at("country"), "us");
    // Today has no reading, so current falls back to yesterday's.
    EXPECT_EQ(value.at("current"),
              (JSON{{"max", nullptr}, {"min", nullptr}, {"rank", 4}, {"status", "measured"}}));
    EXPECT_EQ(value.at("best"), (JSON{{"day", "2026-03-09"}, {"rank", 4}}));
    // The earlier rank minus the later, 9 - 4 = 5, so a positive number is a climb.
    EXPECT_EQ(value.at("delta_7_days"), 5);
    EXPECT_EQ(value.at("provisional_samples"), nullptr);
    EXPECT_EQ(value.at("top10"), JSON::array());
    // Thirty days is the default when days is not given. Index 29 is today and 28 yesterday, and
    // days without a reading keep their place with the status none.
    ASSERT_EQ(value.at("series").size(), 30u);
    EXPECT_EQ(value.at("series").back(), (JSON{{"day", "2026-03-10"}, {"status", "none"}}));
    EXPECT_EQ(value.at("series").at(28).at("rank"), 4);
}

TEST(MCPKeywordHistory, boundsTheDaysItGives)
{
    const MeasuredApp fixture;
    const struct {
        JSON days;
        std::size_t points;
    } cases[] = {{100000, 3650}, {0, 1}, {-5, 1}, {7.0, 7}};
    // Out-of-range requests are brought into 1 to 3650 instead of being refused: 100000 gives 3650
    // points, 0 and -5 give 1. The series ends today whatever its length.
    for (const auto& each : cases) {
        const auto answer = fixture.tool(
            "keyword_history", {{"phrase", "light meter"}, {"country", "us"}, {"days", each.days}});
        ASSERT_FALSE(answer.isError) << answer.text;
        EXPECT_EQ(answer.value.at("series").size(), each.points) << each.days;
        EXPECT_EQ(answer.value.at("series").back().at("day"), "2026-03-10");
    }
}

TEST(MCPKeywordHistory, saysWhatIsMissing)
{
    const MeasuredApp fixture;
    EXPECT_EQ(
        fixture.tool("keyword_history", {{"phrase", " light meter "}, {"country", "de"}}).text,
        "« light meter » is not tracked for App in de");
    // A blank phrase is reported ahead of the bad country zz.
    EXPECT_EQ(fixture.tool("keyword_history", {{"phrase", "   "}, {"country", "zz"}}).text,
              "phrase and country are required");
    EXPECT_EQ(fixture.tool("keyword_history", {{"phrase", "light meter"}, {"country", " "}}).text,
              "phrase and country are required");
    // An absent key gets another sentence than a blank one, because the argument check refuses it
    // before the tool reads any value.
    EXPECT_EQ(fixture.tool("keyword_history", {{"phrase", "light meter"}}).text,
              "country is required");
}

TEST(MCPGrid, writesEachTrackedCountryOfEachKeyword)
{
    MeasuredApp fixture;
    // Tracks posemètre under the concept light meter, so it shares a row with the English phrase;
    // each cell then names its own phrase.
    const auto fr = fixture.seeds.track(fixture.app, "light meter", "fr", kReadDay.adding(-3), "fr",
                                        "posemètre");
    fixture.seeds.track(fixture.app, "lux", "de", kReadDay.adding(-3));
    fixture.seeds.observe(fixture.app, fr, kReadDay, 0, Status::notRanked(250), 9);

    const auto answer = fixture.tool("grid");
    ASSERT_FALSE(answer.isError) << answer.text;
    // The countries come in the order they were tracked here, not in alphabetical order.
    EXPECT_EQ(answer.value.at("countries"), (JSON{"us", "fr", "de"}));
    const auto& row = answer.value.at("rows").at(0);
    EXPECT_EQ(row.at("concept"), "light meter");
    // The phrase is not tracked in de, so the row has no such cell. Where a country is tracked but
    // unread, as for lux, the cell exists with the status none.
    EXPECT_EQ(row.at("cells").size(), 2u);
    // The day is that of the reading, so a cell can be older than today.
    EXPECT_EQ(row.at("cells").at("us"), (JSON{{"day", "2026-03-09"},
                                              {"max", nullptr},
                                              {"min", nullptr},
                                              {"phrase", "light meter"},
                                              {"provisional", false},
                                              {"rank", 4},
                                              {"status", "measured"}}));
    EXPECT_EQ(row.at("cells").at("fr"), (JSON{{"cap", 250},
                                              {"day", "2026-03-10"},
                                              {"phrase", "posemètre"},
                                              {"provisional", true},
                                              {"status", "not_ranked"}}));
    EXPECT_EQ(answer.value.at("rows").at(1).at("cells").at("de").at("status"), "none");
}

TEST(MCPReadTools, anAppWithoutKeywordsGetsEmptyLists)
{
    testing::MCPTestServer fixture;
    fixture.seeds.addApp();
    const auto grid = fixture.tool("grid").value;
    EXPECT_EQ(grid.at("countries"), JSON::array());
    EXPECT_EQ(grid.at("rows"), JSON::array());
    const auto today = fixture.tool("today");
    ASSERT_FALSE(today.isError) << today.text;
    // Having nothing to list gives an empty array, not null or a missing key, so a client can loop
    // without testing.
    for (const char* list : {"moves", "overtaken_by", "corrections", "experiments"})
        EXPECT_EQ(today.value.at(list), JSON::array()) << list;
    EXPECT_EQ(today.value.at("day"), "2026-03-10");
    // Both tools must give the same seal for the same app and day.
    EXPECT_EQ(today.value.at("seal"), fixture.tool("status").value.at("apps").at(0).at("seal"));
}

TEST(MCPToday, writesTheWeeksMoves)
{
    const MeasuredApp fixture;
    const auto today = fixture.tool("today").value;
    // Worked from the two seeded readings: from 9 to 4 gives a delta of 9 - 4 = 5.
    EXPECT_EQ(today.at("moves"), JSON::parse(R"([{"country":"us","delta":5,"from":9,
                                                   "phrase":"light meter","to":4}])"));
    EXPECT_EQ(today.at("store"), "ios");
    EXPECT_FALSE(today.at("headline").get<std::string>().empty());
}

} // namespace
} // namespace tallisk
