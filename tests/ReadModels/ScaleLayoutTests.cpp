/*
 * Checks how ScaleLayout turns a RankScaleModel into things to draw: needles on a logarithmic
 * ruler from rank 1 to the cap, stacked on levels 0 to 3 where they crowd, plus ticks, segments
 * and the lines for unranked keywords. The tests build a small model with the helpers below,
 * construct a layout from it and compare the result, with no database involved. Two tables of
 * cases cover stacking and the look of a single needle; the other tests take one part of the
 * layout at a time. Expected texts are English, so the fixtures hold that language in force while
 * a test runs.
 */
#include "ReadModels/ScaleLayout.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Mark = ScaleLayout::Needle::Mark;
using Reason = RankScaleModel::Reason;

// The keyword is built from the id, so a name in an expected list leads straight back to its
// needle: id 5 is kw5. The default country fr is what reads as France in the expected details.
RankScaleModel::Needle layoutNeedle(std::int64_t id, std::int64_t rank,
                                    std::optional<std::int64_t> move = std::nullopt,
                                    std::string country = "fr")
{
    return {id, "kw" + std::to_string(id), std::move(country), rank, move};
}

// Needle ids count from 1 in the order of the ranks, so needles[0] is kw1 and needles[4] is kw5.
// Counts, unranked keywords and reasons keep their defaults until a test sets them.
RankScaleModel layoutModelOfRanks(std::int64_t cap, const std::vector<std::int64_t>& ranks)
{
    RankScaleModel model;
    model.cap = cap;
    for (std::size_t i = 0; i < ranks.size(); ++i)
        model.needles.push_back(layoutNeedle(static_cast<std::int64_t>(i + 1), ranks[i]));
    return model;
}

std::vector<int> layoutLevels(const ScaleLayout& layout)
{
    std::vector<int> levels;
    for (const auto& needle : layout.needles)
        levels.push_back(needle.level);
    return levels;
}

class ScaleLayoutTest : public ::testing::Test {
protected:
    // Set before the test body runs and released when the fixture is destroyed, so one test's
    // language does not leak into the next.
    const Strings::ScopedLanguage english{UILanguage::en};
};

struct LevelCase {
    // Ends up in the gtest name of the case, so it must be unique in its table and hold just
    // letters, digits and underscores.
    const char* name;
    std::int64_t cap;
    std::vector<std::int64_t> ranks;
    // One level for each rank, in the same order.
    std::vector<int> levels;
};

// Repeats the language member instead of deriving from ScaleLayoutTest, because TestWithParam
// already brings gtest's Test base.
class ScaleLayoutLevels : public ::testing::TestWithParam<LevelCase> {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
};

TEST_P(ScaleLayoutLevels, stacksCrowdedNeedlesOnFreeLevels)
{
    const auto layout = ScaleLayout(layoutModelOfRanks(GetParam().cap, GetParam().ranks));
    EXPECT_EQ(layoutLevels(layout), GetParam().levels);
}

