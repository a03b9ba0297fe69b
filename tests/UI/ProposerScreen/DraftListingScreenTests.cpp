/*
 * Drives the write-your-listing screen through its states without a service. Small builders make
 * an app, its facts and a proposal, and briefed() joins them into a DraftListingState that a test
 * alters before handing it to a new screen or to show(). What the user does comes back through
 * recorded asks and stub actions, while what the user sees is read from the screen's accessors,
 * which give null for a part that is not there. The field boxes are also tested alone, and the
 * last tests connect the page to a real model and to the window's page switch.
 */
#include "ProposerScreen/DraftListingScreen.h"

#include "Controls/OutlineButton.h"
#include "ProposerScreen/DraftFieldBox.h"
#include "ProposerScreen/DraftListingPage.h"
#include "ProposerScreen/ProposerPage.h"
#include "ProposerScreen/SearchResultRow.h"
#include "Pages/PagePlaceholder.h"
#include "Pages/PageSwitch.h"
#include "DashedChip/DashedChip.h"
#include "Instruments/InstrumentText.h"
#include "Strings/Language.h"
#include "Strings/LanguageNames.h"
#include "Strings/Plan.h"
#include "Theme/SelectableText.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "UI/Support/HabitsModel.h"
#include "UI/Support/Render.h"
#include "Working/OutcomeLine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Phase = ProposerModel::Phase;

// The id 7 recurs in the brief and the proposal built below, so all three belong to the same app.
const TrackedApp kDraft{7, Store::appStore, "draft-1", "Focus Timer", true, std::nullopt};

FactWord word(std::int64_t id, std::string text, std::optional<std::int64_t> popularity)
{
    FactWord fact;
    fact.id = id;
    fact.text = std::move(text);
    fact.popularity = popularity;
    return fact;
}

// The order of the words matters: "focus timer" comes first and is the query the preview searches
// with.
FactsPack pack()
{
    FactsPack facts;
    facts.app = "Focus Timer";
    facts.country = "us";
    facts.locale = "en-US";
    facts.words = {word(1, "focus timer", 60), word(2, "pomodoro", 40)};
    return facts;
}

// Built over the same facts as pack(), so a proposal still carries its own words when the state
// has no pack. The epoch as its time keeps it the same on each run. The three values filled in
// give three field boxes, and the target points at word 1 of the pack.
Proposal proposal()
{
    Proposal made = Proposal::over(pack(), 7, std::chrono::system_clock::time_point{}, "service");
    made.text.values = {{ListingSlot::name, "Focus Timer"},
                        {ListingSlot::subtitle, "Pomodoro sessions"},
                        {ListingSlot::keywords, "timer,pomodoro"}};
    made.targets = {{"focus timer", 1, "measured"}};
    return made;
}

// The ordinary starting point: one language, selected, with a saved brief and loaded facts.
// Without an argument there is no proposal yet, so the screen offers the first ask; tests reset
// single members to reach the other states.
DraftListingState briefed(std::optional<Proposal> shown = std::nullopt)
{
    DraftListingState state;
    state.app = kDraft;
    state.languages = {ProposalLanguage("us", "en-US")};
    state.selected = state.languages.front();
    state.brief = AppBrief{7, "A timer for deep work.", {}};
    state.pack = pack();
    state.proposal = std::move(shown);
    return state;
}

struct Recorded {
    std::vector<bool> proposed;
    std::vector<std::string> saved;
};

// The lambda keeps a reference, so the Recorded must outlive each screen built with these asks.
// Choosing a language does nothing here.
DraftListingAsks recording(Recorded& recorded)
{
    DraftListingAsks asks;
    asks.select = [](const ProposalLanguage&) {};
    asks.propose = [&recorded](bool again) { recorded.proposed.push_back(again); };
    return asks;
}

// Holds English and reduced motion for the whole test, so texts can be compared literally and no
// animation is halfway when a widget is read. The screens are locals of the test body and so are
// destroyed before these members, including the recorded asks they refer to.
class DraftListingScreenTest : public ::testing::Test {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
    const testing::ScopedReduceMotion still{true};
    Recorded recorded;

