/*
 * Checks how a tool call settles on one app, what the apps and status tools answer, and how pretty
 * lays out JSON. A test fills the server's database through seeds, then calls pick or a named tool
 * and compares the text or parsed value that comes back. Ids follow the order of insertion, and
 * expectations refer to apps by those ids, so the order of the seeding calls is part of each
 * expected result.
 */
#include "MCP/MCPServer.h"
#include "Records/Alert.h"

#include "MCPTestServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk {
namespace {

using JSON = nlohmann::json;

// Apps 1 and 2 are the user's on the App Store, 3 a followed competitor on Google Play, 4 the
// user's Mac app.
struct PickedApps : testing::MCPTestServer {
    // The cases pass these ids in app_id, so another app has to be added last or the numbers below
    // shift.
    PickedApps()
    {
        seeds.addApp("100");
        seeds.addApp("200");
        seeds.addCompetitor("com.rival", "Rival", Store::googlePlay);
        seeds.addApp("300", Store::mac);
    }
};

struct PickCase {
    const char* name;
    JSON arguments;
    std::optional<std::string> storeID; // none: refused with `refusal`
    // Compared when pick throws; cases that find an app leave it empty.
    std::string refusal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PickCase; a failure then shows the case name instead of raw bytes.
void PrintTo(const PickCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppChoice : public ::testing::TestWithParam<PickCase> {};

TEST_P(AppChoice, picksByIdElseTheFirstOwnAppOfTheStore)
{
    const PickedApps fixture;
    const auto& param = GetParam();
    // Either outcome can fail the case: an app returned where a refusal was due differs from the
    // empty storeID, and a refusal where an app was due trips the EXPECT_FALSE.
    try {
        const auto app = fixture.server.pick(param.arguments);
        EXPECT_EQ(std::optional<std::string>(app.storeID), param.storeID);
    } catch (const MCPServer::ToolError& error) {
        EXPECT_FALSE(param.storeID);
        EXPECT_EQ(error.description(), param.refusal);
    }
}

// The id is looked up before its store is compared: 9999 with ios reports the missing id, while 3
// with ios finds the android app and reports the mismatch. With no own app on android, the
// competitor is taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppChoice,
    ::testing::Values(PickCase{"lowestOwnApp", JSON::object(), "100", ""},
                      PickCase{"competitorWhenNoOwnApp", {{"store", "android"}}, "com.rival", ""},
                      PickCase{"byIdAnyStore", {{"app_id", 3}}, "com.rival", ""},
                      PickCase{"macByIdOnly", {{"app_id", 4}}, "300", ""},
                      PickCase{"idOnAnotherStore",
                               {{"app_id", 3}, {"store", "ios"}},
                               std::nullopt,
                               "app 3 is on android, not ios"},
                      PickCase{"unknownIdFirst",
                               {{"app_id", 9999}, {"store", "ios"}},
                               std::nullopt,
                               "no app 9999"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MCPAppChoice, aMacOnlyUserNamesTheApp)
{
    testing::MCPTestServer fixture;
    fixture.seeds.addApp("300", Store::mac);
    // Without an id the search stays on ios, so a lone Mac app is not found; naming id 1 is enough
    // to reach it.
    EXPECT_EQ(fixture.tool("grid").text, "no app on ios");
    EXPECT_FALSE(fixture.tool("grid", {{"app_id", 1}}).isError);
}

TEST(MCPAppsTool, listsEveryAppWithEveryKey)
{
    EXPECT_EQ(testing::MCPTestServer().tool("apps").text, "[]");

    testing::MCPTestServer fixture;
    fixture.seeds.database.upsert(
        TrackedApp{std::nullopt, Store::appStore, "100", "Lux", true, std::string("Mine")});
    fixture.seeds.addCompetitor("com.rival", "Rival", Store::googlePlay);
    EXPECT_EQ(fixture.tool("apps").value, JSON::parse(R"([
                {"id":1,"label":"Mine","mine":true,"name":"Lux","store":"ios","store_id":"100"},
                {"id":2,"label":null,"mine":false,"name":"Rival","store":"android","store_id":"com.rival"}])"));
}

TEST(MCPStatusTool, givesEachOwnAppsSealAndTheDaysAlerts)
{
    testing::MCPTestServer fixture;
    fixture.seeds.addApp();
    fixture.seeds.addCompetitor("com.rival", "Rival", Store::googlePlay);
    // Dated the day before the server's today, so the plain status call must leave it out and the
    // call for 2026-03-09 must give it.
    fixture.seeds.database.raise(Alert{std::nullopt,
                                       Day{2026, 3, 9},
                                       AlertKind::hostBlocked,
                                       "search",
                                       "The store stopped answering.",
                                       {},
                                       false});

    const auto today = fixture.tool("status").value;
    EXPECT_EQ(today.at("day"), "2026-03-10");
    EXPECT_EQ(today.at("alerts"), JSON::array());
    ASSERT_EQ(today.at("apps").size(), 1u);
    EXPECT_EQ(today.at("apps").at(0).at("store"), "ios");
    EXPECT_FALSE(today.at("apps").at(0).at("seal").get<std::string>().empty());

    const auto before = fixture.tool("status", {{"day", "2026-03-09"}}).value;
    EXPECT_EQ(before.at("alerts"),
              JSON::parse(R"([{"kind":"hostBlocked","message":"The store stopped answering."}])"));
    EXPECT_FALSE(fixture.tool("status", {{"day", "2024-02-29"}}).isError);
    // The first has the right shape but is no real date, the second lacks its zeros; 2024-02-29
    // above passes because 2024 is a leap year.
    for (const char* day : {"2025-02-30", "2025-2-3", "yesterday"})
        EXPECT_EQ(fixture.tool("status", {{"day", day}}).text, "day must be yyyy-MM-dd") << day;
}

TEST(MCPPretty, indentsSortsAndKeepsTextAsItIs)
{
    EXPECT_EQ(MCPServer::pretty(JSON{{"b", JSON::array({1, "« a/b »\n"})}, {"a", JSON::object()}}),
              "{\n"
              "  \"a\" : {},\n"
              "  \"b\" : [\n"
              "    1,\n"
              "    \"« a/b »\\n\"\n"
              "  ]\n"
              "}");
    EXPECT_EQ(MCPServer::pretty(JSON::array()), "[]");
    // The byte 0xff cannot occur in UTF-8, so this text has no JSON form; pretty answers with an
    // empty object instead of throwing.
    EXPECT_EQ(MCPServer::pretty(JSON("\xff")), "{}");
}

} // namespace
} // namespace tallisk
