/*
 * Checks the positions and texts of the niche page without drawing anything: the map, the list,
 * the status lines and the pickers. The map tests go from a size to a plot, from phrases to dots
 * in drawing order, then on to labels, hits and callouts. The list tests go from ranked ids,
 * through an order that keeps rows already shown, to the rows themselves. Beyond their arguments
 * the texts depend on the language, which the tests comparing sentences set first.
 */
#include "Pages/Niche/NicheList.h"
#include "Pages/Niche/NicheMap.h"
#include "Pages/Niche/NicheStatus.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using NichePhrase = NicheFinder::Phrase;
using namespace std::chrono_literals;

// A measured phrase: `median` ratings of 100 give difficulty 40, 1,000 give 60.
NichePhrase layoutPhrase(int ordinal, int popularity, std::int64_t median, std::optional<int> score,
                         int sharedBy = 0)
{
    // Popularity and median are plain numbers here, so a test that needs a search without one of
    // them resets it afterwards. A missing score is passed as nullopt.
    NichePhrase phrase;
    phrase.ordinal = ordinal;
    phrase.term = "term " + std::to_string(ordinal);
    phrase.sharedBy = sharedBy;
    phrase.facts = NicheFinder::Facts{12, 10, 0, median, std::nullopt};
    phrase.popularity = popularity;
    phrase.score = score;
    return phrase;
}

std::vector<int> ids(const std::vector<NicheMap::Dot>& dots)
{
    std::vector<int> made;
    for (const auto& dot : dots)
        made.push_back(dot.id);
    return made;
}

TEST(NicheMapGeometry, placesThePlotAxesAndZonesInsideTheMargins)
{
    // This size leaves margins of 52 left, 36 top, 12 right and 44 bottom, which gives a round 300
    // by 200 plot: difficulty 40 falls at 52 + 0.4 * 300 = 172.
    const auto g = NicheMap::geometry(364, 280);
    EXPECT_EQ(g.plot, (NicheRect{52, 36, 300, 200}));
    EXPECT_DOUBLE_EQ(g.x(40), 172);
    EXPECT_DOUBLE_EQ(g.y(50), 136);
    // Both zones cover the upper half, popularity 50 to 100. Open ground spans difficulty 0 to 40,
    // so it is 120 wide, and crowded starts at difficulty 60, 52 + 180 = 232.
    EXPECT_EQ(g.openGround(), (NicheRect{52, 36, 120, 100}));
    EXPECT_EQ(g.crowded(), (NicheRect{232, 36, 120, 100}));
    // Values outside 0 to 100 are held at the nearer end and NaN goes to the low end, so a bad
    // figure still gives a point on the plot.
    EXPECT_DOUBLE_EQ(g.x(-5), g.x(0));
    EXPECT_DOUBLE_EQ(g.x(250), g.x(100));
    EXPECT_DOUBLE_EQ(g.x(std::nan("")), g.x(0));
    // Popularity grows upward while y grows downward, so 0 sits at the bottom, 36 + 200 = 236.
    EXPECT_DOUBLE_EQ(g.y(0), g.plot.maxY());
    EXPECT_EQ(g.yTicks().front(), (NicheMap::Tick{0, 236}));
    EXPECT_EQ(g.yTicks().back().text(), "100");
    EXPECT_EQ(g.gridX(), (std::vector<double>{127, 202, 277}));
    // Sizes smaller than the margins are held at a plot of 1 by 1; 40 - 52 - 12 would otherwise
    // give a negative width.
    EXPECT_EQ(NicheMap::geometry(40, 40).plot, (NicheRect{52, 36, 1, 1}));
}

struct ZoneCase {
    const char* name;
    int popularity;
    int difficulty;
    std::optional<NicheMap::Zone> zone;
};
class NicheMapZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(NicheMapZones, includeTheirBounds)
{
    EXPECT_EQ(NicheMap::zone(GetParam().popularity, GetParam().difficulty), GetParam().zone);
}