    // Each screen gets the fixture's recording asks. The height of 1400 is generous, so the width
    // is what decides the layout in these tests.
    std::unique_ptr<DraftListingScreen>
    screen(DraftListingState state, DraftListingActions actions = DraftListingActions::none())
    {
        auto made = std::make_unique<DraftListingScreen>(std::move(state), recording(recorded),
                                                         std::move(actions), false);
        made->resize(1280, 1400);
        return made;
    }
};

TEST_F(DraftListingScreenTest, countsABriefOfBlanksAsNothingAndRefusesToAskWithoutOne)
{
    DraftListingState state = briefed();
    state.brief.reset();
    auto page = screen(state);
    // Spaces and line breaks only: the counter works on the trimmed text and so stays at 0.
    page->editor().setPlainText("   \n\n  ");
    EXPECT_EQ(page->counter().text(), "0/500");
    // Blanks trim to the saved empty text: nothing to save.
    EXPECT_EQ(page->saveButton(), nullptr);
    ASSERT_NE(page->writeIt(), nullptr);
    // The ask control is present but disabled, and the sentence checked below tells the user why.
    EXPECT_FALSE(page->writeIt()->isEnabled());
    ASSERT_NE(page->needsBrief(), nullptr);
    EXPECT_EQ(page->needsBrief()->text(), "Say what the app does first: the agent writes from it.");
}

