#include "Instruments/Trace.h"

#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

std::vector<SeriesPoint> traceSeries(const std::vector<std::optional<ObservationStatus>>& statuses)
{
    std::vector<SeriesPoint> points;
    Day day{2026, 3, 1};
    for (const auto& status : statuses) {
        points.push_back({day, status});
        day = day.adding(1);
    }
    return points;
}

QImage traceImage(const std::vector<SeriesPoint>& points, double progress, QSize size = {90, 30})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Trace::draw(painter, QSizeF(size), points, Qt::black, QColor(Qt::red), progress);
    return image;
}

int traceCount(const QImage& image, QRect area, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}

bool traceDark(QColor c)
{
    return c.red() < 100 && c.green() < 100;
}

bool traceRed(QColor c)
{
    return c.red() > 150 && c.green() < 120;
}

TEST(Trace, breaksTheLineAtGapsAndHatchesFailedDays)
{
    using S = ObservationStatus;
    const auto points = traceSeries({S::measured(5), S::notRanked(250), S::measured(7),
                                     S::measured(7), S::failed(FailureReason::offline)});
    // step 22.5: measured at 0 (y 3), 45 and 67.5 (y 15); failed at 90.
    const QImage image = traceImage(points, 1);
    // Nothing crosses the second day; the last two measured days are joined at y = 15.
    EXPECT_EQ(traceCount(image, QRect(18, 0, 10, 30), traceDark), 0);
    EXPECT_GT(traceCount(image, QRect(50, 14, 10, 3), traceDark), 10);
    // The lone first day is a move: no line leaves it.
    EXPECT_EQ(traceCount(image, QRect(4, 0, 8, 30), traceDark), 0);
    // The dot on the last measured day, 5 wide: below the line's own width.
    EXPECT_TRUE(traceDark(image.pixelColor(67, 16)));
    // The failed last day hatches a slanted band, from H left of its cell at the bottom.
    EXPECT_GT(traceCount(image, QRect(60, 27, 16, 3), traceRed), 3);
    EXPECT_EQ(traceCount(image, QRect(0, 0, 40, 30), traceRed), 0);
}

TEST(Trace, drawsNothingWithoutTwoPointsAndAMeasuredRank)
{
    using S = ObservationStatus;
    const auto blank = [](const QImage& image) {
        return traceCount(image, image.rect(), [](QColor c) { return c != Qt::white; }) == 0;
    };
    EXPECT_TRUE(
        blank(traceImage(traceSeries({S::failed(FailureReason::offline), S::notRanked(250)}), 1)));
    EXPECT_TRUE(blank(traceImage(traceSeries({S::measured(3)}), 1)));
    // Equal ranks run along the top.
    const QImage flat = traceImage(traceSeries({S::measured(9), S::measured(9)}), 1);
    EXPECT_GT(traceCount(flat, QRect(20, 2, 50, 2), traceDark), 40);
}

TEST(Trace, progressCutsTheDrawingAtItsFractionOfTheWidth)
{
    using S = ObservationStatus;
    const auto points = traceSeries({S::measured(5), S::measured(9), S::measured(5)});
    const QImage half = traceImage(points, 0.5);
    EXPECT_GT(traceCount(half, QRect(0, 0, 49, 30), traceDark), 10);
    EXPECT_EQ(traceCount(half, QRect(50, 0, 40, 30), traceDark), 0); // the dot at 90 is gone
    const QImage whole = traceImage(points, 1);
    EXPECT_TRUE(traceDark(whole.pixelColor(89, 3)));
}

TEST(Trace, drawsInItsToneInEitherAppearance)
{
    using S = ObservationStatus;
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        Trace trace(traceSeries({S::measured(5), S::measured(5)}), Palette::gain, 1);
        const QImage image = testing::render(trace, QSize(60, 20), appearance);
        // The line along y = 3, 1.5 wide, covers three quarters of the pixel row at 3.
        EXPECT_TRUE(testing::near(image.pixelColor(30, 3),
                                  testing::over(Palette::gain.resolve(appearance), 0.75,
                                                Palette::paper.resolve(appearance)),
                                  12));
    }
}

} // namespace
} // namespace tallisk
