/*
 * Exercises a widget that holds content made by a caller's builder, rebuilds it when the app
 * changes and fades the new content in, plus a spinner that appears after a delay. The tests call
 * setApp and setPage, then step a virtual clock and read opacity, build count and the flag that
 * makes entrances inside the content be skipped. Each test creates its clock before the widget
 * under test, so time moves only by the steps it gives.
 */
#include "Motion/AppSwitchFade.h"
#include "Working/WaitingSpinner.h"

#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "Working/Spinner.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Counts how often the content is built. The count is declared before the fade because members are
// initialised in that order, and the builder may run while the fade is being constructed. The
// builder captures this, so a fixture must stay where it was made.
struct FadeFixture {
    int builds = 0;
    AppSwitchFade fade;

    FadeFixture(std::optional<std::string> app, std::optional<std::string> page)
        : fade(std::move(app), std::move(page), [this](QWidget* parent) {
              ++builds;
              return new QWidget(parent);
          })
    {
        fade.show();
    }
};

TEST(AppSwitchFade, showsTheFirstAppAtOnceWithItsEntrances)
{
    testing::VirtualAnimationClock clock;
    FadeFixture fixture("app-a", "overview");
    clock.advance(0);
    EXPECT_EQ(fixture.fade.opacity(), 1);
    EXPECT_FALSE(fixture.fade.revealsAtOnce());
    EXPECT_FALSE(Motion::revealsAtOnce(*fixture.fade.content()));
    EXPECT_EQ(fixture.builds, 1);
}

TEST(AppSwitchFade, rebuildsAndFadesInAnotherAppAndSkipsEntrancesUntilThePageChanges)
{
    testing::VirtualAnimationClock clock;
    FadeFixture fixture("app-a", "overview");
    // Kept only to compare addresses; the old content may be gone after the switch, so it must not
    // be dereferenced.
    const QWidget* before = fixture.fade.content();
    fixture.fade.setApp("app-b");
    EXPECT_EQ(fixture.builds, 2);
    EXPECT_NE(fixture.fade.content(), before);
    EXPECT_EQ(fixture.fade.opacity(), 0);
    EXPECT_TRUE(Motion::revealsAtOnce(*fixture.fade.content()));
    clock.advance(0);
    // Half of the 180 ms fade. A linear fade would stand at 0.5 here, so a value above that shows
    // the easing is fast first.
    clock.advance(90);
    EXPECT_GT(fixture.fade.opacity(), 0.5);
    EXPECT_LT(fixture.fade.opacity(), 1);
    clock.advance(90);
    EXPECT_EQ(fixture.fade.opacity(), 1);
    // Still on the page it was on: its entrances stay skipped.
    EXPECT_TRUE(Motion::revealsAtOnce(*fixture.fade.content()));
    fixture.fade.setPage("keywords");
    EXPECT_FALSE(Motion::revealsAtOnce(*fixture.fade.content()));
    // Going back to the first page does not bring the skipping back: one page change ends it until
    // another switch. Neither page change builds anything, so the count stays at 2.
    fixture.fade.setPage("overview");
    EXPECT_FALSE(fixture.fade.revealsAtOnce());
    EXPECT_EQ(fixture.builds, 2);
}

