/*
 * Covers the two steps that turn a tool's raw arguments into usable values, through static calls
 * that need no server or database. First check compares the argument names and JSON types with
 * what the named tool declares, and throws a ToolError for the first problem. Then the readers
 * integer, words, country and language convert single values. An absent or blank value can come
 * back empty, while a text that breaks a reader's rule throws a ToolError whose description is the
 * sentence compared here.
 */
#include "MCP/MCPServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk {
namespace {

using JSON = nlohmann::json;

struct CheckCase {
    const char* name;
    std::string tool;
    JSON arguments;
    std::optional<std::string> refusal; // none: the check passes
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArgumentCheck : public ::testing::TestWithParam<CheckCase> {};

// Expects one sentence even when several arguments are wrong, so the order of the checks inside
// check is part of the result.
TEST_P(ArgumentCheck, refusesTheFirstProblemInNameOrder)
{
    const auto& param = GetParam();
    try {
        MCPServer::check(param.tool, param.arguments);
        // Reached when check returns normally, so a case that expects a refusal fails here.
        EXPECT_FALSE(param.refusal) << "passed";
    } catch (const MCPServer::ToolError& error) {
        EXPECT_EQ(std::optional<std::string>(error.description()), param.refusal);
    }
}

// Given arguments are walked in name order, with name and type judged together: days as text is
// reported before the unknown zz. Missing ones follow the tool's own list instead, so phrase comes
// before country. A null is present, hence a type problem and not a missing argument. 7.0 counts
// as whole, 7.5 and true do not. An unknown tool passes because check has no declaration to hold
// it to; refusing the name is left to the message handling.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentCheck,
    ::testing::Values(
        CheckCase{"noArguments", "apps", JSON::object(), std::nullopt},
        CheckCase{"argumentToAToolWithNone",
                  "apps",
                  {{"x", 1}},
                  "unknown argument « x »: this tool takes none"},
        CheckCase{
            "unknownArgument",
            "keyword_history",
            {{"phrase", "a"}, {"country", "us"}, {"limit", 3}},
            "unknown argument « limit »; this tool takes: app_id, country, days, phrase, store"},
        CheckCase{"missingCountry", "keyword_history", {{"phrase", "a"}}, "country is required"},
        CheckCase{"bothMissingInListOrder", "keyword_history", JSON::object(),
                  "phrase is required"},
        CheckCase{"nullStillCountsAsPresentButIsNoText",
                  "keyword_history",
                  {{"phrase", nullptr}, {"country", "us"}},
                  "phrase must be a string"},
        CheckCase{"sortedNamesFirst",
                  "keyword_history",
                  {{"zz", 1}, {"days", "7"}, {"phrase", "a"}, {"country", "us"}},
                  "days must be a whole number"},
        CheckCase{"wholeFloat",
                  "keyword_history",
                  {{"days", 7.0}, {"phrase", "a"}, {"country", "us"}},
                  std::nullopt},
        CheckCase{"fraction",
                  "keyword_history",
                  {{"days", 7.5}, {"phrase", "a"}, {"country", "us"}},
                  "days must be a whole number"},
        CheckCase{"boolean",
                  "keyword_history",
                  {{"days", true}, {"phrase", "a"}, {"country", "us"}},
                  "days must be a whole number"},
        CheckCase{"numberAsPhrase",
                  "track_keyword",
                  {{"phrase", 42}, {"country", "us"}},
                  "phrase must be a string"},
        CheckCase{"storeAndroid", "today", {{"store", "android"}}, std::nullopt},
        CheckCase{
            "storeCase", "today", {{"store", "Android"}}, "store must be one of: ios, android"},
        CheckCase{"ipadNotForReadTools",
                  "today",
                  {{"store", "ipad"}},
                  "store must be one of: ios, android"},
        CheckCase{"followStores",
                  "follow_competitor",
                  {{"app", "1"}, {"store", "android"}},
                  "store must be one of: ios, ipad, mac"},
        CheckCase{"unknownToolPasses", "nope", {{"anything", 1}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MCPReaders, takeWholeNumbersOnly)
{
    // integer takes a pointer so that an absent argument, nullptr, stays distinct from a JSON
    // null; both give nothing.
    const auto read = [](const JSON& value) { return MCPServer::integer(&value); };
    EXPECT_EQ(read(30), 30);
    EXPECT_EQ(read(30.0), 30);
    EXPECT_EQ(read(-5), -5);
    // Just below 2^53, or 9007199254740992, up to which a double holds whole numbers exactly. The
    // 1e16 refused below is whole too but lies beyond it, so size matters as well as form.
    EXPECT_EQ(read(8'999'999'999'999'999), 8'999'999'999'999'999);
    for (const auto& refused : {JSON("30"), JSON(true), JSON(2.5), JSON(1e16), JSON(nullptr)})
        EXPECT_FALSE(read(refused)) << refused;
    EXPECT_FALSE(MCPServer::integer(nullptr));
}

TEST(MCPReaders, boundTrimmedWords)
{
    const std::string hundred(100, 'a');
    EXPECT_EQ(MCPServer::words({{"phrase", "  light meter\n"}}, "phrase", 100), "light meter");
    EXPECT_EQ(MCPServer::words({{"phrase", hundred}}, "phrase", 100), hundred);
    // Characters, not bytes: a hundred accented letters pass.
    std::string accents;
    // Each accented letter takes at least two bytes in UTF-8, so the text has 200 bytes or more
    // and a limit counted in bytes would refuse it.
    for (int i = 0; i < 100; ++i)
        accents += "é";
    EXPECT_EQ(MCPServer::words({{"phrase", accents}}, "phrase", 100), accents);
    // Blank text reads the same as an absent key: empty, with no error. A caller that needs the
    // phrase has to test for that itself.
    EXPECT_FALSE(MCPServer::words({{"phrase", "   "}}, "phrase", 100));
    EXPECT_FALSE(MCPServer::words(JSON::object(), "phrase", 100));
    try {
        // One character over the limit throws instead of being cut to 100.
        MCPServer::words({{"phrase", hundred + "a"}}, "phrase", 100);
        ADD_FAILURE() << "a 101-character phrase passed";
    } catch (const MCPServer::ToolError& error) {
        EXPECT_EQ(error.description(), "phrase is longer than 100 characters");
    }
}

TEST(MCPReaders, takeCountriesTheStoreSellsIn)
{
    const JSON spaced(" US ");
    // Spaces are trimmed and the letters lowered before the lookup, so callers get one spelling.
    EXPECT_EQ(MCPServer::country(&spaced, Store::appStore), "us");
    const JSON blank("  ");
    EXPECT_FALSE(MCPServer::country(&blank, Store::appStore));
    // The refusal quotes the text as it was given, so ZZ keeps its capitals although the lookup
    // ignores case. Mac shares the App Store wording. Having two letters is not enough: cn is
    // refused for Google Play.
    const struct {
        const char* given;
        Store store;
        const char* refusal;
    } refused[] = {
        {"usa", Store::appStore,
         "« usa » is not a country the App Store sells in: give its two letters, e.g. us"},
        {"usa", Store::googlePlay,
         "« usa » is not a country the Google Play sells in: give its two letters, e.g. us"},
        {"ZZ", Store::mac,
         "« ZZ » is not a country the App Store sells in: give its two letters, e.g. us"},
        {"cn", Store::googlePlay,
         "« cn » is not a country the Google Play sells in: give its two letters, e.g. us"},
    };
    for (const auto& each : refused) {
        const JSON value(each.given);
        try {
            MCPServer::country(&value, each.store);
            ADD_FAILURE() << each.given << " passed";
        } catch (const MCPServer::ToolError& error) {
            EXPECT_EQ(error.description(), each.refusal);
        }
    }
}

TEST(MCPReaders, takeLanguageCodes)
{
    // Accepted codes come back unchanged: two or three small letters, alone or with a hyphen and a
    // suffix of letters.
    for (const char* code : {"pt", "pt-BR", "zh-Hant", "fil"}) {
        const JSON value(code);
        EXPECT_EQ(MCPServer::language(&value), code);
    }
    // Unlike a country, a language is not put into small letters first, so PT is refused. The
    // others fail on the underscore, the digits, the length, the empty suffix and the single
    // letter.
    for (const char* code : {"PT", "pt_BR", "es-419", "portuguese", "pt-", "p"}) {
        const JSON value(code);
        EXPECT_THROW(MCPServer::language(&value), MCPServer::ToolError) << code;
    }
}

} // namespace
} // namespace tallisk
