#include "OnboardingWindow/OnboardingFooter.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/QuietButton.h"
#include "Theme/ToneLabel.h"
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

using State = OnboardingFooter::State;
using Measuring = OnboardingModel::Measuring::Case;
using Note = OnboardingModel::Note;
using Step = OnboardingStep;

// A footer that counts the presses it reports.
struct FooterRig {
    int later = 0;
    int back = 0;
    int primary = 0;
    OnboardingFooter footer;

    explicit FooterRig(State state)
        : footer(std::move(state),
                 OnboardingFooter::Actions{[this] { ++later; }, [this] { ++back; },
                                           [this] { ++primary; }})
    {
        footer.resize(1100, OnboardingFooter::kHeight);
    }

    // What Return (or the keypad's Enter) does anywhere in the window.
    void pressReturn()
    {
        for (QShortcut* shortcut : footer.findChildren<QShortcut*>())
            if (shortcut->key() == QKeySequence(Qt::Key_Return)) Q_EMIT shortcut->activated();
    }
};

State at(Step step)
{
    State state;
    state.step = step;
    return state;
}

struct ButtonsCase {
    const char* name;
    State state;
    bool setUpLater;
    bool back;
    const char* title;
    bool enabled;
};

class FooterButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(FooterButtons, showTheWaysOutAndThePrimaryTitleForTheStep)
{
    const ButtonsCase& c = GetParam();
    FooterRig rig(c.state);
    EXPECT_EQ(rig.footer.showsSetUpLater(), c.setUpLater);
    EXPECT_EQ(rig.footer.showsBack(), c.back);
    EXPECT_EQ(rig.footer.primaryLabel().text().text(), QString::fromUtf8(c.title));
    EXPECT_EQ(rig.footer.primaryButton().isEnabled(), c.enabled);
}

State measuring(Measuring measuring)
{
    State state = at(Step::measure);
    state.measuring = measuring;
    return state;
}

State notAtStep()
{
    State state = at(Step::keywords);
    state.atStep = false;
    return state;
}

State cannotContinue()
{
    State state = at(Step::keywords);
    state.canContinue = false;
    return state;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FooterButtons,
    ::testing::Values(ButtonsCase{"welcome", at(Step::welcome), true, false, "Continue", true},
                      ButtonsCase{"countries", at(Step::countries), true, true, "Continue", true},
                      ButtonsCase{"nothingToContinueWith", cannotContinue(), true, true, "Continue",
                                  false},
                      ButtonsCase{"progressNotAtAStep", notAtStep(), true, false, "Continue", true},
                      ButtonsCase{"measureReady", measuring(Measuring::ready), true, true,
                                  "Start Measuring", true},
                      ButtonsCase{"measureRunning", measuring(Measuring::running), false, false,
                                  "Open Overview", true},
                      ButtonsCase{"measureStalled", measuring(Measuring::stalled), false, false,
                                  "Open Overview", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingFooter, returnPressesThePrimaryButtonOnEveryStepButTheAppStep)
{
    FooterRig rig(at(Step::welcome));
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 1);

    rig.footer.setState(at(Step::app));
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 1);
    // A click still works there.
    rig.footer.primaryButton().click();
    EXPECT_EQ(rig.primary, 2);

    State blocked = at(Step::countries);
    blocked.canContinue = false;
    rig.footer.setState(blocked);
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 2);
}

TEST(OnboardingFooter, busyPrimaryShowsItsWorkAndCannotBePressedButKeepsItsInk)
{
    State state = at(Step::keywords);
    state.committing = true;
    FooterRig rig(state);
    rig.footer.show();
    const WorkLabel& label = rig.footer.primaryLabel();
    EXPECT_TRUE(label.busy());
    EXPECT_TRUE(label.spinner().isVisibleTo(&label));
    EXPECT_EQ(label.text().text(), QStringLiteral("Continue"));
    EXPECT_FALSE(rig.footer.primaryButton().isEnabled());
    EXPECT_DOUBLE_EQ(rig.footer.primaryButton().fill(), 1);
    rig.pressReturn();
    EXPECT_EQ(rig.primary, 0);

    state.committing = false;
    rig.footer.setState(state);
    EXPECT_FALSE(rig.footer.primaryLabel().busy());
    EXPECT_TRUE(rig.footer.primaryButton().isEnabled());
}

TEST(OnboardingFooter, reportsEachPress)
{
    FooterRig rig(at(Step::keywords));
    rig.footer.setUpLaterButton().click();
    rig.footer.backButton().click();
    rig.footer.primaryButton().click();
    EXPECT_EQ(rig.later, 1);
    EXPECT_EQ(rig.back, 1);
    EXPECT_EQ(rig.primary, 1);
    EXPECT_EQ(rig.footer.setUpLaterButton().toolTip(),
              QStringLiteral("Go straight to the app. Settings › Introduction shows these steps "
                             "again."));
}

struct NoteCase {
    const char* name;
    Note::Kind kind;
    QColor colour;
    bool spinner;
};

class FooterNote : public ::testing::TestWithParam<NoteCase> {};

TEST_P(FooterNote, drawsTheNoteByItsKind)
{
    const NoteCase& c = GetParam();
    State state = at(Step::competitors);
    state.note = Note{c.kind, "Tick the ones to follow, or continue without."};
    FooterRig rig(state);
    ASSERT_NE(rig.footer.note(), nullptr);
    const auto labels = rig.footer.note()->findChildren<ToneLabel*>();
    const ToneLabel* text =
        labels.isEmpty() ? dynamic_cast<ToneLabel*>(rig.footer.note()) : labels.front();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Tick the ones to follow, or continue without."));
    EXPECT_EQ(resolve(text->tone(), *text), c.colour);
    EXPECT_EQ(rig.footer.note()->findChild<Spinner*>() != nullptr, c.spinner);
    EXPECT_TRUE(text->alignment() & Qt::AlignRight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FooterNote,
    ::testing::Values(NoteCase{"problem", Note::Kind::problem, testing::hex(0x8A5508), false},
                      NoteCase{"waiting", Note::Kind::waiting, testing::hex(0x5E6770), false},
                      NoteCase{"working", Note::Kind::working, testing::hex(0x5E6770), true},
                      NoteCase{"picked", Note::Kind::picked, testing::hex(0x0F1318), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OnboardingFooter, aLongNoteTakesTwoLinesAtMost)
{
    State state = at(Step::app);
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Your app: Habits · App Store and Google Play ";
    state.note = Note{Note::Kind::picked, text};
    FooterRig rig(state);
    rig.footer.show();
    const auto* label = rig.footer.note()->findChild<ToneLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_LE(label->height(), 2 * QFontMetricsF(label->font()).lineSpacing() + 1);
}

TEST(OnboardingFooter, fadesNotesInAndOutOverAFifthOfASecondEvenWithReduceMotion)
{
    const testing::ScopedReduceMotion reduce(true);
    testing::VirtualAnimationClock clock;
    FooterRig rig(at(Step::keywords));
    rig.footer.show();
    EXPECT_EQ(rig.footer.note(), nullptr);

    State waiting = at(Step::keywords);
    waiting.note = Note{Note::Kind::waiting, "Tick at least one keyword."};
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
    rig.footer.setState(at(Step::keywords));
    EXPECT_EQ(rig.footer.note(), nullptr);
    clock.advance(100);
    EXPECT_FALSE(leaving.isNull());
    clock.advance(120);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());
}

} // namespace
} // namespace tallisk
