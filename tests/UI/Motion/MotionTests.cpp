/*
 * Checks the shared motion rules: the easing and spring curves, how reduced motion is read from
 * the environment and GTK settings, how the flag for skipping entrances passes down a widget tree,
 * and how an animation ends when its target is deleted. Curves are sampled as plain functions of
 * time. Settings are read from environments and files the test makes itself, and the animation
 * runs on a virtual clock.
 */
#include "Motion/Motion.h"

#include "Support/TemporaryFolder.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(Motion, theEasingIsFastFirstSettlesSoftlyAndNeverOvershoots)
{
    const QEasingCurve curve = Motion::easing();
    EXPECT_DOUBLE_EQ(curve.valueForProgress(0), 0);
    EXPECT_DOUBLE_EQ(curve.valueForProgress(1), 1);
    // The control points put half the way behind the first eighth of the time.
    EXPECT_GT(curve.valueForProgress(0.13), 0.45);
    EXPECT_GT(curve.valueForProgress(0.5), 0.95);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double value = curve.valueForProgress(i / 100.0);
        // The small slack absorbs rounding in the curve's numeric solution; near the end
        // neighbouring samples are almost equal.
        EXPECT_GE(value, previous - 1e-9) << i;
        EXPECT_LE(value, 1 + 1e-9) << i;
        previous = value;
    }
}

TEST(Motion, theSpringIsCriticallyDamped)
{
    const Motion::Spring spring;
    EXPECT_DOUBLE_EQ(spring.value(0), 0);
    // After one response period: 1 − (1 + 2π) e^−2π.
    EXPECT_NEAR(spring.value(0.35), 0.98640, 1e-4);
    // The settle time is where the spring has covered 0.999 of the way. With x = 2πt / 0.35, (1 +
    // x) e^−x falls to 0.001 at x ≈ 9.23, so t ≈ 0.514 s, which is the 514 ms expected below.
    EXPECT_NEAR(spring.value(spring.settleSeconds()), 0.999, 1e-4);
    double previous = 0;
    for (int i = 1; i <= 100; ++i) {
        const double value = spring.value(i * 0.01);
        // Strictly rising and strictly below 1, with no slack: even at 1 s the remaining distance
        // is about 3e-7, far above double rounding.
        EXPECT_GT(value, previous) << i;
        EXPECT_LT(value, 1) << i;
        previous = value;
    }
    EXPECT_EQ(Motion::springMilliseconds(), 514);
    // The curve takes progress as a share of the settle time, so 0.35 s becomes about 0.68 and
    // must give the same value as the spring itself.
    EXPECT_NEAR(Motion::springCurve().valueForProgress(0.35 / spring.settleSeconds()), 0.98640,
                1e-4);
}

TEST(Motion, reduceMotionComesFromTheVariableOrTheDesktop)
{
    // HOME points nowhere so that the settings of the desktop running the tests cannot decide the
    // result. The value "1" turns reduction on, while "true" does not.
    EXPECT_TRUE(
        Motion::reduceMotionFrom({{"TALLISK_REDUCE_MOTION", "1"}, {"HOME", "/nonexistent"}}));
    EXPECT_FALSE(
        Motion::reduceMotionFrom({{"TALLISK_REDUCE_MOTION", "true"}, {"HOME", "/nonexistent"}}));
    EXPECT_FALSE(Motion::reduceMotionFrom({{"HOME", "/nonexistent"}}));

    testing::TemporaryFolder config;
    // An output stream does not create missing folders, so both must exist before the files are
    // written.
    std::filesystem::create_directories(config / "gtk-3.0");
    std::filesystem::create_directories(config / "gtk-4.0");
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // it is read.
    std::ofstream(config / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-enable-animations=0\n";
    const Environment environment{{"XDG_CONFIG_HOME", config.path().string()}};
    EXPECT_TRUE(Motion::desktopReducesMotion(environment));
    // GTK 4's own file decides when it says anything.
    std::ofstream(config / "gtk-4.0" / "settings.ini")
        << "[Settings]\ngtk-enable-animations=true\n";
    EXPECT_FALSE(Motion::desktopReducesMotion(environment));
}

TEST(Motion, onlyTheSettingsSectionOfAGtkFileSpeaks)
{
    // The answer is the reverse of the setting: animations off means motion is reduced. An empty
    // optional means the text says nothing, which is distinct from false and leaves room for
    // another source to decide.
    struct Case {
        const char* text;
        std::optional<bool> reduces;
    };
    for (const Case& c : {Case{"[Settings]\ngtk-enable-animations=false\n", true},
                          Case{"[Settings]\n gtk-enable-animations = 0\n", true},
                          Case{"[Settings]\ngtk-enable-animations=1", false},
                          Case{"[Other]\ngtk-enable-animations=false\n", std::nullopt},
                          Case{"[Settings]\n# gtk-enable-animations=false\n", std::nullopt},
                          Case{"", std::nullopt}}) {
        EXPECT_EQ(Motion::reducesMotionInSettings(c.text), c.reduces) << c.text;
    }
}

TEST(Motion, revealsAtOnceReachesTheWholeSubtree)
{
    QWidget root;
    auto* middle = new QWidget(&root);
    auto* leaf = new QWidget(middle);
    EXPECT_FALSE(Motion::revealsAtOnce(*leaf));
    Motion::setRevealsAtOnce(*middle, true);
    EXPECT_TRUE(Motion::revealsAtOnce(*leaf));
    // The flag is looked up from a widget towards its ancestors, so setting it on the middle one
    // leaves the root as it was.
    EXPECT_FALSE(Motion::revealsAtOnce(root));
}

// An animation stops the moment something it writes to goes: an effect replaced by another (Qt
// deletes the first) while the move that fades it still runs.
TEST(Motion, anAnimationWhoseTargetGoesMidRunStopsAndNeverTouchesItAgain)
{
    testing::VirtualAnimationClock clock;
    QWidget widget;
    auto* fade = new QGraphicsOpacityEffect(&widget);
    widget.setGraphicsEffect(fade);
    std::vector<double> applied;
    // The list names the objects the callback writes to, here the effect, apart from the widget
    // that owns the run. The QPointer turns null when the animation is deleted, which the end of
    // the test relies on.
    const QPointer<QVariantAnimation> run = Motion::animate(
        widget, {fade}, 0, 400,
        [fade, &applied](double t) {
            applied.push_back(t);
            fade->setOpacity(t);
        },
        QEasingCurve(QEasingCurve::Linear));
    clock.advance(100);
    // One value from the start and one at 100 ms, where 100 / 400 gives 0.25 on the linear curve.
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_NEAR(fade->opacity(), 0.25, 1e-9);

    // From here the captured pointer dangles, so a single further callback would write to freed
    // memory.
    widget.setGraphicsEffect(new QGraphicsOpacityEffect(&widget));
    clock.advance(100);
    clock.advance(400);
    // No event loop runs here, so deletions queued with deleteLater have to be delivered by hand
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(applied.size(), 2u);
    EXPECT_FALSE(run);
    // The owner stays: only the move is gone.
    EXPECT_NE(widget.graphicsEffect(), nullptr);
}

} // namespace
} // namespace tallisk