TEST_F(DraftListingScreenTest,
       refusesToSaveMoreThanFiveHundredCharactersWhileAskingFollowsTheSavedBrief)
{
    auto page = screen(briefed());
    // One character past the limit of 500. The text stays in the editor and the save button stays
    // visible but disabled, so nothing the user typed is cut.
    page->editor().setPlainText(QString(501, u'a'));
    EXPECT_EQ(page->counter().text(), "501/500");
    EXPECT_EQ(page->counter().tone(), Palette::loss);
    ASSERT_NE(page->saveButton(), nullptr);
    EXPECT_FALSE(page->saveButton()->isEnabled());
    ASSERT_NE(page->writeIt(), nullptr);
    // Asking depends on the brief already saved, which briefed() provides, and not on the overlong
    // text in the editor.
    EXPECT_TRUE(page->writeIt()->isEnabled());
    page->writeIt()->click();
    // One ask with false, meaning a first proposal and not a request to write again.
    EXPECT_EQ(recorded.proposed, std::vector<bool>{false});

    // Exactly 500 is still allowed: the limit is inclusive.
    page->editor().setPlainText(QString(500, u'a'));
    EXPECT_EQ(page->counter().tone(), Palette::graphite);
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(DraftListingScreenTest, keepsAFailedSaveShownWhileTheUserTypesUntilTheNextSave)
{
    int saves = 0;
    DraftListingActions actions = DraftListingActions::none();
    // Each save fails with a sentence, and the counter shows that a second attempt really reaches
    // the action and is not blocked by the first failure.
    actions.saveBrief = [&saves](std::string) -> QCoro::Task<ActionOutcome> {
        ++saves;
        co_return ActionOutcome{"Couldn’t save: the disk is full.", false};
    };
    auto page = screen(briefed(), std::move(actions));
    page->editor().setPlainText("A timer for deep work and study.");
    page->saveButton()->click();
    // The outcome is shown once the save task has finished, so pending events run before the line
    // is read.
    QApplication::processEvents();
    ASSERT_NE(page->outcomeLine(), nullptr);
    EXPECT_EQ(static_cast<OutcomeLine*>(page->outcomeLine())->message().text(),
              "Couldn’t save: the disk is full.");

    // Typing must not clear the failure, or the user could miss why the brief was not saved.
    page->editor().appendPlainText("More");
    ASSERT_NE(page->outcomeLine(), nullptr);
    // Typing back the saved text hides the button, not the failure.
    page->editor().setPlainText("A timer for deep work.");
    EXPECT_NE(page->outcomeLine(), nullptr);
    EXPECT_EQ(page->saveButton(), nullptr);

    // The text has to differ from the saved brief again, because the save button exists only for a
    // change.
    page->editor().setPlainText("Another brief");
    page->saveButton()->click();
    EXPECT_EQ(saves, 2);
}

TEST_F(DraftListingScreenTest, aNewSavedBriefOrAnotherAppReplacesTheTextBeingEdited)
{
    auto page = screen(briefed());
    EXPECT_EQ(page->editor().toPlainText(), "A timer for deep work.");
    page->editor().setPlainText("Half typed");

    // Same app and same saved brief, only the phase differs. Such an update arrives while the user
    // may be typing, so the unsaved text must survive it.
    DraftListingState same = briefed();
    same.phase = Phase::asking();
    page->show(same);
    EXPECT_EQ(page->editor().toPlainText(), "Half typed");

    DraftListingState saved = same;
    // The saved brief now equals what was typed: the editor keeps the text and the save button
    // goes, since nothing is left to save.
    saved.brief->text = "Half typed";
    page->show(saved);
    EXPECT_EQ(page->editor().toPlainText(), "Half typed");
    EXPECT_EQ(page->saveButton(), nullptr);

    DraftListingState other = saved;
    // Only the app's id changes, from 7 to 8, while the saved text stays the same. The change of
    // app alone must discard "Unsaved" and bring back the brief of the app shown; comparing brief
    // texts would not notice it.
    other.app->id = 8;
    page->editor().setPlainText("Unsaved");
    page->show(other);
    EXPECT_EQ(page->editor().toPlainText(), "Half typed");
}

TEST_F(DraftListingScreenTest, theProposalColumnShowsASpinnerTheFailureOrTheAskControl)
{
    DraftListingState loading = briefed();
    // Loading with no facts yet is the one case in this test where the whole column is a spinner.
    loading.pack.reset();
    loading.phase = Phase::loading();
    auto page = screen(loading);
    EXPECT_NE(page->columnSpinner(), nullptr);
    EXPECT_GE(page->columnSpinner()->minimumHeight(), 120);
    EXPECT_EQ(page->failure(), nullptr);

    // The same missing facts with a failed phase: the sentence takes the spinner's place, in the
    // larger 13 point font because it stands alone.
    DraftListingState failed = loading;
    failed.phase = Phase::failed("The service is down.");
    page->show(failed);
    EXPECT_EQ(page->columnSpinner(), nullptr);
    ASSERT_NE(page->failure(), nullptr);
    EXPECT_EQ(page->failure()->font(), Typeface::system(13, QFont::Medium));

    // With a proposal the failure follows the fields, smaller, and asking again stays open.
    DraftListingState shown = briefed(proposal());
    shown.phase = Phase::failed("The service is down.");
    page->show(shown);
    // Name, subtitle and keywords, the three values set in proposal(). A failed new attempt must
    // not take away the proposal already there.
    EXPECT_EQ(page->fieldBoxes().size(), 3U);
    EXPECT_FALSE(page->checkRows().empty());
    ASSERT_NE(page->failure(), nullptr);
    EXPECT_EQ(page->failure()->font(), Typeface::system(12.5, QFont::Medium));
    EXPECT_TRUE(page->writeAgain()->isEnabled());

    DraftListingState asking = briefed();
    asking.phase = Phase::asking();
    page->show(asking);
    // While the agent writes the first proposal, the button gives way to a spinner, so a second
    // ask cannot be started.
    EXPECT_EQ(page->writeIt(), nullptr);
    EXPECT_NE(page->askSpinner(), nullptr);

    // A planned app without keywords has no pack: once loaded, the ask control stands, with its
    // spinner only while the agent writes.
    DraftListingState unmeasured = briefed();
    unmeasured.pack.reset();
    page->show(unmeasured);
    EXPECT_EQ(page->columnSpinner(), nullptr);
    EXPECT_EQ(page->askSpinner(), nullptr);
    ASSERT_NE(page->writeIt(), nullptr);
    EXPECT_TRUE(page->writeIt()->isEnabled());
    QStringList texts;
    // The sentence has no accessor of its own, so it is looked for among all the labels; on a
    // failure the texts found are printed.
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(
        texts.contains(toQString(Strings::Plan::nothingYet(Strings::languageName("en-US")))))
        << texts.join(" | ").toStdString();
    EXPECT_TRUE(page->targetRows().empty());
    unmeasured.phase = Phase::asking();
    page->show(unmeasured);
    // Asking without facts must not be mistaken for loading: the spinner belongs to the ask
    // control and the column stays.
    EXPECT_EQ(page->columnSpinner(), nullptr);
    EXPECT_NE(page->askSpinner(), nullptr);
}

// An app added with no keyword has no country, so no language: the ask control says what is
// missing instead of "Nothing written yet in .", in both languages, and cannot ask.
TEST_F(DraftListingScreenTest, anAppWithNoLanguageSaysWhatIsMissingAndCannotAsk)
{
    DraftListingState none = briefed();
    none.languages.clear();
    none.selected.reset();
    none.pack.reset();
    for (const auto language : {UILanguage::en, UILanguage::fr}) {
        // Set before the screen is built, since the screen takes its texts in the language current
        // at that moment. It covers the fixture's English until the end of this pass.
        const Strings::ScopedLanguage scoped(language);
        auto page = screen(none);
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts.append(label->text());
        EXPECT_TRUE(texts.contains(toQString(Strings::Proposer::noKeywordAppStore())))
            << texts.join(" | ").toStdString();
        // A sentence built around an empty language name would end in a space and a full stop,
        // which gives the mistake away in either language.
        for (const QString& text : texts)
            EXPECT_FALSE(text.endsWith(QStringLiteral(" .")) ||
                         text.endsWith(QStringLiteral("in .")))
                << text.toStdString();
        ASSERT_NE(page->writeIt(), nullptr);
        EXPECT_FALSE(page->writeIt()->isEnabled());
    }
}

// The counter takes the width of what it says as the user types: "95/500", never "95/50".
TEST_F(DraftListingScreenTest, theBriefCounterIsNeverCut)
{
    DraftListingState state = briefed();
    state.brief.reset();
    auto page = screen(state);
    // Names the QWidget method because the screen's own show() takes a state.
    page->QWidget::show();
    QApplication::processEvents();
    // The counter was first laid out for the shorter "0/500". Events run again after the typing so
    // that the layout can give it the new width.
    page->editor().setPlainText(QString(95, u'a'));
    QApplication::processEvents();
    EXPECT_EQ(page->counter().text(), "95/500");
    EXPECT_GE(page->counter().width(), page->counter().sizeHint().width());
}

TEST_F(DraftListingScreenTest, actionsWaitForAProposalAndPrepareStaysOff)
{
    // No proposal yet, so there is nothing to copy, export or write again.
    auto page = screen(briefed());
    EXPECT_FALSE(page->copyAll()->isEnabled());
    EXPECT_FALSE(page->exportButton()->isEnabled());
    EXPECT_FALSE(page->writeAgain()->isEnabled());
    EXPECT_FALSE(page->prepare()->isEnabled());
    EXPECT_EQ(page->prepare()->toolTip(),
              plainToolTip("Prepare needs the app in App Store Connect: once it exists there, "
                           "link it here."));
    // Before any proposal the preview shows the app's name searched with the first target.
    ASSERT_NE(page->preview(), nullptr);
    EXPECT_EQ(page->previewNote(), nullptr);

    int copies = 0;
    DraftListingActions actions = DraftListingActions::none();
    actions.copyAll = [&copies] { ++copies; };
    // A new ask is running over an existing proposal. The old texts can still be copied, while
    // asking again is blocked until the answer comes.
    DraftListingState asking = briefed(proposal());
    asking.phase = Phase::asking();
    // With this store ID the hint about linking the app no longer applies, so the tooltip is
    // expected to be empty.
    asking.app->storeID = "123";
    // The new screen is built before the old one is destroyed, so for a moment two screens share
    // the fixture's recorded asks.
    page = screen(asking, std::move(actions));
    page->copyAll()->click();
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(page->writeAgain()->isEnabled());
    ASSERT_NE(page->writingLine(), nullptr);
    EXPECT_TRUE(page->prepare()->toolTip().isEmpty());
    EXPECT_NE(page->previewNote(), nullptr);
}

// Goes through the sources of the query in order: the first word of the model's pack, then the
// proposal's first target, then nothing. A pack that is there but empty differs from no pack at
// all, because only the latter falls back on the proposal's own facts.
TEST_F(DraftListingScreenTest, theSearchQueryIsTheFirstTargetElseTheProposalsOwnWord)
{
    DraftListingState state = briefed(proposal());
    EXPECT_EQ(state.query(), "focus timer");
    state.pack->words.clear();
    // The id 0 matches neither word of the pack, so the text can only come from the target itself.
    state.proposal->targets = {{"deep work", 0, ""}};
    EXPECT_EQ(state.query(), "deep work");
    state.proposal->targets.clear();
    EXPECT_EQ(state.query(), "");
    // Without the model's pack the proposal's own facts give the targets.
    state.pack.reset();
    // The targets are still empty here; "focus timer" comes from the facts that proposal() was
    // built over.
    EXPECT_EQ(state.query(), "focus timer");
}

TEST_F(DraftListingScreenTest, headerTabsAndColumnsFollowTheAppTheLanguagesAndTheWidth)
{
    DraftListingState state = briefed();
    state.languages.push_back(ProposalLanguage("fr", "fr-FR"));
    // Only the second language has been written, so its tab carries the "Written" mark although
    // the first one is selected.
    state.written = {"fr-FR"};
    auto page = screen(state);
    ASSERT_EQ(page->tabs().size(), 2U);
    EXPECT_TRUE(page->tabs()[0]->isChecked());
    EXPECT_FALSE(page->tabs()[1]->isChecked());
    const auto chips = page->findChildren<QWidget*>();
    // One chip for the one app. DashedChip is found by a cast over all the child widgets.
    EXPECT_EQ(std::count_if(chips.begin(), chips.end(),
                            [](QWidget* each) { return dynamic_cast<DashedChip*>(each); }),
              1);
    auto tooltips = page->tabs()[1]->findChildren<QWidget*>();
    EXPECT_TRUE(std::any_of(tooltips.begin(), tooltips.end(), [](QWidget* each) {
        return each->toolTip() == plainToolTip("Written");
    }));

    // Three columns on a wide page; narrower than 980 points the preview goes under the brief.
    testing::render(*page, QSize(1320, 1400), Appearance::light);
    // The columns may have different parents, so their left edges are compared in window
    // coordinates.
    const auto left = [](QWidget& widget) { return widget.mapTo(widget.window(), QPoint()).x(); };
    // At 1320 the side column stands to the right of the proposal; at 960, below the 980 limit, it
    // shares its left edge with the brief.
    EXPECT_GT(left(page->sideColumn()), left(page->proposalPanel()));
    testing::render(*page, QSize(960, 1400), Appearance::light);
    EXPECT_EQ(left(page->sideColumn()), left(page->briefPanel()));

    // Without an app: no chip, the App Store's introduction, no languages, no tabs.
    DraftListingState none;
    page->show(none);
    const auto after = page->findChildren<QWidget*>();
    EXPECT_EQ(std::count_if(after.begin(), after.end(),
                            [](QWidget* each) {
                                // A hidden chip may remain among the children, so only those not
                                // hidden within the window count. isVisibleTo() answers this even
                                // when the window itself is not on screen.
                                return dynamic_cast<DashedChip*>(each) &&
                                       each->isVisibleTo(each->window());
                            }),
              0);
    EXPECT_TRUE(page->tabs().empty());
}

// Count and limit are taken as given and not derived from the text, so a test can state an excess
// or a limit of 0 directly. The id "description" is what makes a field the long description.
DraftField field(std::string id, std::string text, std::int64_t count, std::int64_t limit,
                 std::vector<std::string> marked = {})
{
    DraftField made;
    made.id = std::move(id);
    made.label = "Name";
    made.text = std::move(text);
    made.count = count;
    made.limit = limit;
    made.countText = std::to_string(count) + "/" + std::to_string(limit);
    made.marked = std::move(marked);
    made.isDescription = made.id == "description";
    return made;
}

TEST(DraftFieldBox, marksWholeWordsWhateverTheirCase)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    DraftFieldBox box(field("name", "Timer, timers and TIMER", 23, 30, {"timer"}), false, {});
    const QColor wash = resolve(Palette::signalWash, box.textView());
    // Offsets in "Timer, timers and TIMER": the first word covers 0 to 4, "timers" 7 to 12 and the
    // last word 18 to 22. "timers" contains the marked word but is longer, so neither its start
    // nor its final s is washed.
    EXPECT_EQ(box.textView().backgroundAt(0), wash);
    EXPECT_EQ(box.textView().backgroundAt(4), wash);
    EXPECT_NE(box.textView().backgroundAt(7), wash);  // timers
    EXPECT_NE(box.textView().backgroundAt(12), wash); // s
    EXPECT_EQ(box.textView().backgroundAt(18), wash);

    DraftFieldBox plain(field("name", "Timer", 5, 30), false, {});
    // An invalid colour means no background at all, which is not the same as a white or
    // transparent one.
    EXPECT_FALSE(plain.textView().backgroundAt(0).isValid());
}

