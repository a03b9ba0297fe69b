/*
 * Checks the onboarding footer by handing it a State and reading back its buttons, note, colours
 * and tooltips. Most tests go through FooterRig, which builds the footer with callbacks that count
 * presses; a later setState on the same footer then shows how it moves from one state to the next.
 * The two parameterised suites run one body over a table, one for the buttons of each step and one
 * for the kinds of note. Fades are timed by a virtual clock, so no test waits in real time.
 */
#include "OnboardingWindow/OnboardingFooter.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Theme/QtText.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QShortcut>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using FooterState = OnboardingFooter::State;
using FooterMeasuring = OnboardingModel::Measuring::Case;
using FooterNoteValue = OnboardingModel::Note;
using FooterStep = OnboardingStep;

// A footer that counts the presses it reports.
struct FooterRig {
    // The counters stand before the footer so that they are already zero when it is built with
    // callbacks that write to them.
    int later = 0;
    int back = 0;
    int primary = 0;
    OnboardingFooter footer;

    // The callbacks capture this rig's address, so a rig has to stay where it was built; the tests
    // make each one in place and never copy or move it.
    explicit FooterRig(FooterState state)
        : footer(std::move(state),
                 OnboardingFooter::Actions{[this] { ++later; }, [this] { ++back; },
                                           [this] { ++primary; }})
    {
        // Without a window or layout around it the footer gets no size of its own, and the tests
        // that compare positions and line counts need a fixed width.
        footer.resize(1100, OnboardingFooter::kHeight);
    }

    // What Return (or the keypad's Enter) does anywhere in the window.
    void pressReturn()
    {
        // Emitting the signal runs the connected slots directly, with no key event, focus or
        // active window. It also passes over the shortcut's own enabled flag, so a state that must
        // ignore Return cannot rely on that flag alone to pass here.
        for (QShortcut* shortcut : footer.findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(Qt::Key_Return)) Q_EMIT shortcut->activated();
    }
};

// The first child of a kind: the design system's views have no meta-object of their own, so
// findChild would take any widget.
template <typename View> View* footerChild(QWidget& parent)
{
    // The parent is tried first because a note may itself be the label being looked for, and
    // findChildren would leave it out.
    if (auto* self = dynamic_cast<View*>(&parent)) return self;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* view = dynamic_cast<View*>(child)) return view;
    // Null is a real answer here: the note tests read it as "this note has no spinner".
    return nullptr;
}

// The other fields keep their defaults, so each helper or test below spells out only the field it
// is about.
FooterState footerAt(FooterStep step)
{
    FooterState state;
    state.step = step;
    return state;
}

// One row of the button table: the state to show and what must be seen for it. The name becomes
// the suffix of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct FooterButtonsCase {
    const char* name;
    FooterState state;
    bool setUpLater;
    bool back;
    const char* title;
    bool enabled;
};

class FooterButtons : public ::testing::TestWithParam<FooterButtonsCase> {};

TEST_P(FooterButtons, showTheWaysOutAndThePrimaryTitleForTheStep)
{
    const FooterButtonsCase& c = GetParam();
    FooterRig rig(c.state);
    EXPECT_EQ(rig.footer.showsSetUpLater(), c.setUpLater);
    EXPECT_EQ(rig.footer.showsBack(), c.back);
    EXPECT_EQ(rig.footer.primaryLabel().text().text(), QString::fromUtf8(c.title));
    EXPECT_EQ(rig.footer.primaryButton().isEnabled(), c.enabled);
}

FooterState footerMeasuring(FooterMeasuring phase)
{
    FooterState state = footerAt(FooterStep::measure);
    state.measuring = phase;
    return state;
}

// The same step as the plain keywords case, so the only thing that can take Back away in its row
// is atStep being false.
FooterState footerNotAtStep()
{
    FooterState state = footerAt(FooterStep::keywords);
    state.atStep = false;
    return state;
}

// Blocks the primary button alone: its row still expects Set Up Later, Back and the title
// Continue.
FooterState footerCannotContinue()
{
    FooterState state = footerAt(FooterStep::keywords);
    state.canContinue = false;
    return state;
}

