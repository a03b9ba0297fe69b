/*
 * Checks whether a word counts as suggested by a store, judged from the suggestion lists for the
 * word and its shorter prefix. A recorded store stands in for the network: it answers from a map
 * and notes each prefix it was asked, so the tests compare both the verdict and the requests.
 * Lists that were fetched are kept in the test database, and a last test shows them serving later
 * checks without another request.
 */
#include "LocalWords/LocalWordCheck.h"
#include "StoreAccess/Search/SearchService.h"

#include "LocalWordsWorld.h"

#include "Support/RecordedSuggestions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// A fixed instant, so that results do not depend on the clock of the machine running the tests.
const std::chrono::system_clock::time_point kNow{std::chrono::hours(500'000)};

using testing::RecordedSuggestions;

struct LocalWordChecks : ::testing::Test {
    testing::LocalWordsWorld world;
    RecordedSuggestions store;
    Market germany = world.market("de");

    // The search service may be null; the check then has just the lists already saved to go by.
    std::optional<StoreCheck> check(std::string_view word, SearchService* search)
    {
        return LocalWordCheck::check(word, germany, world.db, search, world.today, kNow);
    }
};

// A prefix missing from the lists means the store gave no answer, while an empty list is an answer
// without suggestions. The expected prefixes are in the order they are asked.
struct CheckCase {
    const char* name;
    std::string word;
    std::map<std::string, std::vector<std::string>> lists;
    std::vector<std::string> asked;
    std::optional<bool> suggested; // none: no check at all
};

// The parameter comes in through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class LocalWordCheckCases : public LocalWordChecks,
                            public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LocalWordCheckCases, matchTheWholeTypedFormInTheListsOfItsPrefixes)
{
    store.lists = GetParam().lists;
    const auto result = check(GetParam().word, &store);
    EXPECT_EQ(store.asked, GetParam().asked);
    // Must be an ASSERT: if a check came back where none was expected, the lines below would
    // dereference an empty optional.
    ASSERT_EQ(result.has_value(), GetParam().suggested.has_value());
    if (result) {
        EXPECT_EQ(result->suggested, *GetParam().suggested);
        EXPECT_EQ(result->day, world.today);
    }
}

// For two words the whole text is asked first, then the text without its last word: "kalorien
// zähler", then "kalorien". An entry must equal the whole word, so neither "kalorien zähler app"
// nor the joined "kalorienzähler" counts, but composed and decomposed umlauts are equal. An entry
// with a colon is taken for an app title and left out even when it matches exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalWordCheckCases,
    ::testing::Values(CheckCase{"punctuationAsksNothing", "!!!", {}, {}, std::nullopt},
                      CheckCase{"oneWordOnePrefix",
                                "Kalorienzähler",
                                {{"kalorienzähler", {"Kalorienzähler", "kalorienzähler app"}}},
                                {"kalorienzähler"},
                                true},
                      CheckCase{"decomposedEntryMatches",
                                "kalorienzähler",
                                {{"kalorienzähler", {"kalorienza\xcc\x88hler"}}},
                                {"kalorienzähler"},
                                true},
                      CheckCase{"twoWordsTwoPrefixes",
                                "kalorien zähler",
                                {{"kalorien", {"kalorien zähler"}}},
                                {"kalorien zähler", "kalorien"},
                                true},
                      CheckCase{"partsAndLongerEntriesDoNotCount",
                                "kalorien zähler",
                                {{"kalorien zähler", {"kalorien zähler app"}},
                                 {"kalorien", {"kalorienzähler"}}},
                                {"kalorien zähler", "kalorien"},
                                false},
                      CheckCase{"titlesAreLeftOut",
                                "kcal: diät",
                                {{"kcal: diät", {"kcal: diät"}}},
                                {"kcal: diät", "kcal:"},
                                false},
                      CheckCase{"anEmptyListIsANo", "kcal", {{"kcal", {}}}, {"kcal"}, false},
                      CheckCase{"aSilentStoreIsNoCheck", "kcal", {}, {"kcal"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalWordChecks, theDaysListsServeASecondCheckAndChecksWithoutAStore)
{
    // The first check saves its list and "KCAL" folds to the same prefix, so the store is asked
    // once. Without a store the saved list still answers for "kcal", while "kalorien" has none and
    // gives no check.
    store.lists = {{"kcal", {"kcal"}}};
    EXPECT_TRUE(check("kcal", &store)->suggested);
    EXPECT_TRUE(check("KCAL", &store)->suggested);
    EXPECT_EQ(store.asked, std::vector<std::string>{"kcal"});
    EXPECT_TRUE(check("kcal", nullptr)->suggested);
    EXPECT_EQ(check("kalorien", nullptr), std::nullopt);
}

} // namespace
} // namespace tallisk