TEST(DraftFieldBox, showsKeywordsBreakableOnlyAfterCommas)
{
    // Each space becomes a no-break space and each comma is followed by a zero-width space, so a
    // line can end after a comma but never inside a keyword phrase.
    EXPECT_EQ(DraftFieldBox::breakable("photo editor,filters"), "photo\u00A0editor,\u200Bfilters");
    // The space after the comma is kept as a no-break space, which leaves one place to break and
    // not two.
    EXPECT_EQ(DraftFieldBox::breakable("a, b"), "a,\u200B\u00A0b");
    DraftFieldBox box(field("keywords", "a b,c", 5, 100), false, {});
    EXPECT_EQ(box.textView().text(), QString::fromUtf8("a\u00A0b,\u200Bc"));
}

TEST(DraftFieldBox, countsAgainstTheLimitInTheLossColourOnlyPastIt)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    struct Case {
        std::int64_t count;
        std::int64_t limit;
        Tone counter;
        double ratio;
    };
    // At the limit the counter is still graphite, and one past it turns to the loss colour. The
    // ratio stops at 1, so 31 of 30 does not overflow the bar. With a limit of 0 the ratio is 0
    // and nothing is divided by zero, yet 3 characters still count as too many.
    for (const Case& c : {Case{30, 30, Palette::graphite, 1}, Case{31, 30, Palette::loss, 1},
                          Case{15, 30, Palette::graphite, 0.5}, Case{3, 0, Palette::loss, 0}}) {
        DraftFieldBox box(
            field("name", std::string(static_cast<std::size_t>(c.count), 'a'), c.count, c.limit),
            false, {});
        EXPECT_EQ(box.counter().tone(), c.counter) << c.count << "/" << c.limit;
        EXPECT_EQ(DraftFieldBox::fillRatio(c.count, c.limit), c.ratio);
        EXPECT_TRUE(box.counter().toolTip().contains(QString::number(c.count) + " of the " +
                                                     QString::number(c.limit)));
    }
    // A full bar is ink at its limit and the loss colour past it.
    DraftFieldBox full(field("name", std::string(30, 'a'), 30, 30), false, {});
    DraftFieldBox over(field("name", std::string(31, 'a'), 31, 30), false, {});
    for (auto [box, tone] : {std::pair{&full, Palette::ink}, std::pair{&over, Palette::loss}}) {
        const QImage image = testing::render(*box, QSize(300, 400), Appearance::light);
        const QRect bar = box->fillBar()->geometry();
        // Sampled 4 pixels in from the right end, which has the fill colour only if the bar is
        // filled almost to its end. The bar's geometry serves directly as image coordinates.
        const QPoint right(bar.right() - 4, bar.center().y());
        EXPECT_TRUE(testing::near(image.pixelColor(right), tone.resolve(Appearance::light)));
    }
}

