/*
 * Checks the rating charts by drawing them into images and comparing single pixels, and by reading
 * back the texts and geometry they report. ratingUIChart builds the data for the canvas and panel
 * tests, while competitorTrend and drawTwoMark serve the competitor figure and the two-mark scale.
 * The pixel tests run once in light and once in dark, with palette colours resolved for the same
 * appearance. Their coordinates follow from the image sizes beside them, so a changed size or
 * margin moves the points to sample. The sliding test steps a virtual clock instead of waiting.
 */
#include "Trends/CompetitorRating.h"
#include "Trends/RatingCanvas.h"
#include "Trends/RatingTrendPanel.h"
#include "Trends/TwoMarkScale.h"

#include "Rows/OpenRow.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;
using testing::nearColour;
using testing::over;

const Day kRatingUIFirst{2026, 4, 8};

// Builds a chart with at most one reading, 4.5 from 100 ratings on the first day. Without it the
// weeks are still filled, which gives a chart that has a country but no rating to show.
RatingChart ratingUIChart(bool withReadings)
{
    RatingChart chart;
    chart.appID = 1;
    chart.country = "fr";
    chart.first = kRatingUIFirst;
    // Both ends count, so first plus 83 makes 84 days, or twelve weeks of seven.
    chart.today = kRatingUIFirst.adding(83);
    if (withReadings) chart.readings = {RatingReading{kRatingUIFirst, 4.5, 100, true}};
    // Week i covers days 7i to 7i + 6, so neighbours neither overlap nor leave a gap: week 0 is
    // days 0 to 6 and week 1 days 7 to 13. A twelfth week ends on day 83, which is today.
    for (std::int64_t i = 0; i < RatingChart::weekCount; ++i)
        chart.weeks.push_back({kRatingUIFirst.adding(7 * i), kRatingUIFirst.adding(7 * i + 6), 3});
    return chart;
}

// QRect's bottom() and right() are the last row and column inside it, hence the inclusive loops.
// The area must lie within the image, because QImage::pixelColor has no valid colour for a point
// outside.
int ratingCountNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (nearColour(image.pixelColor(x, y), colour, tolerance)) ++count;
    return count;
}

class RatingCanvasLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(RatingCanvasLook, mapsTheLayoutOntoItsRulesWithBarsADashedRivalAndTheEndMarker)
{
    const Appearance appearance = GetParam();
    const QColor paper = Palette::paper.resolve(appearance);
    const QColor graphite = Palette::graphite.resolve(appearance);
    const QColor signal = Palette::signal.resolve(appearance);

    RatingChartLayout layout(ratingUIChart(true));
    // Points are fractions of the plot, with y counted upwards. They are set by hand here, so the
    // expected pixels do not depend on how readings are turned into a layout.
    layout.line = {{{0.5, 0.5}}};
    layout.competitor = {{{0.0, 0.25}, {1.0, 0.25}}};
    // Twelve slots share the width, so 0.2 / 12 to 0.8 / 12 is the middle six tenths of the first.
    // The third value is the height: 1.0 gives a full bar and 0.0 must draw nothing.
    layout.bars = {{0.2 / 12, 0.8 / 12, 1.0, "week"}, {1.2 / 12, 1.8 / 12, 0.0, "none"}};
    // At this size the plot runs from x 28 to 298 and from y 110 up to 8, so the middle is 28 +
    // 0.5 * 270 = 163 and 110 - 0.5 * 102 = 59. The positions sampled below come from the same
    // mapping.
    EXPECT_EQ(RatingCanvas::map({0.5, 0.5}, {300, 132}), QPointF(163, 59));

