/*
 * Pins down how the keyword rows of one app become a rank scale. Rows built by the helpers go into
 * an overview, `RankScaleModel::of` narrows that to one country or all of them, and the tests
 * compare the resulting needles, segment counts and reasons with literal values. Other tests call
 * the segment, position and tick functions directly, at the ranks and depths where their answers
 * change. Expected texts are English, so the fixture holds that language in place while a test
 * runs.
 */
#include "ReadModels/RankScale.h"

#include "ReadModels/Overview.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Reason = RankScaleModel::Reason;

// Builds a row whose rank agrees with its status: only a measured status fills `row.rank`. With no
// status, or with one such as suspect or failed, the rank stays unset, and the model has to give a
// reason instead of a place.
KeywordRow scaleRow(std::int64_t phraseID, std::string keyword, std::string country,
                    std::optional<ObservationStatus> status)
{
    KeywordRow row;
    row.phraseID = phraseID;
    row.keyword = std::move(keyword);
    row.country = std::move(country);
    if (status) {
        // `measured` points into `status`, so the rank has to be copied before `status` is moved
        // into the row below.
        if (const auto* measured = status->as<ObservationStatus::Measured>())
            row.rank = measured->rank;
    }
    row.status = std::move(status);
    return row;
}

// Wraps rows in an overview for the app with ID 7. The store matters beyond labelling: the tests
// get a depth of 250 for the default App Store, and no `beyond` segment for the Mac store.
OverviewModel scaleOverview(std::vector<KeywordRow> rows, Store store = Store::appStore)
{
    OverviewModel overview;
    overview.app = TrackedApp{7, store, "100", "App", true, std::nullopt};
    overview.rows = std::move(rows);
    return overview;
}

// Flattens the needles to "keyword/country" in model order, so one comparison checks both which
// needles were kept and how they were sorted.
std::vector<std::string> needleKeywords(const RankScaleModel& model)
{
    std::vector<std::string> keywords;
    for (const auto& needle : model.needles)
        keywords.push_back(needle.keyword + "/" + needle.country);
    return keywords;
}

class RankScale : public ::testing::Test {
protected:
    // A member, so the language is set before each test body and lasts until the fixture is
    // destroyed.
    const Strings::ScopedLanguage english{UILanguage::en};
};

TEST_F(RankScale, summarisesTheKeywordsOfTheScale)
{
    const auto model = RankScaleModel::of(
        scaleOverview({scaleRow(1, "alpha", "us", ObservationStatus::measured(3)),
                       scaleRow(2, "beta", "us", ObservationStatus::measured(4)),
                       scaleRow(3, "gamma", "us", ObservationStatus::measured(4))}),
        std::nullopt);
    // The top 10 figure includes the top 3. Rank 3 gives one keyword in `topThree`, the two at
    // rank 4 fall in `fourToTen`, and 1 + 2 makes the 3 reported for the top 10.
    EXPECT_EQ(model.summary(),
              "3 keywords: 3 in the top 10, 1 of them in the top 3; 3 ranked; 0 not ranked.");
    EXPECT_EQ(model.appID, 7);
    EXPECT_EQ(model.cap, 250);
    EXPECT_EQ(model.countries, std::vector<std::string>{"us"});
    EXPECT_EQ(model.counts.at(RankSegment::fourToTen), 2);
}

TEST_F(RankScale, anEmptyOverviewCountsZeroInEveryShownSegment)
{
    const auto model = RankScaleModel::of(scaleOverview({}, Store::mac), "us");
    // A requested country is kept only if some row belongs to it. With no rows, "us" falls back to
    // no country, which means all of them.
    EXPECT_EQ(model.country, std::nullopt);
    EXPECT_TRUE(model.countries.empty());
    EXPECT_TRUE(model.needles.empty());
    EXPECT_TRUE(model.reasons.empty());
    EXPECT_EQ(model.total(), 0);
    // Each segment shown at this depth needs an entry even when nothing falls in it, so callers
    // can look it up with `at`. A segment that is not shown, here `beyond`, has no key.
    EXPECT_EQ(model.counts, (std::map<RankSegment, std::int64_t>{{RankSegment::topThree, 0},
                                                                 {RankSegment::fourToTen, 0},
                                                                 {RankSegment::toFifty, 0},
                                                                 {RankSegment::notRanked, 0}}));
    EXPECT_EQ(model.summary(),
              "0 keywords: 0 in the top 10, 0 of them in the top 3; 0 ranked; 0 not ranked.");
}