TEST(DraftFieldBox, cutsALongDescriptionToFourLinesUntilShownWhole)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    // 47 repeats give 282 characters, cut back to exactly 280. Real words with spaces let the text
    // wrap, which the line counts below need.
    const std::string words = [] {
        std::string text;
        while (text.size() < 280)
            text += "focus ";
        return text.substr(0, 280);
    }();
    // 280 is the longest description shown without a toggle; the next box, with one character
    // more, gets one. A description has no fill bar.
    DraftFieldBox exact(field("description", words, 280, 4000), false, {});
    EXPECT_EQ(exact.toggle(), nullptr);
    EXPECT_EQ(exact.fillBar(), nullptr);

    int flips = 0;
    DraftFieldBox cut(field("description", words + "x", 281, 4000), false, [&flips] { ++flips; });
    ASSERT_NE(cut.toggle(), nullptr);
    EXPECT_EQ(cut.toggle()->text(), "Whole Description");
    // Rendering gives the text view its real width, and where the text is cut depends on that
    // width.
    testing::render(cut, QSize(220, 400), Appearance::light);
    const QFontMetricsF metrics(cut.textView().font());
    EXPECT_TRUE(cut.textView().shownText().endsWith(QChar(0x2026)));
    // Four lines, with 2 points to spare for rounding.
    EXPECT_LE(cut.textView().heightForWidth(cut.textView().width()),
              static_cast<int>(4 * metrics.lineSpacing() + 2));
    // The box reports the click through its callback; whether the text is whole comes in as the
    // constructor's second argument, as the next box shows.
    cut.toggle()->click();
    EXPECT_EQ(flips, 1);

    DraftFieldBox whole(field("description", words + "x", 281, 4000), true, {});
    EXPECT_EQ(whole.toggle()->text(), "Show Less");
    testing::render(whole, QSize(220, 600), Appearance::light);
    EXPECT_EQ(whole.textView().shownText(), whole.textView().text());
    // More than five lines at the same width, so the whole text is clearly not held to the
    // four-line cut.
    EXPECT_GT(whole.textView().heightForWidth(whole.textView().width()),
              static_cast<int>(5 * metrics.lineSpacing()));
}

