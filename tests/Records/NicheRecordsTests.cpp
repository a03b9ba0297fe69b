/*
 * Checks the arithmetic that turns counts about a search's top ten into open places, places within
 * reach and a reach score, then the JSON and raw texts of the neighbouring records. The score is
 * built from the places and the difficulty, so it is none whenever the difficulty is. The record
 * tests write a value, compare the exact text and read it back, which fixes both the key names and
 * which keys are required.
 */
#include "Records/DecodingError.h"
#include "Records/EmailOutcome.h"
#include "Records/JSONCoding.h"
#include "Records/NicheFinder.h"
#include "Records/NicheIdeas.h"

#include "Support/JSONValue.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using NicheFinder::Facts;
using NicheFinder::TopApp;

// Varies only the inputs the tests trace; the known count stays at 10 and the average rating is
// none throughout.
Facts facts(int results, int weak, std::optional<std::int64_t> medianRatings = std::nullopt)
{
    return Facts{.results = results,
                 .known = 10,
                 .weak = weak,
                 .medianRatings = medianRatings,
                 .averageRating = std::nullopt};
}

TEST(NicheFacts, openPlacesAndReachStayWithinTheTopTen)
{
    // Open places are 10 - 3 = 7, and the 2 weak ones bring those within reach to 9. With 12
    // results the count stops at 0 instead of -2, and 10 open plus 4 weak stops at 10.
    EXPECT_EQ(facts(3, 2).open(), 7);
    EXPECT_EQ(facts(3, 2).withinReach(), 9);
    EXPECT_EQ(facts(12, 0).open(), 0);
    EXPECT_EQ(facts(12, 0).withinReach(), 0);
    EXPECT_EQ(facts(0, 4).withinReach(), 10);
}

TEST(NicheFacts, reachWeighsPlacesWithinReachAgainstDifficulty)
{
    // 10 places within reach and difficulty 0 (median 1).
    EXPECT_EQ(facts(0, 0, 1).reach(), 100);
    // No place and difficulty 100.
    EXPECT_EQ(facts(10, 0, 1'000'000).reach(), 0);
    // 3 places within reach, median 631 gives difficulty 56: (60 + 352 + 5) / 10.
    EXPECT_EQ(facts(10, 3, 631).difficulty(), 56);
    // The sum above is 3 × 20 + (100 - 56) × 8 + 5 = 417, and whole-number division by 10 gives
    // 41; the 5 makes that division round to nearest.
    EXPECT_EQ(facts(10, 3, 631).reach(), 41);
    EXPECT_EQ(facts(10, 3).difficulty(), std::nullopt);
    // Without a median there is no difficulty, so the reach is none too, although the 3 places are
    // known.
    EXPECT_EQ(facts(10, 3).reach(), std::nullopt);
}

TEST(NicheTopApp, leavesAbsentValuesOutAndReadsThemBack)
{
    TopApp bare;
    bare.id = "1";
    bare.name = "Pad";
    // Absent values leave their keys out instead of writing null.
    EXPECT_EQ(compactJSON(nlohmann::json(bare)), R"({"id":"1","name":"Pad"})");
    const TopApp full{.id = "2",
                      .name = "Notes",
                      .icon = "https://example.com/a.png",
                      .rating = 4.5,
                      .ratings = 1200};
    const auto coded = compactJSON(nlohmann::json(full));
    EXPECT_EQ(coded, R"({"icon":"https://example.com/a.png","id":"2","name":"Notes","rating":4.5,)"
                     R"("ratings":1200})");
    EXPECT_EQ(parseJSON(coded).get<TopApp>(), full);
    // The name is required, unlike the icon and the two rating values.
    EXPECT_THROW(parseJSON(R"({"id":"1"})").get<TopApp>(), DecodingError);
}

TEST(StoredTexts, readOnlyTheirExactTexts)
{
    EXPECT_EQ(NicheFinder::runEndFromRaw("unanswered"), NicheFinder::Run::End::unanswered);
    EXPECT_EQ(NicheFinder::runEndFromRaw("Finished"), std::nullopt);
    EXPECT_EQ(NicheFinder::sourceFromRaw("suggested"), NicheFinder::Source::suggested);
    EXPECT_EQ(NicheFinder::sourceFromRaw("name"), std::nullopt);
    EXPECT_EQ(emailOutcomeFromRaw("nothing"), EmailOutcome::nothing);
    EXPECT_EQ(emailOutcomeFromRaw("Sent"), std::nullopt);
}

TEST(NicheIdea, needsAllThreeKeys)
{
    // The empty reason is still written as a key and reads back, while leaving the key out fails
    // below: empty and absent are different things here.
    const NicheIdeas::Idea idea{.title = "Focus", .phrases = {"timer", "pomodoro"}, .why = ""};
    EXPECT_EQ(compactJSON(nlohmann::json(idea)),
              R"({"phrases":["timer","pomodoro"],"title":"Focus","why":""})");
    EXPECT_EQ(parseJSON(compactJSON(nlohmann::json(idea))).get<NicheIdeas::Idea>(), idea);
    EXPECT_THROW(parseJSON(R"({"title":"Focus","phrases":["a"]})").get<NicheIdeas::Idea>(),
                 DecodingError);
    EXPECT_THROW(parseJSON(R"({"title":"F","phrases":"a","why":""})").get<NicheIdeas::Idea>(),
                 DecodingError);
}

} // namespace
} // namespace tallisk