    RatingCanvas canvas(layout);
    const QImage image = testing::render(canvas, QSize(300, 132), appearance);
    // The bar from x 32.5 to 46 and y 69.2 to 110, the empty week's slot left blank.
    EXPECT_TRUE(near(image.pixelColor(39, 90), over(graphite, 0.28, paper), 3));
    // A full bar rises 40.8 points, four tenths of the plot's 102, so y 66 lies just above its
    // top.
    EXPECT_EQ(image.pixelColor(39, 66), paper);
    // The empty slot spans 28 + 1.2 / 12 * 270 = 55 to 68.5, so x 62 is near its middle.
    EXPECT_EQ(image.pixelColor(62, 100), paper);
    // The lone reading is a dot under the 6-point end marker.
    EXPECT_EQ(image.pixelColor(163, 59), signal);
    // Five points below the centre is outside the marker's radius of 3, so the dot beneath must
    // not be larger than the marker.
    EXPECT_EQ(image.pixelColor(163, 64), paper);
    // The competitor's line at y 84.5 is dashed.
    int dashes = 0;
    // The pixels counted are those near paper, that is the gaps. Of 220 columns, more than 30 gaps
    // rules out a solid line and fewer than 190 rules out a missing one. Row 84 is read because
    // 84.5 is its middle.
    for (int x = 60; x < 280; ++x)
        if (nearColour(image.pixelColor(x, 84), paper, 20)) ++dashes;
    EXPECT_GT(dashes, 30);
    EXPECT_LT(dashes, 190);
    // The caption under the plot, right-aligned on the rules' end.
    const QRect caption(150, 120, 148, 11);
    // Smoothed text reaches its full colour in only some pixels, so a low threshold proves that
    // something is written without fixing the shapes of the letters.
    EXPECT_GT(ratingCountNear(image, caption, graphite, 40), 20);

    // The competitor's line stays in the layout, which shows that it alone brings neither the
    // caption nor the end marker.
    layout.bars.clear();
    layout.line.clear();
    RatingCanvas bare(layout);
    const QImage plain = testing::render(bare, QSize(300, 132), appearance);
    EXPECT_EQ(ratingCountNear(plain, caption, graphite, 40), 0);
    EXPECT_EQ(plain.pixelColor(163, 59), paper);
}

INSTANTIATE_TEST_SUITE_P(Appearances, RatingCanvasLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(RatingTrendPanel, withoutAReadingSaysWhenTheRatingWillBeRead)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // With no chart there is no country to name, so the scope gives the period alone. The chart
    // without readings further down does name France, yet still has an empty text and no layout.
    const RatingTrendPanel none(std::nullopt, {});
    EXPECT_EQ(none.titleText(), QStringLiteral("RATING"));
    EXPECT_EQ(none.scopeText(), QStringLiteral("12 weeks"));
    EXPECT_EQ(none.emptyText(), QStringLiteral("Read with the listing at the next measurement."));
    EXPECT_EQ(none.canvas(), nullptr);

    const RatingTrendPanel empty(ratingUIChart(false), {});
    EXPECT_EQ(empty.scopeText(), QStringLiteral("France, 12 weeks"));
    EXPECT_TRUE(empty.emptyText());
    EXPECT_FALSE(empty.chartLayout());
}

TEST(RatingTrendPanel, showsTheFigureAndChartAndMakesTheFigureRowTheOpenButton)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    int opened = 0;
    // The callback holds a reference to opened, so the counter is declared before the panel and
    // outlives it.
    RatingTrendPanel panel(ratingUIChart(true), [&opened] { ++opened; });
    testing::render(panel, QSize(420, 320), Appearance::light);
    ASSERT_NE(panel.canvas(), nullptr);
    EXPECT_EQ(panel.canvas()->height(), 132);
    // The reading is marked exact, so 4.5 is spoken with two decimals.
    EXPECT_EQ(panel.canvas()->accessibleName(),
              QStringLiteral("Rating 4.50 out of 5 in France, each day for 12 weeks; new ratings "
                             "each week as bars."));
    ASSERT_NE(panel.figureButton(), nullptr);
    panel.figureButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel.emptyText());

    // The same data with an empty callback must leave the figure row without a button. The legend
    // is missing for another reason: this chart has no competitor.
    const RatingTrendPanel still(ratingUIChart(true), {});
    EXPECT_EQ(still.figureButton(), nullptr);
    EXPECT_EQ(still.legend(), nullptr);
}