// The cases sit on a bound or one step outside it. Popularity has to reach 50 for either zone;
// from there difficulty 40 is still open ground and 60 is already crowded, with 41 and 59 in
// neither.
INSTANTIATE_TEST_SUITE_P(Cases, NicheMapZones,
                         ::testing::Values(ZoneCase{"tooRare", 49, 0, std::nullopt},
                                           ZoneCase{"openEdge", 50, 40, NicheMap::Zone::openGround},
                                           ZoneCase{"justPastOpen", 50, 41, std::nullopt},
                                           ZoneCase{"justBeforeCrowded", 50, 59, std::nullopt},
                                           ZoneCase{"crowdedEdge", 100, 60,
                                                    NicheMap::Zone::crowded}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NicheMapDots, leaveOutUnmeasuredSearchesAndDrawTheBestOpenGroundLast)
{
    // A negative score gets the small radius of 2.5 instead of shrinking further; higher scores
    // give larger dots.
    EXPECT_DOUBLE_EQ(NicheMap::radius(-3), 2.5);
    EXPECT_DOUBLE_EQ(NicheMap::radius(5), 4.5);
    EXPECT_DOUBLE_EQ(NicheMap::radius(40), 8.9);

    // The next four phrases would each make a good open ground dot but for one change, so that
    // change alone explains why they are missing from the result.
    auto corrected = layoutPhrase(10, 80, 100, 50);
    corrected.corrected = "other";
    auto name = layoutPhrase(11, 80, 100, 50);
    // The top app bears the search's own term as its name ("term 11" is what layoutPhrase() makes
    // for ordinal 11), and such a search gets no dot.
    name.top = {NicheFinder::TopApp{"1", "term 11", std::nullopt, std::nullopt, 5}};
    auto noPopularity = layoutPhrase(12, 80, 100, 50);
    noPopularity.popularity.reset();
    auto noMedian = layoutPhrase(13, 80, 100, 50);
    noMedian.facts->medianRatings.reset();
    const auto g = NicheMap::geometry(364, 280);

    const auto dots = NicheMap::dots(
        {layoutPhrase(1, 80, 100, 70), layoutPhrase(2, 80, 100, 40), layoutPhrase(3, 80, 1000, 90),
         layoutPhrase(8, 20, 100, 5), layoutPhrase(4, 20, 100, 5),
         layoutPhrase(5, 20, 100, std::nullopt), corrected, name, noPopularity, noMedian},
        g);

    // Dots outside the open ground come first, then the lower scores, so 3 with 90 lies under 2
    // with 40. Among equals the higher id comes first: 8 before 4 at score 5. Phrase 5 has no
    // score and counts as 0.
    EXPECT_EQ(ids(dots), (std::vector<int>{5, 8, 4, 3, 2, 1}));
    EXPECT_EQ(dots.front().score, 0);
    EXPECT_TRUE(dots.front().estimated);
    EXPECT_EQ(dots.back().zone, NicheMap::Zone::openGround);
    EXPECT_EQ(dots.back().hue(), Hue::signal);
    EXPECT_TRUE(NicheMap::dots({}, g).empty());
}

// Sets the position directly, so placement can be checked with plain numbers instead of through
// the scales of a geometry.
NicheMap::Dot dotAt(int id, double x, double y, double radius, int score = 0)
{
    NicheMap::Dot dot;
    dot.id = id;
    dot.term = "dot " + std::to_string(id);
    dot.x = x;
    dot.y = y;
    dot.radius = radius;
    dot.score = score;
    return dot;
}

TEST(NicheMapLabels, triesTheNearBoxesThenTheFarOnesInOrder)
{
    const auto dot = dotAt(1, 100, 100, 4);
    // Earlier boxes are preferred. Those at the sides leave 6 beyond the dot's edge: the right one
    // starts at 100 + 4 + 6 = 110 and the left one at 100 - 10 - 50 = 40. Above and below leave 2,
    // so the upper one starts at 100 - 6 - 15 = 79.
    const auto near = NicheMap::places(dot, 50, 15);
    ASSERT_EQ(near.size(), 16u);
    EXPECT_EQ(near[0], (NicheRect{110, 92.5, 50, 15}));
    EXPECT_EQ(near[1], (NicheRect{40, 92.5, 50, 15}));
    EXPECT_EQ(near[2], (NicheRect{75, 79, 50, 15}));
    EXPECT_EQ(near[3], (NicheRect{75, 106, 50, 15}));
    EXPECT_EQ(near[4], (NicheRect{110, 84, 50, 15}));
    EXPECT_EQ(near[5], (NicheRect{110, 101, 50, 15}));
    // A diagonal box: its lower left corner is (103.8, 96.2), which is 3.8 from the dot's centre
    // on both axes.
    EXPECT_NEAR(near[12].x, 103.8, 1e-9);
    EXPECT_NEAR(near[12].y, 81.2, 1e-9);

    // The first far boxes leave 11 beyond the dot's edge on both axes: 100 + 15 = 115 across, and
    // 100 - 15 - 15 = 70 down. By index 6 the gap has grown to 22.
    const auto far = NicheMap::farther(dot, 50, 15);
    ASSERT_EQ(far.size(), 24u);
    EXPECT_EQ(far[0], (NicheRect{115, 70, 50, 15}));
    EXPECT_EQ(far[1], (NicheRect{35, 70, 50, 15}));
    EXPECT_EQ(far[6], (NicheRect{126, 92.5, 50, 15}));

    // The line ends at the box's nearest corner, (115, 85), and starts 1.5 outside the dot: 5.5
    // along the diagonal is 5.5 * 0.7071 = 3.889 on each axis.
    const auto line = NicheMap::leader(dot, far[0]);
    EXPECT_NEAR(line.fromX, 103.889, 1e-3);
    EXPECT_NEAR(line.fromY, 96.111, 1e-3);
    EXPECT_DOUBLE_EQ(line.toX, 115);
    EXPECT_DOUBLE_EQ(line.toY, 85);
}

TEST(NicheMapLabels, labelTheBestDotsClearOfEachOtherAndOfObstacles)
{
    const auto g = NicheMap::geometry(600, 400); // plot (52, 36, 536, 320)
    const auto width = [](std::string_view) { return 50.0; };
    // The best dot sits at the plot's right edge: its right box would leave the plot.
    const auto best = dotAt(1, 585, 200, 4, 90);
    // A dot with score 0 gets no label, which is why two dots give only one.
    const auto blocker = dotAt(2, 300, 300, 4, 0);
    auto labels = NicheMap::labels({best, blocker}, g, {}, 5, width);
    ASSERT_EQ(labels.size(), 1u);
    // The right box would start at 595, past the plot's end at 588. The left one starts at 585 -
    // 10 - 50 = 525.
    EXPECT_EQ(labels[0].frame, (NicheRect{525, 192.5, 50, 15}));
    EXPECT_FALSE(labels[0].leader);

    // Every near box collides with the avoided band: a far box with a leader is taken.
    const NicheRect band{450, 150, 130, 100};
    labels = NicheMap::labels({dotAt(3, 500, 200, 4, 50)}, g, {band}, 5, width);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_TRUE(labels[0].leader);
    EXPECT_FALSE(labels[0].frame.intersects(band));

    EXPECT_TRUE(NicheMap::labels({best}, g, {}, 0, width).empty());
    std::vector<NicheMap::Dot> many;
    int measured = 0;
    // Fourteen dots compete for five labels. The highest score is served first, so id 13 leads,
    // and the counter holds text measuring to ten calls, twice the limit, instead of one for each
    // dot.
    for (int id = 0; id < 14; ++id)
        many.push_back(dotAt(id, 80 + 35 * id, 200, 3, 10 + id));
    labels = NicheMap::labels(many, g, {}, 5, [&](std::string_view) {
        ++measured;
        return 20.0;
    });
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_EQ(labels.front().id, 13);
    EXPECT_LE(measured, 10);
}

TEST(NicheMapHits, takeTheNearestDotWithinItsReach)
{
    // The reach is the radius plus the slack passed in, 4 + 5 = 9, so a point 8 away hits and one
    // 9.5 away misses. When both dots are in reach the closer centre wins: at 103.5 that is 0.5
    // against 3.5.
    const std::vector<NicheMap::Dot> dots{dotAt(1, 100, 100, 4), dotAt(2, 104, 100, 4)};
    EXPECT_EQ(NicheMap::hit(108, 100, {dots[0]}, 5), 1);
    EXPECT_EQ(NicheMap::hit(109.5, 100, {dots[0]}, 5), std::nullopt);
    EXPECT_EQ(NicheMap::hit(101, 100, dots, 5), 1);
    EXPECT_EQ(NicheMap::hit(103.5, 100, dots, 5), 2);
    EXPECT_EQ(NicheMap::hit(0, 0, {}, 5), std::nullopt);
}

TEST(NicheMapCallouts, flipAwayFromTheEdges)
{
    const auto g = NicheMap::geometry(600, 400);
    // The callout goes to the upper right, 8 beyond the dot's edge: x is 100 + 12 and y is 100 -
    // 12 - 80 = 8. It may cover the top margin, since the plot itself starts at 36.
    EXPECT_EQ(NicheMap::calloutOrigin(dotAt(1, 100, 100, 4), 200, 80, g),
              (std::pair<double, double>{112, 8}));
    // On the right it would end at 512 + 200 = 712, past the width of 600, so it goes left: 500 -
    // 12 - 200 = 288.
    EXPECT_EQ(NicheMap::calloutOrigin(dotAt(1, 500, 100, 4), 200, 80, g),
              (std::pair<double, double>{288, 8}));
    // Above the dot it would start at 50 - 12 - 80 = -42, so it drops below, to 50 + 12 = 62.
    EXPECT_EQ(NicheMap::calloutOrigin(dotAt(1, 100, 50, 4), 200, 80, g),
              (std::pair<double, double>{112, 62}));
}

TEST(NicheMapCallouts, tellTheFiguresOfAMeasuredSearchOnly)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto phrase = layoutPhrase(1, 70, 100, 20, 4);
    phrase.facts->results = 6;
    phrase.facts->weak = 2;
    const auto callout = NicheMap::callout(phrase);
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->title, "term 1");
    ASSERT_EQ(callout->lines.size(), 4u);
    EXPECT_NE(callout->lines[2].find('6'), std::string::npos);
    // Difficulty comes from the median, so without one the whole callout is withheld, not just a
    // line of it.
    phrase.facts->medianRatings.reset();
    EXPECT_FALSE(NicheMap::callout(phrase));
}

