/*
 * Checks the widgets that tell the user work is going on or has ended: the turning spinner, the
 * label that swaps to a working text, the line that reports an outcome, and the flag that marks a
 * subtree as working. Colours and shapes are read from rendered pixels, and a virtual clock
 * replaces real time, so the spinner's angles can be worked out in advance. The clock and the
 * reduce-motion and language guards are created before the widgets they affect.
 */
#include "Working/OutcomeLine.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include "Glyphs/PhIcon.h"
#include "Motion/FrameTicker.h"
#include "Strings/Language.h"
#include "Theme/ToneLabel.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::near;

TEST(Spinner, strokesItsArcAtASeventhOfItsSizeButNeverUnder1_4Points)
{
    // Size 9.8 is where the rule and the floor meet, as 9.8 / 7 is 1.4. Size 5 would give about
    // 0.71 and is raised to 1.4, while 28 gives 4.
    for (const auto& [size, width] : {std::pair{9.8, 1.4}, std::pair{5.0, 1.4},
                                      std::pair{10.0, 10.0 / 7}, std::pair{28.0, 4.0}}) {
        EXPECT_DOUBLE_EQ(Spinner(size).lineWidth(), width) << size;
    }
    EXPECT_EQ(Spinner(28).sizeHint(), QSize(28, 28));
}

// Whether the spinner's stroke covers the point at `degrees` clockwise from straight right, on the
// middle of its line.
bool spinnerCovers(const QImage& image, double degrees, const QColor& page)
{
    // Half the size less half the 4-point stroke: 14 - 2 = 12. Image rows count downwards, so a
    // positive sine moves the point down and the angle runs clockwise. At 0 degrees the point is
    // (26, 14), at 180 degrees (2, 14).
    const double radius = 28 / 2.0 - 2;
    const double radians = degrees * M_PI / 180;
    const QPoint point(static_cast<int>(14 + radius * std::cos(radians)),
                       static_cast<int>(14 + radius * std::sin(radians)));
    return !testing::nearColour(image.pixelColor(point), page, 60);
}

class SpinnerTurn : public ::testing::TestWithParam<Appearance> {};

TEST_P(SpinnerTurn, turnsOnceEvery0_8SecondsByTheClockInTheForegroundColour)
{
    const Appearance appearance = GetParam();
    const QColor page = Palette::paper.resolve(appearance);
    testing::VirtualAnimationClock clock(800);
    QWidget window;
    auto* spinner = new Spinner(28, &window);
    spinner->setGeometry(0, 0, 28, 28);
    window.show();
    EXPECT_TRUE(spinner->ticker().ticking());

    // At a whole turn the gap (80 % to 112 % of the outline) straddles straight right.
    QImage image = testing::render(window, QSize(28, 28), appearance);
    EXPECT_DOUBLE_EQ(spinner->angle(), 0);
    EXPECT_FALSE(spinnerCovers(image, 0, page));
    EXPECT_TRUE(spinnerCovers(image, 180, page));
    EXPECT_TRUE(near(image.pixelColor(14 - 12, 14), Palette::ink.resolve(appearance), 24));

    // Half of the 0.8 s turn moves the gap from 288-403 degrees to 108-223 degrees, so it now
    // takes in the left point and frees the right one.
    clock.advance(400);
    image = testing::render(window, QSize(28, 28), appearance);
    EXPECT_NEAR(spinner->angle(), 180, 1e-6);
    EXPECT_TRUE(spinnerCovers(image, 0, page));
    EXPECT_FALSE(spinnerCovers(image, 180, page));

    // 600 ms after the whole turn is three quarters of 800 ms, hence 270 degrees.
    clock.advance(200);
    EXPECT_NEAR(spinner->angle(), 270, 1e-6);
    // A spinner that appears later shows the same angle at the same moment.
    auto* later = new Spinner(10, &window);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    later->show();
    clock.advance(130);
    EXPECT_DOUBLE_EQ(later->angle(), spinner->angle());
}

INSTANTIATE_TEST_SUITE_P(Appearances, SpinnerTurn,
                         ::testing::Values(Appearance::light, Appearance::dark));

TEST(Spinner, standsStillWithReduceMotionAndIsAnnouncedAsWorking)
{
    const testing::ScopedReduceMotion reduced(true);
    // Not a whole turn, so a moving spinner would stand at some other angle than 0; the 0 expected
    // below comes from reduced motion and not from the clock.
    testing::VirtualAnimationClock clock(800.3);
    for (const auto& [language, name] :
         {std::pair{UILanguage::en, "Working"}, std::pair{UILanguage::fr, "En cours"}}) {
        const Strings::ScopedLanguage scoped(language);
        QWidget window;
        auto* spinner = new Spinner(28, &window);
        window.show();
        EXPECT_FALSE(spinner->ticker().ticking());
        EXPECT_EQ(spinner->angle(), 0);
        EXPECT_EQ(spinner->accessibleName(), QString::fromUtf8(name));
    }
}