TEST(RatingTrendPanel, putsTheLegendUnderTheFigureWhenTooNarrowAndSpeaksFrench)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    auto chart = ratingUIChart(true);
    // The long name makes the legend wide, so that it fits beside the figure at 700 points but not
    // at 260.
    chart.competitor = RatingChart::Competitor{
        TrackedApp{9, Store::appStore, "9", "A rival with a rather long name", false, std::nullopt},
        {RatingReading{kRatingUIFirst, 4.1, 50, false}}};
    RatingTrendPanel panel(chart, {});
    EXPECT_EQ(panel.titleText(), QStringLiteral("NOTE"));
    EXPECT_EQ(panel.scopeText(), QStringLiteral("France, 12 semaines"));
    testing::render(panel, QSize(700, 320), Appearance::dark);
    EXPECT_FALSE(panel.stacked());
    // The panel already laid out at 700 is used again, so stacking has to follow the new width and
    // not be decided once.
    testing::render(panel, QSize(260, 360), Appearance::dark);
    EXPECT_TRUE(panel.stacked());
    EXPECT_GT(panel.legend()->y(), panel.figureLine()->y());
    EXPECT_EQ(panel.legend()->x(), panel.figureLine()->x());
}

// One expected outcome. An empty optional means that the figure must report nothing there, which
// is not the same as an empty text. GoogleTest puts name into the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct CompetitorRatingCase {
    const char* name;
    AppFace face;
    std::optional<RatingTrend> trend;
    std::optional<const char*> stars;
    std::optional<const char*> move;
    std::optional<Tone> tone;
    const char* help;
};

// The 0.3 change is fixed and appears in no expected text. Cases that leave month empty expect no
// movement, so the figure must take its move from month and not fall back on the other change.
RatingTrend competitorTrend(double rating, bool exact, std::optional<std::int64_t> count,
                            std::optional<RatingChange> month)
{
    const Day day{2026, 5, 1};
    return RatingTrend{"fr",
                       {RatingReading{day, rating, count, exact}},
                       RatingChange{0.3, 1, std::nullopt, day},
                       month};
}

class CompetitorRatingCases : public ::testing::TestWithParam<CompetitorRatingCase> {};

TEST_P(CompetitorRatingCases, showsTheTrendOrElseTheStoreFaceOrNothing)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    const CompetitorRating figure(c.face, c.trend);
    // The star is not ASCII, so the text is read as UTF-8. An empty optional stays empty, which
    // keeps "no text" apart from an empty string in the comparison.
    const auto text = [](std::optional<const char*> value) {
        return value ? std::optional<QString>(QString::fromUtf8(*value)) : std::nullopt;
    };
    EXPECT_EQ(figure.starText(), text(c.stars));
    EXPECT_EQ(figure.moveText(), text(c.move));
    EXPECT_EQ(figure.moveTone(), c.tone);
    EXPECT_EQ(figure.help(), QString::fromUtf8(c.help));
    // Without a star text the widget must ask for no room at all, so a row does not keep a blank
    // space for it.
    if (!c.stars) {
        EXPECT_EQ(figure.sizeHint(), QSize(0, 0));
    }
}

// Adding 28 days to 3 April gives 1 May, the day of the reading in competitorTrend. The "28 days"
// in the expected texts rests on this distance, so the two dates must move together.
const Day kCompetitorMonthAgo{2026, 4, 3};

// An exact 4.567 shows as 4.57 and an inexact one as 4.6. The help drops the count when it is
// unknown and uses the singular for 1. With no trend the store face is used: 12400 shortens to
// 12k, and without a count the help repeats the star text. A missing rating, a rating of 0 or a
// count of 0 shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompetitorRatingCases,
    ::testing::Values(
        CompetitorRatingCase{"exactTrend",
                             {},
                             competitorTrend(4.567, true, 1234, std::nullopt),
                             "★ 4.57",
                             std::nullopt,
                             std::nullopt,
                             "France: 4.57 from 1,234 ratings"},
        CompetitorRatingCase{
            "unchanged",
            {},
            competitorTrend(4.567, false, 1, RatingChange{0, 1, 0, kCompetitorMonthAgo}),
            "★ 4.6",
            "same as 28 days ago",
            Palette::graphite,
            "France: 4.6 from 1 rating"},
        CompetitorRatingCase{
            "up",
            {},
            competitorTrend(4.6, false, std::nullopt, RatingChange{0.1, 1, 0, kCompetitorMonthAgo}),
            "★ 4.6",
            "+0.1 in 28 days",
            Palette::gain,
            "France"},
        CompetitorRatingCase{
            "down",
            {},
            competitorTrend(4.6, true, 10, RatingChange{-0.25, 2, 0, kCompetitorMonthAgo}),
            "★ 4.60",
            "-0.25 in 28 days",
            Palette::loss,
            "France: 4.60 from 10 ratings"},
        CompetitorRatingCase{"face",
                             {std::nullopt, 4.4, 12400},
                             std::nullopt,
                             "★ 4.4",
                             std::nullopt,
                             std::nullopt,
                             "12\u202fk reviews"},
        CompetitorRatingCase{"faceWithoutCount",
                             {std::nullopt, 4.4, std::nullopt},
                             std::nullopt,
                             "★ 4.4",
                             std::nullopt,
                             std::nullopt,
                             "★ 4.4"},
        CompetitorRatingCase{"noRating",
                             {std::nullopt, std::nullopt, 10},
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             ""},
        CompetitorRatingCase{"zeroRating",
                             {std::nullopt, 0.0, 10},
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             ""},
        CompetitorRatingCase{"zeroCount",
                             {std::nullopt, 4.0, 0},
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             std::nullopt,
                             ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompetitorRating, writesTheValueWithADecimalCommaInFrench)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    const CompetitorRating figure({}, competitorTrend(4.567, false, 3, std::nullopt));
    EXPECT_EQ(figure.starText(), QStringLiteral("★ 4,6"));
}