TEST(NicheMapZoneLabels, sitInTheTopMarginAgainstThePlotEdges)
{
    const auto g = NicheMap::geometry(364, 280);
    // A fixed text width keeps fonts out of the check. The captions end at 5 + 28 = 33, just above
    // the plot's top at 36. The second is set from the right, so its end meets the plot's edge.
    const auto captions = NicheMap::zoneLabels(g, [](std::string_view) { return 10.0; });
    EXPECT_EQ(captions[0].zone, NicheMap::Zone::openGround);
    EXPECT_DOUBLE_EQ(captions[0].frame.y, 5);
    EXPECT_DOUBLE_EQ(captions[0].frame.height, 28);
    EXPECT_DOUBLE_EQ(captions[0].frame.x, 52);
    EXPECT_TRUE(captions[1].trailing);
    EXPECT_DOUBLE_EQ(captions[1].frame.maxX(), g.plot.maxX());
    // The edge strip is 3 wide and centred on difficulty 40: 172 - 1.5 = 170.5.
    EXPECT_EQ(NicheMap::zoneEdges(g)[0], (NicheRect{170.5, 36, 3, 100}));
}

TEST(NicheMapPending, marksOnlySearchesAwaitingTheirPopularity)
{
    const auto g = NicheMap::geometry(364, 280);
    auto waitingLate = layoutPhrase(7, 0, 100, std::nullopt);
    waitingLate.popularity.reset();
    auto waitingEarly = layoutPhrase(2, 0, 1000, std::nullopt);
    waitingEarly.popularity.reset();
    // A score, even 0, takes a search off the waiting marks although its popularity is missing.
    auto scored = layoutPhrase(3, 0, 100, 0);
    scored.popularity.reset();
    // Search 2, at difficulty 60, comes before search 7, at 40, although it was passed in last.
    // Without a popularity there is only an x to give.
    EXPECT_EQ(NicheMap::pending({waitingLate, scored, waitingEarly}, g),
              (std::vector<double>{g.x(60), g.x(40)}));
}