// Once measuring is running or stalled both ways out are gone and the primary button, still
// enabled, reads Open Overview; while it is ready both are there and the button starts the
// measuring. A new step or phase needs a row here to be covered.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterButtons,
    ::testing::Values(
        FooterButtonsCase{"welcome", footerAt(FooterStep::welcome), true, false, "Continue", true},
        FooterButtonsCase{"app", footerAt(FooterStep::app), true, true, "Continue", true},
        FooterButtonsCase{"countries", footerAt(FooterStep::countries), true, true, "Continue",
                          true},
        FooterButtonsCase{"keywords", footerAt(FooterStep::keywords), true, true, "Continue", true},
        FooterButtonsCase{"competitors", footerAt(FooterStep::competitors), true, true, "Continue",
                          true},
        FooterButtonsCase{"nothingToContinueWith", footerCannotContinue(), true, true, "Continue",
                          false},
        FooterButtonsCase{"progressNotAtAStep", footerNotAtStep(), true, false, "Continue", true},
        FooterButtonsCase{"measureReady", footerMeasuring(FooterMeasuring::ready), true, true,
                          "Start Measuring", true},
        FooterButtonsCase{"measureRunning", footerMeasuring(FooterMeasuring::running), false, false,
                          "Open Overview", true},
        FooterButtonsCase{"measureStalled", footerMeasuring(FooterMeasuring::stalled), false, false,
                          "Open Overview", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One rig goes through three states, so the count carries over: 1 after Return on welcome, still 1
// after Return on the app step, 2 after the click there, and still 2 after Return on a step that
// cannot continue.
TEST(OnboardingFooter, returnPressesThePrimaryButtonOnEveryStepButTheAppStep)
{
    FooterRig rig(footerAt(FooterStep::welcome));
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 1);

    rig.footer.setState(footerAt(FooterStep::app));
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 1);
    // A click still works there.
    rig.footer.primaryButton().click();
    EXPECT_EQ(rig.primary, 2);

    // Return must respect canContinue just as the button does, or the keyboard would get past a
    // step the mouse cannot.
    FooterState blocked = footerAt(FooterStep::countries);
    blocked.canContinue = false;
    rig.footer.setState(blocked);
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 2);
}

// While committing, the title stays and the spinner joins it. The button is disabled, and Return
// must not reach it either, so a step cannot be committed twice.
TEST(OnboardingFooter, busyPrimaryShowsItsWorkAndCannotBePressedButKeepsItsInk)
{
    FooterState state = footerAt(FooterStep::keywords);
    state.committing = true;
    FooterRig rig(state);
    rig.footer.show();
    const WorkLabel& label = rig.footer.primaryLabel();
    EXPECT_TRUE(label.busy());
    EXPECT_TRUE(label.spinner().isVisibleTo(&label));
    EXPECT_EQ(label.text().text(), QStringLiteral("Continue"));
    EXPECT_FALSE(rig.footer.primaryButton().isEnabled());
    // A fill of 1 is the full ink: being busy must not look like being unavailable, though both
    // disable the button.
    EXPECT_DOUBLE_EQ(rig.footer.primaryButton().fill(), 1);
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 0);

    // Clearing the flag on the same footer must undo the busy look and enable the button again.
    state.committing = false;
    rig.footer.setState(state);
    EXPECT_FALSE(rig.footer.primaryLabel().busy());
    EXPECT_TRUE(rig.footer.primaryButton().isEnabled());
}

TEST(OnboardingFooter, reportsEachPress)
{
    FooterRig rig(footerAt(FooterStep::keywords));
    rig.footer.setUpLaterButton().click();
    rig.footer.backButton().click();
    rig.footer.primaryButton().click();
    EXPECT_EQ(rig.later, 1);
    EXPECT_EQ(rig.back, 1);
    EXPECT_EQ(rig.primary, 1);
    // Only the sentence has to be present, so the tooltip is free to hold more around it.
    EXPECT_TRUE(rig.footer.setUpLaterButton().toolTip().contains(QStringLiteral(
        "Go straight to the app. Settings › Introduction shows these steps again.")));
}

// One row of the note table: a kind, the colour expected of its text, and whether a spinner goes
// with it.
struct FooterNoteCase {
    const char* name;
    FooterNoteValue::Kind kind;
    QColor colour;
    bool spinner;
};

class FooterNote : public ::testing::TestWithParam<FooterNoteCase> {};

TEST_P(FooterNote, drawsTheNoteByItsKind)
{
    const FooterNoteCase& c = GetParam();
    FooterState state = footerAt(FooterStep::competitors);
    state.note = FooterNoteValue{c.kind, "Tick the ones to follow, or continue without."};
    FooterRig rig(state);
    // The assertions that stop the test come before each dereference, so a missing note or label
    // fails this case rather than crashing the whole run.
    ASSERT_NE(rig.footer.note(), nullptr);
    const QLabel* text = footerChild<QLabel>(*rig.footer.note());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Tick the ones to follow, or continue without."));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), c.colour);
    const Spinner* spinner = footerChild<Spinner>(*rig.footer.note());
    EXPECT_EQ(spinner != nullptr, c.spinner);
    if (spinner != nullptr) {
        // The spinner has to follow the colour of the text beside it.
        EXPECT_EQ(spinner->palette().color(QPalette::WindowText), c.colour);
    }
    // The alignment also carries vertical flags, so only the right-hand bit is tested.
    EXPECT_TRUE(text->alignment() & Qt::AlignRight);
}

