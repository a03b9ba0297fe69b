/*
 * Exercises the shared JSON helpers: writing compact text, converting numbers and times, looking
 * up members, and parsing with a limit on nesting. The strict readers refuse a text that nests
 * beyond kDeepestJSON, parseJSON by throwing and parseShallowJSON by returning nothing.
 * parseBoundedJSON instead drops the parts that are too deep, sets pruned and keeps the rest.
 * Small builders below produce the deep and wide texts for these cases.
 */
#include "Records/JSONCoding.h"

#include "Records/DecodingError.h"

#include "Support/JSONValue.h"

#include <date/date.h>
#include <gtest/gtest.h>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

TEST(JSONCoding, compactTextKeepsSlashesAndUnicode)
{
    EXPECT_EQ(compactJSON(parseJSON(R"({"url":"https:\/\/a\/b","name":"Caf\u00e9"})")),
              R"({"name":"Café","url":"https://a/b"})");
}

TEST(JSONCoding, wholeDoublesAreWrittenAsIntegers)
{
    EXPECT_EQ(compactJSON(jsonNumber(4.0)), "4");
    EXPECT_EQ(compactJSON(jsonNumber(4.7)), "4.7");
    EXPECT_EQ(compactJSON(jsonNumber(-0.5)), "-0.5");
}

TEST(JSONCoding, timesAreSecondsSinceTheReferenceDate)
{
    const std::chrono::system_clock::time_point reference =
        date::sys_days{date::year{2001} / 1 / 1};
    EXPECT_EQ(compactJSON(jsonInstant(reference)), "0");
    EXPECT_EQ(compactJSON(jsonInstant(reference + 90s + 500ms)), "90.5");
    // The reference date is 978307200 seconds after 1970, so the negative of that lands on the
    // clock's epoch.
    EXPECT_EQ(instantValue(nlohmann::json(-978307200), "t"),
              std::chrono::system_clock::time_point{});
    EXPECT_EQ(instantValue(nlohmann::json(90.5), "t"), reference + 90s + 500ms);
    EXPECT_THROW((void)instantValue(nlohmann::json(1e300), "t"), DecodingError);
    EXPECT_THROW((void)instantValue(nlohmann::json("0"), "t"), DecodingError);
}

TEST(JSONCoding, integersMustBeWholeAndFit)
{
    EXPECT_EQ(integerValue(nlohmann::json(-3), "n"), -3);
    EXPECT_EQ(integerValue(nlohmann::json(3.0), "n"), 3);
    // This is the largest unsigned 64-bit value, beyond what a signed one can hold; it must throw
    // rather than turn into -1.
    EXPECT_THROW((void)integerValue(nlohmann::json(18446744073709551615ULL), "n"), DecodingError);
    EXPECT_THROW((void)integerValue(nlohmann::json(true), "n"), DecodingError);
}

TEST(JSONCoding, membersTellAbsentFromNull)
{
    const auto object = parseJSON(R"({"a":null,"b":1})");
    // The optional lookup returns a null pointer in both cases; only requiredMember tells them
    // apart, by its error case.
    EXPECT_EQ(optionalMember(object, "a"), nullptr);
    EXPECT_EQ(optionalMember(object, "c"), nullptr);
    EXPECT_EQ(optionalInteger(object, "b"), 1);
    try {
        (void)requiredMember(object, "c");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::keyNotFound);
    }
    try {
        (void)requiredMember(object, "a");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::valueNotFound);
    }
}

TEST(JSONCoding, textThatIsNoJSONIsCorrupt)
{
    try {
        (void)parseJSON("{\"a\":");
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::dataCorrupted);
    }
}

// The text goes into the innermost array: two levels around "1" give "[[1]]".
std::string nestedArrays(std::size_t levels, std::string_view inside = "")
{
    return std::string(levels, '[') + std::string(inside) + std::string(levels, ']');
}

std::string commaSeparated(std::string_view item, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += std::string(i ? "," : "") + std::string(item);
    return text;
}

// Numbers serve as keys so that no two are alike: two keys give {"0":{},"1":{}}.
std::string objectOfEmptyObjects(std::size_t keys)
{
    std::string text = "{";
    for (std::size_t i = 0; i < keys; ++i)
        text += (i ? ",\"" : "\"") + std::to_string(i) + "\":{}";
    return text + "}";
}