TEST(NicheListOpenings, rankEightTickThreeAndBreakTiesByDifficultyThenOrdinal)
{
    std::vector<NichePhrase> nine;
    // Scores rise from 10 to 18, so id 0 ranks ninth and falls out of the eight.
    for (int at = 0; at < 9; ++at)
        nine.push_back(layoutPhrase(at, 60, 100, 10 + at));
    EXPECT_EQ(NicheList::ranked(nine), (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(NicheList::defaultChosen(nine), (std::set<int>{8, 7, 6}));

    const std::vector<NichePhrase> ties{layoutPhrase(5, 60, 1000, 30), layoutPhrase(9, 60, 100, 30),
                                        layoutPhrase(2, 60, 100, 30)};
    // All three score 30. Difficulty 40 goes before 60, which puts 5 last, and then the lower
    // ordinal puts 2 before 9.
    EXPECT_EQ(NicheList::ranked(ties), (std::vector<int>{2, 9, 5}));
    EXPECT_EQ(NicheList::defaultChosen(ties), (std::set<int>{2, 9, 5}));

    auto corrected = layoutPhrase(4, 60, 100, 90);
    corrected.corrected = "other";
    // A corrected search is no opening even with a score of 90, and neither is one that scores 0.
    EXPECT_TRUE(NicheList::ranked({corrected, layoutPhrase(1, 60, 100, 0)}).empty());
    // A selected non-opening still gets its row, at the bottom.
    const auto order = NicheList::order({}, std::nullopt, 4);
    EXPECT_EQ(order, (std::vector<int>{4}));
    EXPECT_EQ(NicheList::rows({corrected}, std::nullopt, order, 4, {}).size(), 1u);
}

TEST(NicheListOrder, keepsTheFrozenRowsAndMovesWithinThem)
{
    // Rows already shown keep their places and newcomers go below them: 7 ranks above 5, yet lands
    // last. A selected id that is missing from both lists goes at the very end.
    EXPECT_EQ(NicheList::order({2, 7, 5}, std::vector<int>{5, 2}, std::nullopt),
              (std::vector<int>{5, 2, 7}));
    EXPECT_EQ(NicheList::order({2, 7, 5}, std::vector<int>{5, 2}, 9),
              (std::vector<int>{5, 2, 7, 9}));
    const std::vector<int> shown{5, 2, 7};
    // Moves stop at both ends without wrapping. With no selection, or one that is not in the list,
    // a move lands on the first row.
    EXPECT_EQ(NicheList::move(7, 1, shown), 7);
    EXPECT_EQ(NicheList::move(5, -1, shown), 5);
    EXPECT_EQ(NicheList::move(std::nullopt, 1, shown), 5);
    EXPECT_EQ(NicheList::move(9, 1, shown), 5);
    EXPECT_EQ(NicheList::move(5, 1, shown), 2);
    EXPECT_EQ(NicheList::move(5, 1, {}), std::nullopt);
}

TEST(NicheListRows, showTheFiguresAndTheSelectedRowsTenPlaces)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto phrase = layoutPhrase(3, 55, 100, 40, 2);
    phrase.facts->results = 6;
    phrase.facts->weak = 2;
    phrase.top = {NicheFinder::TopApp{"a", "Small", std::nullopt, std::nullopt, 99},
                  NicheFinder::TopApp{"b", "Hundred", std::nullopt, std::nullopt, 100},
                  NicheFinder::TopApp{"c", "Unknown", std::nullopt, std::nullopt, std::nullopt},
                  NicheFinder::TopApp{"d", "Big", std::nullopt, std::nullopt, 5000}};
    // No phrase carries id 9, so it is skipped and two rows remain. Being ticked does not open a
    // row: only the selected one, 3, has a detail.
    const auto rows =
        NicheList::rows({phrase, layoutPhrase(4, 20, 1000, 5)}, 120, {9, 3, 4}, 3, {4});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 3);
    EXPECT_EQ(rows[0].popularity, "55");
    EXPECT_EQ(rows[0].difficulty, "40");
    // The figure comes from the facts: 2 weak results plus the 10 - 6 = 4 places that no app
    // fills.
    EXPECT_EQ(rows[0].withinReach, "6 of 10");
    EXPECT_TRUE(rows[0].openGround);
    EXPECT_TRUE(rows[0].estimated);
    EXPECT_TRUE(rows[1].chosen);
    EXPECT_FALSE(rows[1].detail);
    ASSERT_TRUE(rows[0].detail);
    const auto& tiles = rows[0].detail->tiles;
    ASSERT_EQ(tiles.size(), 10u);
    // An app is within reach below 100 ratings: 99 is and 100 is not. An unknown count is not
    // taken as a low one.
    EXPECT_TRUE(tiles[0].withinReach);
    EXPECT_FALSE(tiles[1].withinReach);
    EXPECT_FALSE(tiles[2].withinReach);
    EXPECT_EQ(tiles[3].appID, "d");
    // There are 6 results but only 4 known apps, so places 4 and 5 are taken yet have nothing to
    // tell. From place 6 on no app ranks, and a free place counts as within reach.
    EXPECT_FALSE(tiles[4].empty || tiles[4].withinReach || !tiles[4].help.empty());
    EXPECT_FALSE(tiles[5].empty);
    EXPECT_TRUE(tiles[6].empty && tiles[6].withinReach && !tiles[6].help.empty());
    EXPECT_TRUE(tiles[9].empty);
    EXPECT_EQ(rows[0].detail->lines.size(), 3u);
    // Without the 120 that the rows were given, the detail has one line fewer.
    EXPECT_EQ(NicheList::detail(phrase, *phrase.facts, std::nullopt).lines.size(), 2u);

    phrase.facts->results = 0;
    phrase.facts->weak = 0;
    EXPECT_EQ(NicheList::rows({phrase}, 120, {3}, std::nullopt, {})[0].withinReach, "10 of 10");
}