// The new content fades in under a veil of paper that thins away, never inside an effect of its
// own: entrances inside it draw as they would anywhere.
TEST(AppSwitchFade, veilsTheNewContentInPaperAndThenShowsItWhole)
{
    testing::VirtualAnimationClock clock;
    const QColor red(0xE0, 0x20, 0x20);
    AppSwitchFade fade("app-a", "overview", [red](QWidget* parent) {
        auto* content = new QWidget(parent);
        QPalette colours = content->palette();
        colours.setColor(QPalette::Window, red);
        content->setPalette(colours);
        // A plain child widget does not paint its window colour unless asked to, and the pixel
        // checks need a solid red area.
        content->setAutoFillBackground(true);
        return content;
    });
    fade.resize(300, 200);
    fade.show();
    fade.setApp("app-b");
    EXPECT_EQ(fade.content()->graphicsEffect(), nullptr);
    const QColor paper = Palette::paper.resolve(Appearance::light);
    EXPECT_TRUE(testing::near(
        testing::render(fade, fade.size(), Appearance::light).pixelColor(150, 100), paper, 2));
    clock.advance(0);
    // Early in the fade, so the veil is still partly there. The assertion that follows stops the
    // test if the fade is already over, since the mixed colour would then prove nothing.
    clock.advance(10);
    ASSERT_LT(fade.opacity(), 1);
    const QColor between = testing::over(red, fade.opacity(), paper);
    EXPECT_TRUE(testing::near(
        testing::render(fade, fade.size(), Appearance::light).pixelColor(150, 100), between, 3));
    // 10 + 170 = 180 ms, the full fade. The comparison is now exact, with no tolerance, so even a
    // faint rest of the veil would fail it.
    clock.advance(170);
    EXPECT_EQ(testing::render(fade, fade.size(), Appearance::light).pixelColor(150, 100), red);
}

// The first app added keeps the content the user is working in (an add under way answers on
// it); going from an app to none rebuilds and fades in like any switch.
TEST(AppSwitchFade, keepsTheContentWhenTheFirstAppComes)
{
    testing::VirtualAnimationClock clock;
    FadeFixture fixture(std::nullopt, std::nullopt);
    const QWidget* before = fixture.fade.content();
    fixture.fade.setApp("app-a");
    EXPECT_EQ(fixture.fade.content(), before);
    EXPECT_EQ(fixture.fade.opacity(), 1);
    EXPECT_FALSE(fixture.fade.revealsAtOnce());
    EXPECT_EQ(fixture.builds, 1);

    fixture.fade.setApp(std::nullopt);
    EXPECT_EQ(fixture.fade.opacity(), 0);
    EXPECT_EQ(fixture.builds, 2);
    clock.advance(0);
    clock.advance(180);
    EXPECT_EQ(fixture.fade.opacity(), 1);
    // There is no page here, and the flag is down once the fade ends, unlike the switch between
    // two apps, where it outlasts the fade.
    EXPECT_FALSE(fixture.fade.revealsAtOnce());
}

TEST(AppSwitchFade, changesNothingOnAPageChangeAloneAndFadesFasterWithReduceMotion)
{
    testing::VirtualAnimationClock clock;
    FadeFixture fixture("app-a", "overview");
    fixture.fade.setPage("keywords");
    EXPECT_EQ(fixture.fade.opacity(), 1);
    EXPECT_EQ(fixture.builds, 1);

    // Set only after the page check, so it covers just the switch below. At 120 ms the usual 180
    // ms fade would be two thirds through its time and still short of 1.
    const testing::ScopedReduceMotion reduced(true);
    fixture.fade.setApp("app-b");
    clock.advance(0);
    clock.advance(120);
    EXPECT_EQ(fixture.fade.opacity(), 1);
}

TEST(WaitingSpinner, staysInvisibleForTheFirst0_15SecondsThenFadesIn)
{
    testing::VirtualAnimationClock clock;
    WaitingSpinner waiting(18);
    waiting.show();
    clock.advance(0);
    EXPECT_EQ(waiting.opacity(), 0);
    clock.advance(150);
    EXPECT_EQ(waiting.opacity(), 0);
    // 150 ms of waiting plus 75 ms is halfway through a 150 ms fade, so the eased opacity is
    // already past 0.5; the next 75 ms complete it at 300 ms.
    clock.advance(75);
    EXPECT_GT(waiting.opacity(), 0.5);
    EXPECT_LT(waiting.opacity(), 1);
    clock.advance(75);
    EXPECT_EQ(waiting.opacity(), 1);
    EXPECT_EQ(waiting.spinner().spinnerSize(), 18);
}

} // namespace
} // namespace tallisk