TEST_F(DraftListingScreenTest, theDescriptionToggleFlipsForThePage)
{
    Proposal long_ = proposal();
    // 400 characters are past the 280 at which the toggle appears. The description becomes the
    // fourth box, after name, subtitle and keywords.
    long_.longDescription = std::string(400, 'a');
    auto page = screen(briefed(long_));
    ASSERT_EQ(page->fieldBoxes().size(), 4U);
    page->fieldBoxes().back()->toggle()->click();
    EXPECT_TRUE(page->showsWholeDescription());
    // The boxes are fetched again after each click and not kept, so the test does not rely on a
    // box surviving the change.
    EXPECT_EQ(page->fieldBoxes().back()->toggle()->text(), "Show Less");
    page->fieldBoxes().back()->toggle()->click();
    EXPECT_FALSE(page->showsWholeDescription());
}

TEST_F(DraftListingScreenTest, thePageFollowsTheProposerModel)
{
    // Declared before the page, which keeps using it, so that the model is destroyed last.
    ProposerModel model;
    DraftListingPage page(model, DraftListingActions::none(), false);
    EXPECT_EQ(page.screen().state().app, std::nullopt);
    // The page already exists and has no app, so the app can only reach it through the model's
    // change. Events run before the state is read.
    model.enter(kDraft);
    QApplication::processEvents();
    ASSERT_TRUE(page.screen().state().app.has_value());
    EXPECT_EQ(page.screen().state().app->displayName(), "Focus Timer");
}