// Pairs the pixels with the rectangles that paint reports, so a test can check the marks by colour
// and the texts by place.
struct TwoMarkDrawing {
    QImage image;
    TwoMarkScale::Drawn drawn;
};

TwoMarkDrawing drawTwoMark(const TwoMarkScale::Values& values, Appearance appearance,
                           int width = 300)
{
    TwoMarkDrawing result{QImage(width, TwoMarkScale::kHeight, QImage::Format_ARGB32_Premultiplied),
                          {}};
    // A new QImage has undefined contents, and the tests compare untouched pixels with paper, so
    // the fill must come before painting.
    result.image.fill(Palette::paper.resolve(appearance));
    QPainter painter(&result.image);
    result.drawn = TwoMarkScale::paint(painter, width, values, appearance);
    return result;
}

class TwoMarkScaleLook : public ::testing::TestWithParam<Appearance> {};

TEST_P(TwoMarkScaleLook, marksTheValueOnItsRulerOrHatchesTheBandWithoutOne)
{
    const Appearance appearance = GetParam();
    const QColor signal = Palette::signal.resolve(appearance);
    const QColor ink = Palette::ink.resolve(appearance);
    const QColor hatch = Palette::hatch.resolve(appearance);
    const QColor paper = Palette::paper.resolve(appearance);

    // Values are listed as value, reference, caption, text for a missing value, lower end and
    // upper end. A mark at the lower end is centred on x 1, not 0, so it stays whole and still
    // colours column 0.
    const auto atZero =
        drawTwoMark({0, std::nullopt, std::nullopt, std::nullopt, 0, 100}, appearance);
    EXPECT_EQ(atZero.image.pixelColor(0, 30), signal);
    EXPECT_EQ(atZero.image.pixelColor(150, 40), ink);   // the ruler
    EXPECT_NE(atZero.image.pixelColor(150, 43), paper); // the middle tick hangs below
    EXPECT_EQ(atZero.image.pixelColor(152, 43), paper);
    EXPECT_EQ(atZero.drawn.valueFigure->left(), 0); // flush left
    EXPECT_EQ(atZero.drawn.valueFigure->bottom(), 16);

    // 150 lies past the upper end of 100, so the mark stops at x 299, and its figure ends flush
    // with the full width of 300.
    const auto beyond =
        drawTwoMark({150, std::nullopt, std::nullopt, std::nullopt, 0, 100}, appearance);
    EXPECT_EQ(beyond.image.pixelColor(299, 30), signal);
    EXPECT_DOUBLE_EQ(beyond.drawn.valueFigure->right(), 300);

    // With no value the ruler itself takes the hatch colour, and the caption is left out although
    // a reference of 40 and the word "median" are given.
    const auto absent = drawTwoMark(
        {std::nullopt, 40, QStringLiteral("median"), QStringLiteral("No value"), 0, 100},
        appearance);
    EXPECT_EQ(absent.image.pixelColor(150, 40), hatch);
    EXPECT_FALSE(absent.drawn.caption);
    EXPECT_FALSE(absent.drawn.lowerFigure);
    int signalled = 0;
    int hatched = 0;
    for (int y = 0; y < TwoMarkScale::kHeight; ++y)
        for (int x = 0; x < 300; ++x) {
            if (absent.image.pixelColor(x, y) == signal) ++signalled;
            // Only rows 33 to 39, just above the ruler, are counted, so the ruler's own hatch
            // colour cannot satisfy the check.
            if (y >= 33 && y < 40 && nearColour(absent.image.pixelColor(x, y), hatch, 10))
                ++hatched;
        }
    EXPECT_EQ(signalled, 0);
    EXPECT_GT(hatched, 200);
}