TEST_F(RankScale, oneCountryOrAllAndNeedlesByRankKeywordAndPhrase)
{
    // Three rows share rank 5, so the tie-breaks decide their order: keyword first, then phrase
    // ID. The two "a" rows come before "b", and phrase 2 (us) comes before phrase 3 (fr). Rank 60
    // comes last, and the row without a status gets no needle.
    const auto overview = scaleOverview({scaleRow(4, "b", "us", ObservationStatus::measured(5)),
                                         scaleRow(3, "a", "fr", ObservationStatus::measured(5)),
                                         scaleRow(2, "a", "us", ObservationStatus::measured(5)),
                                         scaleRow(5, "c", "us", ObservationStatus::measured(60)),
                                         scaleRow(6, "d", "fr", std::nullopt)});
    const auto all = RankScaleModel::of(overview, "de"); // no row there: all countries
    EXPECT_EQ(all.country, std::nullopt);
    EXPECT_EQ(all.countries, (std::vector<std::string>{"us", "fr"}));
    EXPECT_EQ(needleKeywords(all), (std::vector<std::string>{"a/us", "a/fr", "b/us", "c/us"}));
    // Rank 60 lies past 50 but within the depth of 250, so it counts as `beyond`.
    EXPECT_EQ(all.counts.at(RankSegment::beyond), 1);
    EXPECT_EQ(all.counts.at(RankSegment::notRanked), 1);

    const auto france = RankScaleModel::of(overview, "fr");
    // France has rows, so the request is honoured and the rows of the other country drop out of
    // both needles and unranked keywords.
    EXPECT_EQ(france.country, "fr");
    EXPECT_EQ(needleKeywords(france), std::vector<std::string>{"a/fr"});
    EXPECT_EQ(france.unranked,
              (std::vector<RankScaleModel::Unranked>{{6, "d", "fr", Reason::measuring}}));
}

TEST_F(RankScale, reasonsByCountThenInReasonOrder)
{
    // Rows are added in an order unlike the expected one, so the result cannot match by insertion
    // order alone. Larger counts come first, and equal counts follow the order of the reasons:
    // `notInFirst` precedes `suspect` at 4 each.
    std::vector<KeywordRow> rows;
    std::int64_t id = 0;
    const auto add = [&](int count, const std::optional<ObservationStatus>& status) {
        for (int i = 0; i < count; ++i) {
            // A fresh number per row keeps phrase IDs and keywords distinct across the calls to
            // `add`.
            ++id;
            rows.push_back(scaleRow(id, "k" + std::to_string(id), "us", status));
        }
    };
    add(4, ObservationStatus::suspect("crosscheck", 3));
    add(2, std::nullopt);
    add(4, ObservationStatus::notRanked(250));
    // Skipped and failed runs share one reason: this row and the next together make the 2 counted
    // under `notMeasured`.
    add(1, ObservationStatus::skipped(SkipReason::noRunThatDay));
    add(1, ObservationStatus::failed(FailureReason::offline));
    add(2, ObservationStatus::corrected("x", 4));
    const auto model = RankScaleModel::of(scaleOverview(rows), std::nullopt);
    EXPECT_EQ(model.reasons, (std::vector<RankScaleModel::ReasonCount>{{Reason::notInFirst, 4},
                                                                       {Reason::suspect, 4},
                                                                       {Reason::corrected, 2},
                                                                       {Reason::notMeasured, 2},
                                                                       {Reason::measuring, 2}}));
    // The depth passed in appears in the wording for `notInFirst`; the wording for `measuring`
    // carries no number.
    EXPECT_EQ(words(Reason::notInFirst, 30), "no place in the first 30");
    EXPECT_EQ(words(Reason::measuring, 30), "being measured");
}

