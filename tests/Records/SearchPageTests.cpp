/*
 * Checks how a search entry is written to and read from JSON, when two search pages are equal, and
 * what a ParseError carries. Entries go through nlohmann::json in both directions, with
 * compactJSON giving the exact text to compare and parseJSON the input. The tests share no state
 * and need no order.
 */
#include "Records/SearchPage.h"

#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/ParseError.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(SearchEntry, writesSubtitleOnlyWhenPresent)
{
    // The text is compared byte for byte, so the key order, the missing subtitle key and the
    // unescaped slash and umlaut all count.
    EXPECT_EQ(compactJSON(nlohmann::json(SearchEntry{"123", "Notes", std::nullopt})),
              R"({"id":"123","name":"Notes"})");
    EXPECT_EQ(compactJSON(nlohmann::json(SearchEntry{"com.a.b", "Ä/B", "Daily"})),
              R"({"id":"com.a.b","name":"Ä/B","subtitle":"Daily"})");
}

TEST(SearchEntry, decodesNullSubtitleAsNoneAndNeedsIdAndName)
{
    // A null subtitle reads like a missing one, and the unknown key rank is ignored rather than
    // refused.
    EXPECT_EQ(parseJSON(R"({"id":"1","name":"N","subtitle":null,"rank":2})").get<SearchEntry>(),
              (SearchEntry{"1", "N", std::nullopt}));
    EXPECT_THROW((void)parseJSON(R"({"id":"1"})").get<SearchEntry>(), DecodingError);
    EXPECT_THROW((void)parseJSON(R"({"id":1,"name":"N"})").get<SearchEntry>(), DecodingError);
}

TEST(SearchPage, equalityFollowsOrderOfIdsAndEveryField)
{
    const SearchPage page{{"1", "2"},
                          40,
                          std::nullopt,
                          "notes",
                          "143441",
                          {SearchEntry{"1", "One", std::nullopt}},
                          {{"2", AppFace{"https://x/2.png", 4.5, 10}}}};
    auto swapped = page;
    std::swap(swapped.ids[0], swapped.ids[1]);
    EXPECT_NE(page, swapped);
    // A fresh copy of page, so the rating count is the sole difference and the swapped ids play no
    // part.
    auto otherFace = page;
    otherFace.faces["2"].ratingCount = 11;
    EXPECT_NE(page, otherFace);
    EXPECT_EQ(page, SearchPage(page));
}

TEST(ParseError, carriesItsCaseAndValues)
{
    const auto mismatch = ParseError::termMismatch("notes", "nodes");
    EXPECT_EQ(mismatch.errorCase(), ParseError::Case::termMismatch);
    EXPECT_EQ(mismatch.expected(), "notes");
    EXPECT_EQ(mismatch.got(), "nodes");
    EXPECT_STREQ(mismatch.what(), R"(termMismatch(expected: "notes", got: "nodes"))");

    const auto server = ParseError::serverError(503);
    EXPECT_EQ(server.status(), 503);
    EXPECT_STREQ(server.what(), "serverError(503)");
    EXPECT_EQ(ParseError::malformed("duplicate results").detail(), "duplicate results");

    EXPECT_EQ(ParseError::missing("root"), ParseError::missing("root"));
    // Equal text is not enough: the case must match as well.
    EXPECT_FALSE(ParseError::missing("root") == ParseError::malformed("root"));
    EXPECT_FALSE(ParseError::storefrontMismatch("1", "2") == ParseError::termMismatch("1", "2"));
    EXPECT_FALSE(ParseError::serverError(500) == ParseError::serverError(502));

    // Caught through the common base, as the readers' callers do.
    try {
        // If ParseError no longer derived from TalliskError, the handler below would not match and
        // the exception would fail the test.
        throw ParseError::missing("pageData");
    } catch (const TalliskError& error) {
        EXPECT_STREQ(error.what(), R"(missing("pageData"))");
    }
}

} // namespace
} // namespace tallisk