TEST(NicheListChosen, giveTheTickedTermsBestFirstAndPlanRequests)
{
    const std::vector<NichePhrase> phrases{layoutPhrase(1, 60, 100, 10),
                                           layoutPhrase(2, 60, 100, 50),
                                           layoutPhrase(3, 60, 100, std::nullopt)};
    // Scored terms come first, 50 before 10, and the one without a score last. Id 99 matches no
    // phrase and is ignored.
    EXPECT_EQ(NicheList::chosenTerms(phrases, {1, 2, 3, 99}),
              (std::vector<std::string>{"term 2", "term 1", "term 3"}));
    NicheFinder::Run run;
    run.country = "fr";
    run.genre = 6013;
    // A request needs at least one term.
    EXPECT_FALSE(NichePlanRequest::from(run, {}, std::nullopt));
    const auto request = NichePlanRequest::from(run, {"a"}, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->genre, 6013);
    EXPECT_EQ(request->prefill(), (PlanPrefill{"", {"a"}, Store::appStore, "fr"}));
}

// One search keeps the expected sentences in the singular, and the fixed start gives the timed
// cases an instant to add their length to.
NicheFinder::Run statusRun(std::optional<NicheFinder::Run::End> end, Day day)
{
    NicheFinder::Run run;
    run.day = day;
    run.end = end;
    run.apps = 120;
    run.phrases = 48;
    run.searched = 1;
    run.startedAt = std::chrono::system_clock::time_point(490'000h);
    return run;
}

TEST(NicheStatusLines, tellHowTheReadingStands)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    using End = NicheFinder::Run::End;
    const Day today{2026, 12, 18};
    const Day yesterday{2026, 12, 17};

    // A total of 0 gives a fraction of 0 rather than a division by zero, and a count past its
    // total is held at 1.
    const auto start = NicheStatus::progress({NicheFinder::Phase::searching, 0, 0});
    EXPECT_EQ(start.count, "0 of 0");
    EXPECT_EQ(start.fraction, 0);
    EXPECT_EQ(NicheStatus::progress({NicheFinder::Phase::searching, 12, 10}).fraction, 1);

    // The first two arguments tell of a reading that has just ended, the third of a saved one. A
    // failure or a block gives a blocking notice, while a plain stop or finish gives none.
    const auto failed = NicheStatus::ending(std::nullopt, "Disk full.", std::nullopt, true, today);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->blocking());
    EXPECT_FALSE(NicheStatus::ending(End::stopped, std::nullopt, std::nullopt, true, today));
    EXPECT_FALSE(NicheStatus::ending(End::finished, std::nullopt, std::nullopt, false, today));
    EXPECT_TRUE(
        NicheStatus::ending(End::blocked, std::nullopt, std::nullopt, false, today)->blocking());
    // A saved run from an earlier day is introduced by its date. Searching backwards from position
    // 0 checks only the start of the text.
    const auto old = NicheStatus::ending(std::nullopt, std::nullopt,
                                         statusRun(End::stopped, yesterday), false, today);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->text.rfind("This reading of 17 December", 0), 0u);
    // A run saved without an end was cut off, and on its own day the text offers to go on with it.
    EXPECT_EQ(NicheStatus::ending(std::nullopt, std::nullopt, statusRun(std::nullopt, today), false,
                                  today)
                  ->text,
              "This reading was interrupted: “Continue” goes on from there today.");
}