// Waiting and working share one colour, so the spinner is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, FooterNote,
    ::testing::Values(
        FooterNoteCase{"problem", FooterNoteValue::Kind::problem, testing::hex(0x8A5508), false},
        FooterNoteCase{"waiting", FooterNoteValue::Kind::waiting, testing::hex(0x5E6770), false},
        FooterNoteCase{"working", FooterNoteValue::Kind::working, testing::hex(0x5E6770), true},
        FooterNoteCase{"picked", FooterNoteValue::Kind::picked, testing::hex(0x0F1318), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Forty copies of a 45-character phrase make 1800 characters, far more than two lines of an
// 1100-wide footer can hold.
TEST(OnboardingFooter, aLongNoteTakesTwoLinesAtMost)
{
    FooterState state = footerAt(FooterStep::app);
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Your app: Habits · App Store and Google Play ";
    state.note = FooterNoteValue{FooterNoteValue::Kind::picked, text};
    FooterRig rig(state);
    rig.footer.show();
    const auto* label = footerChild<QLabel>(*rig.footer.note());
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    // Line spacing is fractional and a widget's height is whole, so one unit is left for rounding.
    EXPECT_LE(label->height(), 2 * QFontMetricsF(label->font()).lineSpacing() + 1);
    // What the two lines cannot hold ends in an ellipsis rather than the top of a third line;
    // the tooltip holds the whole note.
    EXPECT_LE(label->heightForWidth(label->width()), label->height());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
    // With the ellipsis chopped off, what remains must be the unaltered start of the note.
    EXPECT_TRUE(toQString(text).startsWith(label->text().chopped(1)));
    EXPECT_EQ(label->toolTip(), plainToolTip(toQString(text)));
}

// Fewer than two line heights means a single line. The label's right edge, taken in the footer's
// coordinates, must lie one kSpacing left of Back.
TEST(OnboardingFooter, aShortNoteStaysOnOneLine)
{
    FooterState state = footerAt(FooterStep::keywords);
    state.note = FooterNoteValue{FooterNoteValue::Kind::waiting, "Coche au moins un mot-clé."};
    FooterRig rig(state);
    rig.footer.show();
    const auto* label = footerChild<QLabel>(*rig.footer.note());
    ASSERT_NE(label, nullptr);
    EXPECT_LT(label->height(), 2 * QFontMetricsF(label->font()).lineSpacing());
    // The note stands just before Back.
    EXPECT_NEAR(label->mapTo(&rig.footer, QPoint(label->width(), 0)).x(),
                rig.footer.backButton().x() - OnboardingFooter::kSpacing, 1);
}

// The fade lasts 200 ms: at 100 ms the opacity is already past a half but short of 1, and at 200
// ms the effect is taken off the note. Reduce motion is in force throughout and must not cut this
// short.
TEST(OnboardingFooter, fadesNotesInAndOutOverAFifthOfASecondEvenWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    testing::VirtualAnimationClock clock;
    FooterRig rig(footerAt(FooterStep::keywords));
    rig.footer.show();
    EXPECT_EQ(rig.footer.note(), nullptr);

    FooterState waiting = footerAt(FooterStep::keywords);
    waiting.note = FooterNoteValue{FooterNoteValue::Kind::waiting, "Tick at least one keyword."};
    rig.footer.setState(waiting);
    QWidget* note = rig.footer.note();
    ASSERT_NE(note, nullptr);
    clock.advance(100);
    const auto* fade = dynamic_cast<QGraphicsOpacityEffect*>(note->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->opacity(), 0.5);
    EXPECT_LT(fade->opacity(), 1);
    clock.advance(100);
    EXPECT_EQ(note->graphicsEffect(), nullptr);

    // Leaving, the note fades out and then goes.
    const QPointer<QWidget> leaving(note);
    rig.footer.setState(footerAt(FooterStep::keywords));
    // The footer gives up the note at once, while the widget itself lives on until its fade ends.
    EXPECT_EQ(rig.footer.note(), nullptr);
    clock.advance(100);
    EXPECT_FALSE(leaving.isNull());
    // This brings the fade out to 220 ms, a little past its end.
    clock.advance(120);
    // No event loop is running, so a deleteLater would stay queued unless its event is delivered
    // here; only then does the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
}

} // namespace
} // namespace tallisk