// Positions at cap 250 are ln(rank) / ln(250). In spreadNeedlesCycle rank 10 stands at 0.417 and
// still takes level 2, while rank 30 at 0.616 goes back to level 0. Level 3 appears in these rows
// just where four or more needles crowd together. In sixAtOneRank the fifth and sixth both land on
// level 0, so needles can share a spot. With cap 1 even ranks 1 and 40 collapse to one position
// and crowd in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleLayoutLevels,
    ::testing::Values(
        LevelCase{"shallowCapPutsAllAtZero", 1, {1, 5, 9, 20, 40}, {0, 1, 2, 3, 0}},
        LevelCase{"sixAtOneRank", 250, {7, 7, 7, 7, 7, 7}, {0, 1, 2, 3, 0, 0}},
        LevelCase{"spreadNeedlesCycle", 250, {1, 3, 10, 30, 100, 250}, {0, 1, 2, 0, 1, 2}},
        LevelCase{"closeNeighboursSeparate", 250, {200, 201}, {0, 1}},
        // Five crowded needles: the fifth rotates to level 1, whose last needle is oldest.
        LevelCase{"fullLevelsTakeTheOldest", 250, {200, 201, 202, 203, 204}, {0, 1, 2, 3, 0}},
        LevelCase{"nothingToStack", 250, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScaleLayoutTest, crowdedSpotsListTheirNeighbours)
{
    // Cap 1: every needle at 0; the fifth comes back to level 0 beside the first.
    const auto shallow = ScaleLayout(layoutModelOfRanks(1, {1, 2, 3, 4, 5}));
    // ln(1) is 0, so a ruler that ends at rank 1 has no length to divide by; positions must come
    // out as 0 and not as an infinity or NaN.
    for (const auto& needle : shallow.needles)
        EXPECT_EQ(needle.x, 0.0);
    // Companions share both the position and the level, the needle itself left out. The levels run
    // 0, 1, 2, 3, 0, so kw1 and kw5 name each other.
    EXPECT_EQ(shallow.needles[0].alongside,
              (std::vector<ScaleLayout::Line>{{"kw5", "France, 5th"}}));
    EXPECT_EQ(shallow.needles[4].alongside,
              (std::vector<ScaleLayout::Line>{{"kw1", "France, 1st"}}));
    EXPECT_TRUE(shallow.needles[1].alongside.empty());
    EXPECT_FALSE(shallow.needles[0].more);

    // Six at one rank: level 0 holds the first, fifth and sixth, each naming the other two.
    const auto six = ScaleLayout(layoutModelOfRanks(250, {7, 7, 7, 7, 7, 7}));
    std::vector<std::string> names;
    for (const auto& line : six.needles[4].alongside)
        names.push_back(line.keyword);
    // kw5 skips itself and keeps the order of the needles. Two names still fit, so there is no
    // remainder to count.
    EXPECT_EQ(names, (std::vector<std::string>{"kw1", "kw6"}));
    EXPECT_FALSE(six.needles[4].more);

    // Eight: five share level 0; each names the first two others and counts the rest.
    const auto eight = ScaleLayout(layoutModelOfRanks(250, {7, 7, 7, 7, 7, 7, 7, 7}));
    for (const std::size_t index : {0u, 4u, 5u, 6u, 7u}) {
        EXPECT_EQ(eight.needles[index].level, 0);
        EXPECT_EQ(eight.needles[index].alongside.size(), 2u);
        // Five needles on the spot, less the needle itself and the two it names, leave 2.
        EXPECT_EQ(eight.needles[index].more, "and 2 more");
    }
    EXPECT_EQ(eight.needles[0].alongside[0].keyword, "kw5");
    // For kw7 the others are kw1, kw5, kw6 and kw8, so the second name is kw5.
    EXPECT_EQ(eight.needles[6].alongside[1].keyword, "kw5");
    EXPECT_TRUE(eight.needles[1].alongside.empty());

    // Close is not the same spot.
    const auto close = ScaleLayout(layoutModelOfRanks(250, {200, 201, 202, 203, 204}));
    // kw1 and kw5 share level 0 here as well, but ranks 200 and 204 have different positions, so
    // neither names the other.
    for (const auto& needle : close.needles)
        EXPECT_TRUE(needle.alongside.empty());
}

TEST_F(ScaleLayoutTest, ticksAndBandFollowTheLogRuler)
{
    const auto layout = ScaleLayout(layoutModelOfRanks(250, {}));
    // Expected positions are ln(rank) / ln(250): for rank 10, 2.3026 / 5.5215 = 0.417. The cap
    // closes the list at 1.
    const std::vector<std::pair<std::string, double>> majors{
        {"1", 0},       {"2", 0.1255}, {"3", 0.199},   {"5", 0.2915},  {"10", 0.417},
        {"20", 0.5426}, {"30", 0.616}, {"50", 0.7085}, {"100", 0.834}, {"250", 1}};
    // An ASSERT, since the loop below indexes ticks up to majors.size(). Strictly greater, so that
    // the loop over unlabelled ticks has something to check.
    ASSERT_GT(layout.ticks.size(), majors.size());
    for (std::size_t i = 0; i < majors.size(); ++i) {
        EXPECT_EQ(layout.ticks[i].label, majors[i].first);
        EXPECT_NEAR(layout.ticks[i].x, majors[i].second, 0.0006) << majors[i].first;
    }
    // Labelled ticks come first in the vector; the unlabelled ones follow and keep off both ends
    // of the ruler.
    for (std::size_t i = majors.size(); i < layout.ticks.size(); ++i) {
        EXPECT_FALSE(layout.ticks[i].label);
        EXPECT_GT(layout.ticks[i].x, 0);
        EXPECT_LT(layout.ticks[i].x, 1);
    }
    // The band ends half a rank beyond 10: ln(10.5) / ln(250) = 2.3514 / 5.5215 = 0.4259. That
    // leaves the needle of rank 10, at 0.417, inside it.
    EXPECT_NEAR(layout.band, 0.4259, 0.0001);

    // For a cap of 8 the same formula would give about 1.13, past the end of the ruler, so the
    // band stops at 1.
    EXPECT_EQ(ScaleLayout(layoutModelOfRanks(8, {})).band, 1.0);
    const auto flat = ScaleLayout(layoutModelOfRanks(1, {}));
    EXPECT_EQ(flat.band, 0.0);
    for (const auto& tick : flat.ticks)
        EXPECT_EQ(tick.x, 0.0);
}

struct NeedleCase {
    const char* name;
    std::int64_t rank;
    // Positive for a climb, negative for a fall. Unlike 0, nullopt leaves the week out of the
    // detail.
    std::optional<std::int64_t> move;
    std::optional<Mark> mark;
    Hue hue;
    const char* detail;
};

class ScaleLayoutNeedles : public ::testing::TestWithParam<NeedleCase> {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
};

TEST_P(ScaleLayoutNeedles, marksBigMovesAndColoursTheTopTen)
{
    RankScaleModel model;
    model.cap = 250;
    model.needles.push_back(layoutNeedle(9, GetParam().rank, GetParam().move));
    // The layout is a temporary, so the needle is copied out of it.
    const auto needle = ScaleLayout(model).needles.at(0);
    EXPECT_EQ(needle.id, 9);
    EXPECT_EQ(needle.mark, GetParam().mark);
    EXPECT_EQ(needle.hue, GetParam().hue);
    EXPECT_EQ(needle.detail, GetParam().detail);
}

// The rows sit on both sides of two limits. A move is marked from 3 places either way: +3 and -3
// have a mark, +2 and -2 have none. The signal hue runs through rank 10 and ink begins at 11,
// whatever the move.
INSTANTIATE_TEST_SUITE_P(Cases, ScaleLayoutNeedles,
                         ::testing::Values(NeedleCase{"climbOfFour", 12, 4, Mark::gain, Hue::ink,
                                                      "France, 12th, up 4 places this week"},
                                           NeedleCase{"climbOfThree", 10, 3, Mark::gain,
                                                      Hue::signal,
                                                      "France, 10th, up 3 places this week"},
                                           NeedleCase{"fallOfThree", 11, -3, Mark::loss, Hue::ink,
                                                      "France, 11th, down 3 places this week"},
                                           NeedleCase{"climbOfTwo", 2, 2, std::nullopt, Hue::signal,
                                                      "France, 2nd, up 2 places this week"},
                                           NeedleCase{"fallOfTwo", 40, -2, std::nullopt, Hue::ink,
                                                      "France, 40th, down 2 places this week"},
                                           NeedleCase{"still", 3, 0, std::nullopt, Hue::signal,
                                                      "France, 3rd, same as a week ago"},
                                           NeedleCase{"noMove", 12, std::nullopt, std::nullopt,
                                                      Hue::ink, "France, 12th"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScaleLayoutTest, segmentsFollowTheCapAndCountEvenEmptyOnes)
{
    const auto titles = [](std::int64_t cap) {
        std::vector<std::string> list;
        for (const auto& segment : ScaleLayout(layoutModelOfRanks(cap, {})).segments)
            list.push_back(segment.title);
        return list;
    };
    // The ranked segments end at the cap: 250 gives 51 to 250, 50 drops that segment, and 15
    // shortens the third to 11 to 15.
    EXPECT_EQ(titles(250), (std::vector<std::string>{"Top 3", "4 to 10", "11 to 50", "51 to 250",
                                                     "Not ranked"}));
    EXPECT_EQ(titles(50), (std::vector<std::string>{"Top 3", "4 to 10", "11 to 50", "Not ranked"}));
    EXPECT_EQ(titles(15).at(2), "11 to 15");

    auto model = layoutModelOfRanks(250, {});
    // Two segments get a count; the others must still appear, with 0.
    model.counts = {{RankSegment::topThree, 1}, {RankSegment::notRanked, 4}};
    const auto segments = ScaleLayout(model).segments;
    EXPECT_EQ(segments[0].count, 1);
    EXPECT_EQ(segments[0].help, "Top 3: 1 keyword. Opens it in Keywords.");
    EXPECT_EQ(segments[0].hue, Hue::signal);
    EXPECT_EQ(segments[1].count, 0);
    // Zero takes the plural, keywords and them, where 1 takes keyword and it.
    EXPECT_EQ(segments[1].help, "4 to 10: 0 keywords. Opens them in Keywords.");
    EXPECT_EQ(segments[1].hue, Hue::signal);
    EXPECT_EQ(segments[2].hue, Hue::ink);
    EXPECT_EQ(segments[3].hue, Hue::ink);
    EXPECT_EQ(segments[4].count, 4);
    EXPECT_EQ(segments[4].hue, Hue::graphite);
}

TEST_F(ScaleLayoutTest, unrankedLinesShortenTheReasons)
{
    auto model = layoutModelOfRanks(250, {});
    const auto none = ScaleLayout(model);
    EXPECT_EQ(none.unrankedTitle, "Not ranked");
    // With no reasons a sentence stands in for the lines, while unrankedAll stays empty.
    EXPECT_EQ(none.unrankedLines, (std::vector<std::string>{"every keyword has a place"}));
    EXPECT_TRUE(none.unrankedAll.empty());

    model.unranked.resize(4);
    model.reasons = {{Reason::corrected, 4}};
    const auto one = ScaleLayout(model);
    EXPECT_EQ(one.unrankedCount, 4);
    // A single reason covers the whole count, so its line drops the number that unrankedAll keeps.
    EXPECT_EQ(one.unrankedLines, (std::vector<std::string>{"the store searched another word"}));
    EXPECT_EQ(one.unrankedAll, (std::vector<std::string>{"4: the store searched another word"}));

    model.reasons = {{Reason::notInFirst, 5},
                     {Reason::corrected, 3},
                     {Reason::suspect, 2},
                     {Reason::notMeasured, 1}};
    const auto four = ScaleLayout(model);
    const std::vector<std::string> all{
        "5: no place in the first 250", "3: the store searched another word",
        "2: a check failed, so no figure", "1: not measured that day"};
    EXPECT_EQ(four.unrankedAll, all);
    // unrankedLines stops after three reasons; the fourth is found in unrankedAll.
    EXPECT_EQ(four.unrankedLines, std::vector<std::string>(all.begin(), all.begin() + 3));
}

TEST_F(ScaleLayoutTest, highestFindsTheTallestNeedleAtExactlyThatPosition)
{
    const auto layout = ScaleLayout(layoutModelOfRanks(250, {3, 7, 7, 7, 9}));
    EXPECT_EQ(layout.highest(layout.needles[0]).id, 1);
    // The three at rank 7 stand on levels 1, 2 and 0: the second of them is the tallest.
    EXPECT_EQ(layout.highest(layout.needles[1]).id, 3);
    // Asking from another needle of the same stack gives the same answer.
    EXPECT_EQ(layout.highest(layout.needles[3]).id, 3);
    // No needle stands at 0.5, so the needle asked about comes back itself rather than the nearest
    // one.
    ScaleLayout::Needle stranger;
    stranger.id = 99;
    stranger.x = 0.5;
    EXPECT_EQ(layout.highest(stranger).id, 99);
}

} // namespace
} // namespace tallisk