// The page areas of a window 1120 and 1366 points wide: the preview under the brief, then in a
// third column 284 points wide. The heading over the preview takes the lines its words need at
// the width it really has, so the phone under it keeps its whole height from the first show.
TEST_F(DraftListingScreenTest, theSearchPreviewKeepsItsWholeHeightInEitherLanguage)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage shown(language);
        for (const int width : {855, 1101}) {
            SCOPED_TRACE(std::to_string(width) + (language == UILanguage::fr ? " fr" : " en"));
            auto page = screen(briefed(proposal()));
            page->resize(width, 1400);
            page->QWidget::show();
            QApplication::processEvents();
            SearchResultRow* preview = page->preview();
            ASSERT_NE(preview, nullptr);
            // Equality is meant: less would cut the phone, and more would mean the layout gave it
            // height it did not ask for.
            EXPECT_EQ(preview->height(), preview->heightForWidth(preview->width()));
            const QString title = upperInLanguage(Strings::Plan::howItShows());
            QLabel* heading = nullptr;
            // The heading is recognised by its text, in capitals made by the rules of the current
            // language, among the labels beside the preview.
            for (auto* label : preview->parentWidget()->findChildren<QLabel*>()) {
                if (label->text() == title) heading = label;
            }
            ASSERT_NE(heading, nullptr);
            EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()));
            // The heading must end above the preview, or its second line would run over the phone.
            EXPECT_LE(heading->geometry().bottom(), preview->geometry().top());
            // One line in English wherever the column has room for it.
            if (language == UILanguage::en) {
                // Less than two line heights means a single line, with some room for padding.
                EXPECT_LT(heading->height(), 2 * heading->fontMetrics().lineSpacing());
            }
        }
    }
}

