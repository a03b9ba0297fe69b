/*
 * Checks how one observation becomes a short text, and then a small widget with its own tone,
 * font, opacity, arrow or hatching. Tables pair statuses with the expected look and place ranks on
 * both sides of each colour change. Other cases render the widget and compare its pixels with the
 * palette, or resize it and watch its content give way.
 */
#include "Instruments/StatusText.h"
#include "Instruments/StatusValue.h"

#include "Strings/Language.h"
#include "Theme/Typeface.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;

// No language is set because the expected texts hold digits, signs or the stored term, with no
// words to translate. A missing status reads as an ellipsis while failed and skipped ones read as
// empty, so "nothing yet" stays distinct from "nothing obtained".
TEST(StatusText, writesEachReadingInAFewCharacters)
{
    struct ShortCase {
        std::optional<ObservationStatus> status;
        const char* text;
    };
    for (const ShortCase& c :
         {ShortCase{std::nullopt, "\u2026"}, ShortCase{ObservationStatus::measured(12), "12"},
          ShortCase{ObservationStatus::notRanked(250), ">250"},
          ShortCase{ObservationStatus::corrected("calendar", 4), "calendar"},
          ShortCase{ObservationStatus::suspect("order", 12), "12?"},
          ShortCase{ObservationStatus::suspect("order", std::nullopt), "?"},
          ShortCase{ObservationStatus::failed(FailureReason::offline), ""},
          ShortCase{ObservationStatus::skipped(SkipReason::noRunThatDay), ""}}) {
        EXPECT_EQ(StatusText::shortText(c.status), c.text);
    }
}

TEST(StatusValue, coloursEachReadingByItsKind)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    struct LookCase {
        std::optional<ObservationStatus> status;
        double size;
        Tone tone;
        QFont font;
    };
    // The ranks straddle the limits: 10 is signal, 11 and 50 are ink, 51 is graphite. A suspect
    // reading changes tone with size instead, amber at 18 and amberInk at 17.9. The not-ranked and
    // missing cases expect the system font at 12 whatever size is passed in.
    for (const LookCase& c :
         {LookCase{ObservationStatus::measured(10), 20, Palette::signal, Typeface::numeral(20)},
          LookCase{ObservationStatus::measured(11), 20, Palette::ink, Typeface::numeral(20)},
          LookCase{ObservationStatus::measured(50), 20, Palette::ink, Typeface::numeral(20)},
          LookCase{ObservationStatus::measured(51), 20, Palette::graphite, Typeface::numeral(20)},
          LookCase{ObservationStatus::notRanked(30), 20, Palette::graphite, Typeface::system(12)},
          LookCase{ObservationStatus::suspect("x", 12), 18, Palette::amber, Typeface::numeral(18)},
          LookCase{ObservationStatus::suspect("x", 12), 17.9, Palette::amberInk,
                   Typeface::numeral(17.9)},
          LookCase{std::nullopt, 30, Palette::graphite, Typeface::system(12)}}) {
        const StatusValue value(c.status, 250, c.size, false);
        EXPECT_EQ(value.tone(), c.tone) << value.text().toStdString();
        EXPECT_EQ(value.figureFont(), c.font) << c.size;
        EXPECT_EQ(value.figureOpacity(), 1);
    }
    // The view's cap changes only the tooltip: a not-ranked reading shows its own depth.
    EXPECT_EQ(StatusValue(ObservationStatus::notRanked(30), 250, 20, false).text(), ">30");
}

TEST(StatusValue, dimsOnlyAStaleRankButNotesEveryStaleReading)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    // Not const, unlike notRanked below, because the drawing check takes its widget by non-const
    // reference.
    StatusValue stale(ObservationStatus::measured(4), 250, 20, true);
    EXPECT_EQ(stale.figureOpacity(), StatusValue::kStaleOpacity);
    EXPECT_TRUE(stale.toolTip().contains("(yesterday; today in progress)"));
    StatusValue fresh(ObservationStatus::measured(4), 250, 20, false);
    EXPECT_FALSE(fresh.toolTip().contains("yesterday"));
    const StatusValue notRanked(ObservationStatus::notRanked(250), 250, 20, true);
    EXPECT_EQ(notRanked.figureOpacity(), 1);
    EXPECT_TRUE(notRanked.toolTip().contains("(yesterday; today in progress)"));

    // Drawn: the fresh figure in full signal, the stale one lighter over the paper.
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QColor signal = Palette::signal.resolve(appearance);
        // Returns the pixel closest to the signal colour, by the summed differences of red, green
        // and blue. Glyph edges are blended with the paper, so the closest pixel stands for the
        // figure's solid part, in dark appearance as well as in light.
        const auto darkest = [&](StatusValue& value) {
            const QImage image = testing::render(value, QSize(40, 30), appearance);
            // Above the largest possible distance, 3 * 255 = 765, so the first pixel examined
            // replaces it and found is set for any non-empty image.
            int best = 1000;
            QColor found;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    const int distance = std::abs(pixel.red() - signal.red()) +
                                         std::abs(pixel.green() - signal.green()) +
                                         std::abs(pixel.blue() - signal.blue());
                    // The comma keeps both assignments under the one if; distance and colour must
                    // change together.
                    if (distance < best) best = distance, found = pixel;
                }
            return found;
        };
        EXPECT_TRUE(near(darkest(fresh), signal, 3));
        // The 0.55 is written out rather than read from kStaleOpacity, so a change to that
        // constant has to be matched here.
        EXPECT_TRUE(near(darkest(stale),
                         testing::over(signal, 0.55, Palette::paper.resolve(appearance)), 6));
    }
}

TEST(StatusValue, givesACorrectedTermItsArrowWhenItDoesNotFit)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    StatusValue value(ObservationStatus::corrected("calendar planner", 3), 250, 20, false);
    // At its size hint the whole term fits. The later resize to 30 wide makes the same widget
    // switch to the arrow, so the choice follows the current width and is not fixed at
    // construction.
    value.resize(value.sizeHint());
    value.show();
    EXPECT_FALSE(value.showsArrow());
    EXPECT_EQ(value.tone(), Palette::amberInk);
    value.resize(30, 20);
    EXPECT_TRUE(value.showsArrow());

    // A failure and a skip share one look: hatching whose size hint is a constant, not derived
    // from the figure size of 20.
    for (const auto& status : {ObservationStatus::failed(FailureReason::blocked),
                               ObservationStatus::skipped(SkipReason::marketDisabled)}) {
        StatusValue blocked(status, 250, 20, false);
        EXPECT_TRUE(blocked.showsHatching());
        EXPECT_EQ(blocked.sizeHint(), StatusValue::kHatchSize);
    }
}

} // namespace
} // namespace tallisk