struct TookCase {
    const char* name;
    std::optional<std::chrono::seconds> lasted;
    std::string expected;
};
class NicheStatusTook : public ::testing::TestWithParam<TookCase> {};

TEST_P(NicheStatusTook, saysHowLongAFinishedReadingTook)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto run = statusRun(NicheFinder::Run::End::finished, Day{2026, 12, 18});
    if (GetParam().lasted) run.endedAt = run.startedAt + *GetParam().lasted;
    const auto line = NicheStatus::lastReading(run, Day{2026, 12, 18}, Calendar::utc());
    ASSERT_TRUE(line);
    // Only the part from the colon on is compared, so the cases need not repeat the opening words.
    // The colon has to be there, as substr() throws when find() fails.
    EXPECT_EQ(line->substr(line->find(": ")), GetParam().expected);
}

// Under 60 seconds no figure is given, 90 seconds round up to 2 minutes, and exactly an hour still
// reads as 60 minutes. One second more, or a missing end, drops the duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, NicheStatusTook,
    ::testing::Values(
        TookCase{"underAMinute", 59s, ": 120 apps, 1 search measured in under a minute."},
        TookCase{"halfGoesUp", 90s, ": 120 apps, 1 search measured in about 2 minutes."},
        TookCase{"anHour", 3600s, ": 120 apps, 1 search measured in about 60 minutes."},
        TookCase{"overAnHour", 3601s, ": 120 apps, 1 search measured."},
        TookCase{"noEnd", std::nullopt, ": 120 apps, 1 search measured."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NicheStatusNotes, nameTheBestOfTheRestOnlyWhenNoOpeningIsInTheOpenGround)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_FALSE(NicheStatus::openGroundNote({}, false));
    // Phrase 2 is in the open ground, at popularity 60 and difficulty 40, so even its score of 5
    // leaves the note unneeded, although 90 stands elsewhere.
    EXPECT_FALSE(NicheStatus::openGroundNote(
        {layoutPhrase(1, 80, 1000, 90), layoutPhrase(2, 60, 100, 5)}, false));
    EXPECT_FALSE(NicheStatus::openGroundNote({layoutPhrase(1, 80, 1000, 90)}, true));
    const auto note = NicheStatus::openGroundNote({layoutPhrase(1, 80, 1000, 90)}, false);
    ASSERT_TRUE(note);
    EXPECT_NE(note->find("“term 1” (popularity 80, difficulty 60)"), std::string::npos);
    // A score of 0 makes no opening, so there is no best of the rest to name and the text says so.
    EXPECT_EQ(NicheStatus::openGroundNote({layoutPhrase(1, 80, 1000, 0)}, false),
              "No search measured here has a top 10 within reach: none is an opening.");
}

TEST(NichePickerLists, matchCountriesByPrefixAndCategoriesAnywhere)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    const auto all = NichePickers::countries("   ");
    EXPECT_GT(all.size(), 100u);
    // Spaces around the typed text are dropped before matching, which is also why the blank text
    // above filters nothing out.
    const auto typed = NichePickers::countries(" uni");
    EXPECT_NE(std::find(typed.begin(), typed.end(), "us"), typed.end());
    EXPECT_NE(std::find(typed.begin(), typed.end(), "gb"), typed.end());
    EXPECT_EQ(std::find(typed.begin(), typed.end(), "fr"), typed.end());

    const auto full = NichePickers::categories("");
    EXPECT_EQ(full.size(), 45u);
    // Case and accents are both ignored, so capitals without the accent find the same single
    // category.
    const auto upper = NichePickers::categories("ECONOMIE");
    ASSERT_EQ(upper.size(), 1u);
    EXPECT_EQ(upper, NichePickers::categories("économie"));
    const auto kinds = NichePickers::categories("casse");
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_TRUE(kinds[0].indented);
}

} // namespace
} // namespace tallisk