// The proposer page of a product not out yet is the write-your-listing page; a released product's
// is the proposer screen.
TEST_F(DraftListingScreenTest, theWindowWritesTheListingOfAProductNotOutYet)
{
    auto model = testing::habitsModel();
    model->setPage(Page::proposer());
    {
        // Lives in its own block so that this page switch is gone before the products become
        // unreleased; the second one then starts from the new state.
        PageSwitch released(*model);
        auto* proposer = dynamic_cast<ProposerPage*>(released.shown());
        ASSERT_NE(proposer, nullptr);
        EXPECT_NE(proposer->screen(), nullptr);
        // The page holds either the proposer screen or the draft page, not both.
        EXPECT_EQ(proposer->draft(), nullptr);
    }
    model->setUnreleased({1, 2});
    PageSwitch area(*model);
    area.resize(1280, 800);
    auto* proposer = dynamic_cast<ProposerPage*>(area.shown());
    ASSERT_NE(proposer, nullptr);
    auto* page = proposer->draft();
    ASSERT_NE(page, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(page->screen().state().app.has_value());
    EXPECT_EQ(page->screen().state().app->displayName(), "Habits");

    // Without a database the brief is refused with a sentence, and the text stays.
    page->screen().editor().setPlainText("A habit tracker.");
    page->screen().saveButton()->click();
    // The save finishes over several event passes. At most five are run, so a save that never ends
    // fails the checks below and does not hang the test.
    for (int i = 0; i < 5 && page->screen().briefSaving(); ++i)
        QApplication::processEvents();
    ASSERT_NE(page->screen().outcomeLine(), nullptr);
    EXPECT_EQ(static_cast<OutcomeLine*>(page->screen().outcomeLine())->message().text(),
              "Database unavailable.");
    EXPECT_EQ(page->screen().editor().toPlainText(), "A habit tracker.");
}

} // namespace
} // namespace tallisk
