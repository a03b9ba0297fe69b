/*
 * Drives the server the way a client does: one JSON-RPC message goes in as text and handle gives
 * back one line, or nothing when no answer is due. The parameterized cases compare whole lines, so
 * key order and spacing count as much as content. The later tests use send and tool, which spare
 * them the raw text, to look at initialize, tools/call and tools/list. Two kinds of failure are
 * kept apart: a malformed message or unknown name gives a JSON-RPC error, while a tool that
 * refuses its arguments gives a normal result with isError set.
 */
#include "MCPTestServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk {
namespace {

// The answer is compared as text, not as parsed JSON, so a reordered key fails the case.
struct LineCase {
    const char* name;
    std::string message;
    std::optional<std::string> answer; // none: no line at all
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MessageLine, isAnsweredExactly)
{
    // No app is seeded, which is why a successful apps call in the cases answers with the text [].
    const testing::MCPTestServer fixture;
    EXPECT_EQ(fixture.server.handle(GetParam().message), GetParam().answer);
}

// The id is null because none can be read from text that does not parse.
const std::string kParseError =
    R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";
// For text that parses but is no request object, or whose id cannot be echoed.
const std::string kInvalidNull =
    R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})";

// `depth` arrays, one inside the other.
std::string nested(std::size_t depth)
{
    // A depth of 2 gives [[]], which is valid JSON at any depth above 0, so a refusal comes from
    // the nesting and not from the syntax.
    return std::string(depth, '[') + std::string(depth, ']');
}