struct BoundedCase {
    const char* name;
    std::string text;
};

// Each case runs through both the bounded and the shallow reader, with nlohmann's own parser as
// the measure.
class BoundedRead : public ::testing::TestWithParam<BoundedCase> {};

// Whatever nests no deeper than the bound reads exactly as the plain parser reads it.
TEST_P(BoundedRead, readsShallowTextAsThePlainParserDoes)
{
    const auto& text = GetParam().text;
    const auto read = parseBoundedJSON(text);
    EXPECT_FALSE(read.pruned);
    EXPECT_EQ(read.value, nlohmann::json::parse(text));
    EXPECT_EQ(parseShallowJSON(text), nlohmann::json::parse(text));
}

// The deepest case adds an object and an array to kDeepestJSON - 2 arrays, which meets the bound
// exactly. The wide cases open thousands of containers but never more than two at once, so depth
// must fall again whenever one closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedRead,
    ::testing::Values(
        BoundedCase{"asDeepAsAllowed", nestedArrays(kDeepestJSON - 2, R"({"a":[1,"b",null]})")},
        BoundedCase{"wideArrayOfObjects", "[" + commaSeparated("{}", 20'000) + "]"},
        BoundedCase{"wideObjectOfObjects", objectOfEmptyObjects(10'000)},
        BoundedCase{"everyKind",
                    R"({"a":[true,false,null,-1,18446744073709551615,2.5,"\u00e9"],"b":{"c":{}}})"},
        BoundedCase{"lastOfTwinKeysWins", R"({"a":1,"b":[2],"a":3})"},
        BoundedCase{"plainValue", R"("text")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JSONCoding, boundedReaderLeavesOutWhatNestsTooDeepAndKeepsTheRest)
{
    // The innermost object is the last level allowed: the array it holds is left out, key and all.
    auto read = parseBoundedJSON(nestedArrays(kDeepestJSON - 1, R"({"keep":1,"drop":[]})"));
    EXPECT_TRUE(read.pruned);
    const nlohmann::json* level = &read.value;
    // Walks down the kDeepestJSON - 1 arrays to reach the object. The assertion stops the test
    // before front() could be called on an empty or different value.
    for (int i = 1; i < kDeepestJSON; ++i) {
        ASSERT_TRUE(level->is_array() && level->size() == 1);
        level = &level->front();
    }
    EXPECT_EQ(*level, (nlohmann::json{{"keep", 1}}));

    // The member after the deep one must survive, so the reader has to find the exact end of what
    // it skips.
    read =
        parseBoundedJSON(R"({"id":7,"params":)" + nestedArrays(200'000) + R"(,"method":"ping"})");
    EXPECT_TRUE(read.pruned);
    EXPECT_EQ(read.value.value("id", 0), 7);
    EXPECT_EQ(read.value.value("method", ""), "ping");

    read = parseBoundedJSON("[1," + nestedArrays(1'000'000) + ",[" + commaSeparated("{}", 1'000) +
                            "],2]");
    EXPECT_TRUE(read.pruned);
    ASSERT_TRUE(read.value.is_array());
    // The deep element keeps its place in the array, cut off further down, so the elements behind
    // it do not move up.
    ASSERT_EQ(read.value.size(), 4U);
    EXPECT_EQ(read.value[2].size(), 1'000U);
    EXPECT_EQ(read.value.back(), 2);

    // Left out or not, the whole text must still be JSON.
    read = parseBoundedJSON(R"({"id":7,"params":)" + std::string(200'000, '['));
    EXPECT_TRUE(read.value.is_discarded());
    // The explicit length keeps the NUL byte in the string, where it counts as text after the
    // value and not as the end of input.
    EXPECT_TRUE(parseBoundedJSON(std::string("[1]\0", 4)).value.is_discarded());
}

TEST(JSONCoding, textNestedTooDeepIsNoValueToTheStrictReaders)
{
    // The outer object adds one level to the arrays, which puts the text just one past the bound.
    const std::string text = R"({"a":)" + nestedArrays(kDeepestJSON) + "}";
    EXPECT_EQ(parseShallowJSON(text), std::nullopt);
    try {
        (void)parseJSON(text);
        FAIL();
    } catch (const DecodingError& error) {
        EXPECT_EQ(error.errorCase(), DecodingError::Case::dataCorrupted);
    }
}

} // namespace
} // namespace tallisk