TEST_F(RankScale, segmentsOfRanksAndTheirTitlesUnderEachDepth)
{
    using S = RankSegment;
    // Ranks on both sides of each boundary: 3 and 4, 10 and 11, 50 and 51.
    const std::vector<std::pair<std::int64_t, RankSegment>> cases{
        {3, S::topThree}, {4, S::fourToTen}, {10, S::fourToTen},
        {11, S::toFifty}, {50, S::toFifty},  {51, S::beyond}};
    for (const auto& [rank, segment] : cases) {
        // `of` and `holds` express the same boundaries in two directions and have to agree, or a
        // keyword could be counted in one segment and listed under another.
        EXPECT_EQ(RankSegments::of(rank), segment) << rank;
        EXPECT_TRUE(RankSegments::holds(segment, rank)) << rank;
    }
    EXPECT_EQ(RankSegments::of(std::nullopt), S::notRanked);

    const auto titles = [](std::int64_t cap) {
        std::vector<std::string> shown;
        for (const auto segment : RankSegments::shown(cap))
            shown.push_back(RankSegments::title(segment, cap));
        return shown;
    };
    // The third segment ends at 50 or at the depth, whichever is smaller: 11 to 15, then 11 to 30.
    // Only a depth past 50 adds a further segment, which runs from 51 to the depth.
    EXPECT_EQ(titles(15), (std::vector<std::string>{"Top 3", "4 to 10", "11 to 15", "Not ranked"}));
    EXPECT_EQ(titles(30), (std::vector<std::string>{"Top 3", "4 to 10", "11 to 30", "Not ranked"}));
    EXPECT_EQ(titles(250), (std::vector<std::string>{"Top 3", "4 to 10", "11 to 50", "51 to 250",
                                                     "Not ranked"}));
    EXPECT_EQ(rankSegmentFromRaw("fourToTen"), S::fourToTen);
    // Raw names are matched with case, and an unknown one gives no segment.
    EXPECT_EQ(rankSegmentFromRaw("FourToTen"), std::nullopt);
    EXPECT_EQ(rawValue(S::notRanked), "notRanked");
}

TEST_F(RankScale, aMoveOfThreePlacesIsFar)
{
    RankScaleModel::Needle needle{1, "a", "us", 5, std::nullopt};
    // Without a known move a needle has not moved far. Otherwise only the size of the move counts,
    // so 3 places up or down qualify and 2 do not.
    EXPECT_FALSE(needle.movedFar());
    for (const auto& [move, far] : std::vector<std::pair<std::int64_t, bool>>{
             {3, true}, {-3, true}, {2, false}, {-2, false}}) {
        needle.move = move;
        EXPECT_EQ(needle.movedFar(), far) << move;
    }
}

TEST_F(RankScale, positionsAreLogarithmicAndTicksFollowTheDepth)
{
    EXPECT_DOUBLE_EQ(RankScaleModel::position(1, 250), 0);
    // The position is log(rank) / log(depth), so rank 1 sits at 0 and the depth at 1. Rank 10 of
    // 250 gives 2.303 / 5.521, about 0.417. Ranks past the depth, such as 400, are held at 1.
    EXPECT_DOUBLE_EQ(RankScaleModel::position(250, 250), 1);
    EXPECT_DOUBLE_EQ(RankScaleModel::position(400, 250), 1);
    EXPECT_NEAR(RankScaleModel::position(10, 250), 0.417, 0.001);
    EXPECT_NEAR(RankScaleModel::position(3.5, 15), std::log(3.5) / std::log(15.0), 1e-12);
    // A depth of 1 would divide by log(1), which is 0, so the position is fixed at 0.
    EXPECT_DOUBLE_EQ(RankScaleModel::position(7, 1), 0);

    using Ticks = std::vector<std::int64_t>;
    // Major ticks stop at the depth and end with the depth itself: 250 and 15 are added as last
    // ticks, while 30 is already a regular one and appears once.
    EXPECT_EQ(RankScaleModel::majorTicks(250), (Ticks{1, 2, 3, 5, 10, 20, 30, 50, 100, 250}));
    EXPECT_EQ(RankScaleModel::majorTicks(30), (Ticks{1, 2, 3, 5, 10, 20, 30}));
    EXPECT_EQ(RankScaleModel::majorTicks(15), (Ticks{1, 2, 3, 5, 10, 15}));
    EXPECT_EQ(RankScaleModel::minorTicks(250),
              (Ticks{4, 6, 7, 8, 9, 40, 60, 70, 80, 90, 150, 200}));
    // Minor ticks depend on the depth as well: 15 and 25 appear at 30 but not at 250, and at 15
    // nothing stands between 10 and the last major tick.
    EXPECT_EQ(RankScaleModel::minorTicks(30), (Ticks{4, 6, 7, 8, 9, 15, 25}));
    EXPECT_EQ(RankScaleModel::minorTicks(15), (Ticks{4, 6, 7, 8, 9}));
}

} // namespace
} // namespace tallisk