// Syntax is judged before depth: 200,000 closed arrays are an invalid request, the same number
// left open a parse error. An id key holding null still gets an answer; a message without the key
// is a notification and gets none. An id without a method is silent when a result or error comes
// with it, and invalid when it stands alone. Params that are no object read as an empty tool name,
// hence the two spaces between the guillemets.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageLine,
    ::testing::Values(
        LineCase{"empty", "", kParseError}, LineCase{"blanks", "   ", kParseError},
        LineCase{"brokenJSON", R"({"id":1,)", kParseError},
        LineCase{"emptyBatch", "[]", kInvalidNull},
        LineCase{"batch", R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])", kInvalidNull},
        LineCase{"bareNumber", "12", kInvalidNull}, LineCase{"bareText", R"("ping")", kInvalidNull},
        LineCase{"bareNull", "null", kInvalidNull},
        // The parser would stop at the NUL and answer the ping before it.
        LineCase{"textAfterANul", std::string(R"({"id":7,"method":"ping"})") + '\0' + "}",
                 kParseError},
        // Nested too deep to copy safely: refused, the id echoed when it is a plain value.
        LineCase{"deepArguments",
                 R"({"id":5,"method":"tools/call","params":{"name":"apps","arguments":{"a":)" +
                     nested(15'000) + "}}}",
                 R"({"error":{"code":-32600,"message":"Invalid Request"},"id":5,"jsonrpc":"2.0"})"},
        LineCase{"deepId", R"({"method":"ping","id":)" + nested(15'000) + "}", kInvalidNull},
        LineCase{"deepBatch", nested(200'000), kInvalidNull},
        LineCase{"deepButBroken", std::string(200'000, '['), kParseError},
        LineCase{"ping", R"({"jsonrpc":"2.0","id":7,"method":"ping"})",
                 R"({"id":7,"jsonrpc":"2.0","result":{}})"},
        LineCase{"pingWithNullId", R"({"id":null,"method":"ping"})",
                 R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        LineCase{"textIdEchoed", R"({"id":"a/b","method":"ping"})",
                 R"({"id":"a/b","jsonrpc":"2.0","result":{}})"},
        LineCase{"fractionalIdEchoed", R"({"id":1.5,"method":"ping"})",
                 R"({"id":1.5,"jsonrpc":"2.0","result":{}})"},
        LineCase{"notification", R"({"jsonrpc":"2.0","method":"ping"})", std::nullopt},
        LineCase{"clientResult", R"({"id":3,"result":{}})", std::nullopt},
        LineCase{"clientError", R"({"id":3,"error":{"code":1,"message":"x"}})", std::nullopt},
        LineCase{"onlyAnId", R"({"id":3})",
                 R"({"error":{"code":-32600,"message":"Invalid Request"},"id":3,"jsonrpc":"2.0"})"},
        LineCase{
            "numericMethod", R"({"id":"x","method":12})",
            R"({"error":{"code":-32600,"message":"Invalid Request"},"id":"x","jsonrpc":"2.0"})"},
        LineCase{
            "methodCaseMatters", R"({"id":2,"method":"Initialize"})",
            R"({"error":{"code":-32601,"message":"Method not found: Initialize"},"id":2,"jsonrpc":"2.0"})"},
        LineCase{
            "statelessDiscovery", R"({"id":2,"method":"server/discover"})",
            R"({"error":{"code":-32601,"message":"Method not found: server/discover"},"id":2,"jsonrpc":"2.0"})"},
        LineCase{
            "unknownTool", R"({"id":4,"method":"tools/call","params":{"name":"Apps"}})",
            R"({"error":{"code":-32602,"message":"unknown tool « Apps »"},"id":4,"jsonrpc":"2.0"})"},
        LineCase{
            "paramsNotAnObject", R"({"id":4,"method":"tools/call","params":"apps"})",
            R"({"error":{"code":-32602,"message":"unknown tool «  »"},"id":4,"jsonrpc":"2.0"})"},
        LineCase{
            "argumentsNull",
            R"({"id":5,"method":"tools/call","params":{"name":"apps","arguments":null}})",
            R"({"id":5,"jsonrpc":"2.0","result":{"content":[{"text":"arguments must be an object","type":"text"}],"isError":true}})"},
        LineCase{
            "argumentsArray",
            R"({"id":5,"method":"tools/call","params":{"name":"apps","arguments":[]}})",
            R"({"id":5,"jsonrpc":"2.0","result":{"content":[{"text":"arguments must be an object","type":"text"}],"isError":true}})"},
        LineCase{
            "noArgumentsKey", R"({"id":6,"method":"tools/call","params":{"name":"apps"}})",
            R"({"id":6,"jsonrpc":"2.0","result":{"content":[{"text":"[]","type":"text"}],"isError":false}})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* name;
    // Null stands for a message that has no params key.
    nlohmann::json params;
    std::string answered;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class InitializeVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(InitializeVersion, echoesAKnownRevisionElseTheDefault)
{
    const testing::MCPTestServer fixture;
    nlohmann::json message{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}};
    // Setting the key regardless would send a params of null, which is a different message from
    // one without params.
    if (!GetParam().params.is_null()) message["params"] = GetParam().params;
    const auto answer = fixture.send(message);
    EXPECT_EQ(answer->at("result").at("protocolVersion"), GetParam().answered);
}

// The fallback is 2025-06-18 and not the newest known revision: 2030-01-01 gets it although
// 2025-11-25 is echoed when asked for. A revision given as a number is treated like an unknown
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeVersion,
    ::testing::Values(VersionCase{"newest", {{"protocolVersion", "2025-11-25"}}, "2025-11-25"},
                      VersionCase{"june", {{"protocolVersion", "2025-06-18"}}, "2025-06-18"},
                      VersionCase{"march", {{"protocolVersion", "2025-03-26"}}, "2025-03-26"},
                      VersionCase{"oldest", {{"protocolVersion", "2024-11-05"}}, "2024-11-05"},
                      VersionCase{"future", {{"protocolVersion", "2030-01-01"}}, "2025-06-18"},
                      VersionCase{"number", {{"protocolVersion", 2025}}, "2025-06-18"},
                      VersionCase{"noParams", nullptr, "2025-06-18"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MCPInitialize, describesTheServerAndOnlyItsTools)
{
    const testing::MCPTestServer fixture;
    const auto answer = fixture.send({{"id", 1}, {"method", "initialize"}});
    const auto& result = answer->at("result");
    // Compares the whole object, so announcing a further capability fails here. The extra
    // parentheses keep the macro from splitting its argument at the commas inside the braces.
    EXPECT_EQ(result.at("capabilities"), (nlohmann::json{{"tools", {{"listChanged", false}}}}));
    EXPECT_EQ(
        result.at("serverInfo"),
        (nlohmann::json{{"name", "ran-quill"}, {"title", "Ranquill"}, {"version", "0.1.19"}}));
    // Pins the opening words alone, so the rest of the instructions can be reworded freely.
    EXPECT_TRUE(result.at("instructions").get<std::string>().starts_with("Ranquill measures"));
}

TEST(MCPToolCall, withoutAnIdRunsNothing)
{
    testing::MCPTestServer fixture;
    // An app has to exist, or the call could fail for want of one and the empty trackings below
    // would prove nothing.
    const auto app = fixture.seeds.addApp();
    EXPECT_FALSE(fixture.server.handle(
        R"({"jsonrpc":"2.0","method":"tools/call","params":{"name":"track_keyword","arguments":{"phrase":"light meter","country":"us"}}})"));
    EXPECT_TRUE(fixture.seeds.database.trackings().empty());
    // Checks the write allowance as well: a call that was charged for and then dropped would leave
    // the trackings empty too.
    EXPECT_EQ(fixture.server.writes().left(), 20);
}

TEST(MCPToolCall, carriesTheResultAsTextAndAsStructuredContent)
{
    testing::MCPTestServer fixture;
    fixture.seeds.addApp();
    // The result is copied out with auto, so it does not depend on how long the value returned by
    // send lives.
    const auto answer =
        fixture.send({{"id", 9}, {"method", "tools/call"}, {"params", {{"name", "status"}}}})
            ->at("result");
    const auto structured = answer.at("structuredContent");
    // The same value travels twice, as text for clients that read content and as JSON beside it;
    // parsing the text shows that the two agree.
    EXPECT_EQ(nlohmann::json::parse(answer.at("content").at(0).at("text").get<std::string>()),
              structured);
    EXPECT_EQ(structured.at("day"), "2026-03-10");
    EXPECT_FALSE(answer.at("isError").get<bool>());
}

TEST(MCPToolCall, writesOutsideTextRawOnOneLine)
{
    testing::MCPTestServer fixture;
    // The name's line break is escaped twice: pretty writes it as a backslash and n inside the
    // text, and writing the line then doubles that backslash, hence the two before nPro below.
    fixture.seeds.database.upsert(
        TrackedApp{std::nullopt, Store::appStore, "100", "« Lux/Meter »\nPro", true, std::nullopt});
    const auto line =
        fixture.server.handle(R"({"id":1,"method":"tools/call","params":{"name":"apps"}})");
    ASSERT_TRUE(line);
    // Messages are separated by line breaks, so a raw one inside an answer would cut it in two for
    // the client.
    EXPECT_EQ(line->find('\n'), std::string::npos);
    // The pretty text's own line breaks and the name's are escaped; the guillemets and the slash
    // are not.
    EXPECT_NE(line->find(R"(« Lux/Meter »\\nPro)"), std::string::npos) << *line;
    EXPECT_EQ(line->find("\\/"), std::string::npos);
}

TEST(MCPToolCall, aResultThatCannotBeWrittenStillGetsAnAnswer)
{
    testing::MCPTestServer fixture;
    // The byte 0xff is not valid UTF-8, so a status value holding this name cannot be written as
    // JSON.
    fixture.seeds.database.upsert(
        TrackedApp{std::nullopt, Store::appStore, "100", "Lux\xff", true, std::nullopt});
    const auto answer =
        fixture.send({{"id", 3}, {"method", "tools/call"}, {"params", {{"name", "status"}}}});
    ASSERT_TRUE(answer);
    // The text falls back to the empty object that pretty gives. The structured copy is left out,
    // since it would bring the same byte into the line and the client would get no answer to id 3.
    EXPECT_EQ(answer->at("result").at("content").at(0).at("text"), "{}");
    EXPECT_FALSE(answer->at("result").contains("structuredContent"));
}

TEST(MCPToolCall, aFailingToolIsAResultWithItsSentence)
{
    const testing::MCPTestServer fixture;
    // No app is seeded, so today has nothing to pick; the refusal arrives as readable text that a
    // model can act on, not as a protocol error.
    const auto answer = fixture.tool("today");
    EXPECT_TRUE(answer.isError);
    EXPECT_EQ(answer.text, "no app on ios");
}

TEST(MCPToolsList, listsTheNineToolsSmallAndHinted)
{
    const testing::MCPTestServer fixture;
    // The raw line is kept beside the parsed answer because the size and the order of the
    // properties show only there: nlohmann::json sorts object keys itself when parsing. The cursor
    // is ignored, and the full list comes in one page.
    const auto line =
        fixture.server.handle(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})");
    ASSERT_TRUE(line);
    // Bounds the whole answer in bytes, so longer descriptions or more tools use up this margin.
    EXPECT_LT(line->size(), 10'000u);
    const auto answer = nlohmann::json::parse(*line).at("result");
    EXPECT_FALSE(answer.contains("nextCursor"));
    std::vector<std::string> names;
    for (const auto& tool : answer.at("tools")) {
        names.push_back(tool.at("name"));
        EXPECT_EQ(tool.at("annotations").size(), 4u) << tool.at("name");
        EXPECT_FALSE(tool.at("annotations").at("destructiveHint").get<bool>());
        EXPECT_EQ(tool.at("inputSchema").at("additionalProperties"), false);
    }
    // Pins the order too, and the indexes 7 and 8 below rely on it.
    EXPECT_EQ(names, (std::vector<std::string>{"apps", "status", "today", "grid", "keyword_history",
                                               "competitors", "keyword_ideas", "track_keyword",
                                               "follow_competitor"}));
    const auto& track = answer.at("tools").at(7);
    EXPECT_EQ(track.at("annotations").at("readOnlyHint"), false);
    // Two plain strings in braces become an array; nlohmann::json builds an object only from
    // pairs. This order also decides which missing argument is reported first.
    EXPECT_EQ(track.at("inputSchema").at("required"), (nlohmann::json{"phrase", "country"}));
    // The properties come out sorted.
    EXPECT_NE(
        line->find(
            R"("properties":{"app_id":{"description":"an id from « apps »; default your first app","type":"integer"},"concept":)"),
        std::string::npos);
    // The choices differ from those of the read tools, which take ios and android, so the two
    // lists have to be kept apart.
    EXPECT_EQ(answer.at("tools").at(8).at("inputSchema").at("properties").at("store").at("enum"),
              (nlohmann::json{"ios", "ipad", "mac"}));
}

} // namespace
} // namespace tallisk