TEST(WorkLabel, tradesItsGlyphAndTitleForASpinnerAndTheWorkingTextWhileBusy)
{
    QWidget window;
    auto* plain = new WorkLabel(QStringLiteral("Add"), std::nullopt, false,
                                QStringLiteral("Adding…"), &window);
    auto* withIcon =
        new WorkLabel(QStringLiteral("Add"), Ph::plus, true, QStringLiteral("Adding…"), &window);
    window.show();
    EXPECT_TRUE(plain->spinner().isHidden());
    EXPECT_EQ(plain->icon(), nullptr);
    EXPECT_EQ(plain->text().text(), QStringLiteral("Add"));

    EXPECT_FALSE(withIcon->spinner().isHidden());
    EXPECT_EQ(withIcon->spinner().spinnerSize(), 10);
    // The icon is kept and only hidden while busy, so it can come back once setBusy(false) runs.
    EXPECT_TRUE(withIcon->icon()->isHidden());
    EXPECT_EQ(withIcon->text().text(), QStringLiteral("Adding…"));
    withIcon->setBusy(false);
    EXPECT_TRUE(withIcon->spinner().isHidden());
    EXPECT_FALSE(withIcon->icon()->isHidden());
    EXPECT_EQ(withIcon->icon()->weight(), PhWeight::bold);
    EXPECT_EQ(withIcon->icon()->glyphSize(), 15);
    EXPECT_EQ(withIcon->text().text(), QStringLiteral("Add"));
}

TEST(OutcomeLine, coloursItsTextInkOnSuccessAndBothPartsLossOnFailure)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        OutcomeLine done(QStringLiteral("Saved."), true);
        // Drawn once before the palette is read, because the appearance is given to the line only
        // through render.
        testing::render(done, QSize(300, 20), appearance);
        EXPECT_EQ(done.icon().glyph(), Ph::checkCircle);
        EXPECT_EQ(done.icon().weight(), PhWeight::fill);
        EXPECT_EQ(done.message().palette().color(QPalette::WindowText),
                  Palette::ink.resolve(appearance));
        // The filled circle, up and left of the check, is solid gain.
        const QImage doneImage = testing::render(done, QSize(300, 20), appearance);
        EXPECT_TRUE(near(doneImage.pixelColor(4, 5), Palette::gain.resolve(appearance), 30));

        // Read as rich text, the tags would vanish and turn the word italic; the plain format
        // checked below keeps them as ordinary characters.
        OutcomeLine failed(QStringLiteral("<i>Not</i> saved."), false);
        const QImage failedImage = testing::render(failed, QSize(300, 20), appearance);
        EXPECT_EQ(failed.icon().glyph(), Ph::warningCircle);
        EXPECT_EQ(failed.message().palette().color(QPalette::WindowText),
                  Palette::loss.resolve(appearance));
        EXPECT_TRUE(near(failedImage.pixelColor(4, 5), Palette::loss.resolve(appearance), 30));
        EXPECT_EQ(failed.message().textFormat(), Qt::PlainText);
    }
}

TEST(OutcomeLine, growsInHeightToShowALongMessageWhole)
{
    const QString longMessage =
        QStringLiteral("The store answered with an error, and nothing was changed; try again in a "
                       "few minutes, or check the connection in the settings.");
    OutcomeLine line(longMessage, false);
    const int oneLine = OutcomeLine(QStringLiteral("Done."), true).heightForWidth(200);
    // More than twice the height of a short message at the same width of 200 means the text wraps
    // onto further lines and gets room for them.
    EXPECT_GT(line.heightForWidth(200), 2 * oneLine);
    EXPECT_TRUE(line.message().wordWrap());
}

TEST(Working, marksASubtreeAndReadsFalseOutsideIt)
{
    QWidget window;
    auto* section = new QWidget(&window);
    auto* button = new QWidget(section);
    auto* elsewhere = new QWidget(&window);
    EXPECT_FALSE(isWorking(*button));
    setWorking(*section, true);
    // The mark is set on the section, yet the button inside it reads true while the sibling and
    // the parent window don't: it spreads downwards only.
    EXPECT_TRUE(isWorking(*button));
    EXPECT_FALSE(isWorking(*elsewhere));
    EXPECT_FALSE(isWorking(window));
    setWorking(*section, false);
    EXPECT_FALSE(isWorking(*button));
}

} // namespace
} // namespace tallisk