INSTANTIATE_TEST_SUITE_P(Appearances, TwoMarkScaleLook,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(TwoMarkScale, aCaptionNearAnEndHidesThatEndsFigureOnly)
{
    // A reference of 2 on 0 to 100 sits about 6 points from the left. A caption centred there
    // would run off the edge, so it is pushed to 0 and takes the place of the lower figure.
    const auto atLowEnd =
        drawTwoMark({50, 2, QStringLiteral("reference"), std::nullopt, 0, 100}, Appearance::light);
    ASSERT_TRUE(atLowEnd.drawn.caption);
    EXPECT_EQ(atLowEnd.drawn.caption->left(), 0);
    EXPECT_FALSE(atLowEnd.drawn.lowerFigure);
    EXPECT_TRUE(atLowEnd.drawn.upperFigure);

    const auto silent = drawTwoMark({50, 2, std::nullopt, std::nullopt, 0, 100}, Appearance::light);
    EXPECT_TRUE(silent.drawn.lowerFigure);
    EXPECT_TRUE(silent.drawn.upperFigure);

    // 200 letters cannot fit in 120 points, so the caption overflows to the right and its left
    // edge never goes below 0.
    const auto wide = drawTwoMark({50, 50, QString(200, QLatin1Char('m')), std::nullopt, 0, 100},
                                  Appearance::light, 120);
    EXPECT_EQ(wide.drawn.caption->left(), 0);
}

TEST(TwoMarkScale, slidesAValueInFromTheLowerEndAndDropsOneAtOnce)
{
    testing::VirtualAnimationClock clock;
    TwoMarkScale scale({std::nullopt, 40, std::nullopt, std::nullopt, 0, 100},
                       QStringLiteral("scale"));
    EXPECT_EQ(scale.accessibleName(), QStringLiteral("scale"));
    // The value was missing, so it starts from the lower end, 0, while the reference starts from
    // its old 40. At 60 on the clock both must be strictly between start and target.
    scale.setMarks(80, 60);
    clock.advance(0);
    clock.advance(60);
    ASSERT_TRUE(scale.values().value);
    EXPECT_GT(*scale.values().value, 0);
    EXPECT_LT(*scale.values().value, 80);
    EXPECT_GT(*scale.values().reference, 40);
    EXPECT_LT(*scale.values().reference, 60);
    clock.advance(1000);
    EXPECT_EQ(scale.values().value, 80);
    EXPECT_EQ(scale.values().reference, 60);

    // A value that goes away has no target to slide to, so it must be gone with no time passed.
    scale.setMarks(std::nullopt, 60);
    clock.advance(0);
    EXPECT_FALSE(scale.values().value);
}

TEST(TwoMarkScale, roundsItsFiguresHalfAwayFromZeroAndClampsItsMarks)
{
    EXPECT_DOUBLE_EQ(TwoMarkScale::position(0, 0, 100, 300), 1);
    EXPECT_DOUBLE_EQ(TwoMarkScale::position(100, 0, 100, 300), 299);
    EXPECT_DOUBLE_EQ(TwoMarkScale::position(-20, 0, 100, 300), 1);
    // A range whose ends are equal has no width to divide by, so the mark goes to the lower end.
    EXPECT_DOUBLE_EQ(TwoMarkScale::position(50, 0, 0, 300), 1);
    // -0.5 is the telling case: rounding half up or half to even would give 0. 150 is written in
    // full, because only the mark is clamped and not its figure.
    const std::vector<std::pair<double, const char*>> figures{
        {49.5, "50"}, {-0.5, "-1"}, {150, "150"}, {0.49, "0"}, {99.5, "100"}};
    for (const auto& [value, text] : figures)
        EXPECT_EQ(TwoMarkScale::figure(value), QString::fromLatin1(text)) << value;
}

} // namespace
} // namespace tallisk
