/*
 * Checks the onboarding page where the user picks the countries to measure, both as a bare widget
 * and inside a first-run window, and checks where the country chooser opens its list. Most tests
 * build a set of values, hand it to the step and read back its chips, buttons and texts. Where a
 * press matters, the actions either only record what was asked, so the test passes in the new
 * values itself, or write the change into the values and hand them back to the step. Later tests
 * compare widget places in the coordinates of a shared ancestor and stand in for the pointer and
 * keyboard with events sent by hand. Strings are matched in a language fixed for the scope of the
 * test, so the language has to be set before the step is built.
 */
#include "OnboardingWindow/CountriesStep.h"

#include "Controls/ChoiceChip.h"
#include "Controls/CountryChooser.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Countries/OnboardingCountries.h"
#include "Instruments/InstrumentText.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/StepViews.h"
#include "Strings/Language.h"
#include "Strings/Lists.h"
#include "Strings/Onboarding.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Working/PointingHand.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace tallisk {
namespace {

using Case = OnboardingModel::ReadingCountries::Case;

// Gives the proposal a single reason, its count of ratings. Tests that need the region's country
// build that proposal in place, since its reason carries no count.
CountryProposal proposalOf(std::string country, std::int64_t ratings)
{
    return {std::move(country), {CountryProposal::Reason::ratings(ratings)}};
}

// Records what the step asks for and changes nothing: after a click the step still holds its old
// values until the test calls setValues. The actions capture this object by address, so it has to
// outlive the step that holds them.
struct CountriesAsked {
    std::vector<std::string> added;
    std::vector<std::string> removed;
    int suggested = 0;
    int kept = 0;
    int all = 0;

    CountriesStep::Actions actions()
    {
        CountriesStep::Actions actions;
        actions.addCountry = [this](const std::string& code) { added.push_back(code); };
        actions.removeCountry = [this](const std::string& code) { removed.push_back(code); };
        actions.addSuggested = [this] { ++suggested; };
        actions.keepSuggested = [this] { ++kept; };
        actions.addAllCountries = [this] { ++all; };
        return actions;
    }
};

// Builds values with the first few codes proposed and the given countries chosen. Ratings fall by
// one from 100, so proposing(3, {"jp"}) proposes us with 100, fr with 99 and de with 98, already
// in ranking order. The table holds eight codes, and the index is not checked, so eight is the
// most a test may ask for.
CountriesStep::Values proposing(std::size_t proposals, std::vector<std::string> chosen)
{
    static const std::vector<std::string> codes{"us", "fr", "de", "gb", "it", "es", "br", "jp"};
    CountriesStep::Values values;
    for (std::size_t i = 0; i < proposals; ++i)
        values.proposals.push_back(proposalOf(codes[i], std::int64_t(100 - i)));
    values.countries = std::move(chosen);
    // A finished reading and the App Store alone are the starting point; a test about another
    // state overwrites these fields before it builds the step.
    values.reading = OnboardingModel::ReadingCountries::finished();
    values.stores = {Store::appStore};
    return values;
}

TEST(CountriesStep, foldsTheSuggestionsPastSixAndUnfoldsThemOnTheLink)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Six is the last count that shows whole, so there is no link to unfold anything.
    CountriesStep six(proposing(6, {"us"}), {});
    EXPECT_EQ(six.suggestionChips().size(), 6u);
    EXPECT_EQ(six.showAllLink(), nullptr);

    CountriesStep seven(proposing(7, {"us"}), {});
    // One proposal more, and the list still shows six. The link names the full count, seven, and
    // not the one row it hides.
    EXPECT_EQ(seven.suggestionChips().size(), 6u);
    ASSERT_NE(seven.showAllLink(), nullptr);
    EXPECT_EQ(seven.showAllLink()->text().toStdString(), Strings::Lists::showAll(7));
    seven.showAllLink()->click();
    testing::settle();
    // The chips are asked for again after the click, as the earlier list held only the six folded
    // ones. The same link stays and now offers to fold.
    EXPECT_EQ(seven.suggestionChips().size(), 7u);
    EXPECT_EQ(seven.showAllLink()->text().toStdString(), Strings::Lists::showLess());
}

TEST(CountriesStep, theSuggestionChipsAddAndRemoveButNeverTheLastCountry)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CountriesAsked asked;
    CountriesStep step(proposing(3, {"us"}), asked.actions());
    // Chips come in the order of the proposals: us, fr, de. With only us chosen, the first is the
    // chip that must refuse a press.
    auto chips = step.suggestionChips();
    // The one country chosen: shown chosen, and it may not go.
    const auto& us = dynamic_cast<ChoiceChip&>(*chips[0]);
    EXPECT_TRUE(us.values().chosen);
    EXPECT_EQ(us.shownTitle(), QStringLiteral("Added"));
    EXPECT_FALSE(us.isEnabled());
    ASSERT_EQ(step.measuredChips().size(), 1u);
    // The rule that one country must remain holds in both panels: the suggestion chip is disabled,
    // and the measured chip has no close button at all.
    EXPECT_EQ(step.measuredChips().front()->closeButton(), nullptr);
    chips[1]->click();
    EXPECT_EQ(asked.added, std::vector<std::string>{"fr"});
    // Two proposals to add: the counted wording; one: the single wording.
    ASSERT_NE(step.addSuggestedButton(), nullptr);
    // Of the three proposals us is chosen already, so the button counts the two that are left, fr
    // and de.
    EXPECT_EQ(step.addSuggestedButton()->accessibleName(), QStringLiteral("Add All 2"));
    // The click on fr was only recorded, so the test passes in the values that would follow from
    // it. Only de is left to add, which calls for the single wording.
    step.setValues(proposing(3, {"us", "fr"}));
    EXPECT_EQ(step.addSuggestedButton()->accessibleName(), QStringLiteral("Add It"));
    step.addSuggestedButton()->click();
    EXPECT_EQ(asked.suggested, 1);

    // Fetched anew, because new values can rebuild the rows and leave the earlier pointers behind.
    // With two countries chosen, either one may now go.
    chips = step.suggestionChips();
    EXPECT_TRUE(chips[0]->isEnabled());
    chips[0]->click();
    EXPECT_EQ(asked.removed, std::vector<std::string>{"us"});
    // Removing us was also only recorded, so the measured list still holds us and fr, and its last
    // chip is France.
    ASSERT_NE(step.measuredChips().back()->closeButton(), nullptr);
    step.measuredChips().back()->closeButton()->click();
    EXPECT_EQ(asked.removed, (std::vector<std::string>{"us", "fr"}));
    EXPECT_EQ(step.measuredChips().back()->closeButton()->toolTip(),
              QStringLiteral("Remove France"));
}

TEST(CountriesStep, tellsWhereTheReadingStands)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // With no proposals, what the suggestions panel shows depends on the state of the reading
    // alone.
    auto values = proposing(0, {"us"});
    values.reading = OnboardingModel::ReadingCountries::reading(3);
    CountriesStep reading(values, {});
    EXPECT_NE(testing::childOf<GhostRows>(reading.suggestedPanel()), nullptr);
    EXPECT_TRUE(testing::shows(
        reading.suggestedPanel(),
        Strings::Onboarding::readingReviews(3, std::int64_t(OnboardingCountries::all().size()))));

    // Both are ends without a proposal, each with its own text. Neither may show the placeholder
    // rows of a reading still under way, nor the line that belongs to a reading that finished with
    // nothing left to suggest.
    for (const auto& [state, text] :
         std::vector<std::pair<OnboardingModel::ReadingCountries, std::string>>{
             {OnboardingModel::ReadingCountries::stopped(),
              std::string(Strings::Onboarding::reviewsStopped())},
             {OnboardingModel::ReadingCountries::playOnly(),
              std::string(Strings::Onboarding::playOnly())}}) {
        values.reading = state;
        CountriesStep step(values, {});
        EXPECT_TRUE(testing::shows(step.suggestedPanel(), text)) << text;
        EXPECT_EQ(testing::childOf<GhostRows>(step.suggestedPanel()), nullptr);
        // No proposal: no link, no add button, no nothing-to-propose line.
        EXPECT_EQ(step.addSuggestedButton(), nullptr);
        EXPECT_FALSE(
            testing::shows(step.suggestedPanel(), Strings::Onboarding::nothingToPropose()));
    }

    // Every proposal chosen, the reading over: the nothing-to-propose line and no button.
    CountriesStep done(proposing(2, {"us", "fr"}), {});
    // The proposals are still there, us and fr, but both are chosen: the line depends on what is
    // left to add, not on the list being empty.
    EXPECT_TRUE(testing::shows(done.suggestedPanel(), Strings::Onboarding::nothingToPropose()));
    EXPECT_EQ(done.addSuggestedButton(), nullptr);
}

TEST(CountriesStep, foldsTheMeasuredCountriesPastEight)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto codes = OnboardingCountries::all();
    // Eight is the last count that needs no fold, so the title carries no toggle.
    CountriesStep eight(proposing(0, {codes.begin(), codes.begin() + 8}), {});
    EXPECT_EQ(eight.measuredChips().size(), 8u);
    EXPECT_EQ(eight.measuredTitle().toggleButton(), nullptr);

    CountriesStep nine(proposing(0, {codes.begin(), codes.begin() + 9}), {});
    // The ninth country is not drawn as a chip; a text counts the one held back, while the toggle
    // names all nine. Unfolding brings the ninth chip.
    EXPECT_EQ(nine.measuredChips().size(), 8u);
    EXPECT_TRUE(testing::shows(nine.measuredPanel(), Strings::Onboarding::moreMarkets(1)));
    ASSERT_NE(nine.measuredTitle().toggleButton(), nullptr);
    EXPECT_EQ(nine.measuredTitle().toggleButton()->text().toStdString(),
              Strings::Lists::showAll(9));
    nine.measuredTitle().toggleButton()->click();
    testing::settle();
    EXPECT_EQ(nine.measuredChips().size(), 9u);
}

TEST(CountriesStep, theBulkButtonAddsAllUntilEveryCountryIsChosen)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CountriesAsked asked;
    const auto& all = OnboardingCountries::all();
    CountriesStep some(proposing(2, {"us"}), asked.actions());
    // The one button has two meanings. While some country is still unchosen it adds them all; once
    // none is left it offers to go back to the proposals.
    EXPECT_FALSE(some.bulkKeeps());
    EXPECT_TRUE(some.bulkButton().isEnabled());
    EXPECT_TRUE(some.chooser().isEnabled());
    some.bulkButton().click();
    EXPECT_EQ(asked.all, 1);
    // A pick in the chooser goes through the same addCountry action as a suggestion chip.
    some.chooser().pick("jp");
    EXPECT_EQ(asked.added, std::vector<std::string>{"jp"});

    // Every country chosen: the chooser is off; keep-suggested while the proposals differ.
    CountriesStep every(proposing(2, all), asked.actions());
    // Nothing is left to pick, so the chooser is off, but the button stays on: keeping only us and
    // fr would still change the choice. The recorder is shared with the first step, so each count
    // is for one kind of press.
    EXPECT_FALSE(every.chooser().isEnabled());
    EXPECT_TRUE(every.bulkKeeps());
    EXPECT_TRUE(every.bulkButton().isEnabled());
    every.bulkButton().click();
    EXPECT_EQ(asked.kept, 1);
    // With no proposals there is nothing to cut the choice down to, so the button neither keeps
    // nor adds and is disabled. The same step takes these values, which checks the change of state
    // and not only a fresh build.
    auto values = proposing(0, all);
    every.setValues(values);
    EXPECT_FALSE(every.bulkKeeps());
    EXPECT_FALSE(every.bulkButton().isEnabled());
}

TEST(CountriesStep, warnsOfChinaOnlyWithAGooglePlayAppAndCountsTheLoad)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto values = proposing(0, {"us", "cn"});
    values.marketCount = 4;
    CountriesStep apple(values, {});
    // China is chosen here too; the warning stays away because the only store is the App Store.
    EXPECT_FALSE(testing::shows(apple.measuredPanel(), Strings::Onboarding::noPlayInChina()));
    EXPECT_TRUE(testing::shows(apple.measuredPanel(), "12"));
    // The first step was given its values when it was built, so adding Google Play here bears only
    // on the step built next.
    values.stores = {Store::appStore, Store::googlePlay};
    CountriesStep both(values, {});
    EXPECT_TRUE(testing::shows(both.measuredPanel(), Strings::Onboarding::noPlayInChina()));
    // The plan repeats the countries and stores of the step with ten keywords. The expected text
    // takes its searches and minutes from this plan, so the check is that the panel shows the
    // plan's figures, not that the figures themselves are right.
    OnboardingPlan ten{10, {"us", "cn"}, {Store::appStore, Store::googlePlay}};
    EXPECT_TRUE(testing::shows(
        both.measuredPanel(),
        Strings::Onboarding::withKeywords(10, ten.searchesPerDay(), ten.minutesPerDay())));
}

// The codes of the suggestion rows, top to bottom.
std::vector<std::string> rowCodes(const CountriesStep& step)
{
    std::vector<std::string> codes;
    // A chip does not carry its code here; its parent is the row, and the row's object name is the
    // country code. Only rows that are unfolded have a chip to list.
    for (const auto* chip : step.suggestionChips())
        codes.push_back(chip->parentWidget()->objectName().toStdString());
    return codes;
}

// The list read United States, Austria, Australia, France; Australia's reviews, read while the
// pointer rested on its row, rank it above Austria. The rows stay as the user sees them (a new
// proposal comes below) and the press there adds Australia; once the pointer leaves, the list takes
// the ranking.
TEST(CountriesStep, proposalsThatLandWhileThePointerRestsMoveNoRow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CountriesAsked asked;
    CountriesStep::Values values = proposing(0, {"us"});
    values.reading = OnboardingModel::ReadingCountries::reading(12);
    // The region's country comes first by its reason, without ratings; the others follow by their
    // counts.
    values.proposals = {{"us", {CountryProposal::Reason::macRegion()}},
                        proposalOf("at", 40),
                        proposalOf("au", 12),
                        proposalOf("fr", 3)};
    CountriesStep step(values, asked.actions());
    step.resize(1120, 700);
    step.show();
    testing::settle();
    ASSERT_EQ(rowCodes(step), (std::vector<std::string>{"us", "at", "au", "fr"}));
    QAbstractButton* australia = step.suggestionChips()[2];
    // Taken before the new proposals land and kept in the step's coordinates, so the later press
    // falls on the same point whatever the list does meanwhile.
    const QPoint pointer = australia->mapTo(&step, australia->rect().center());

    const QPointF at(pointer);
    // The panel is told directly that the pointer came in, so the test does not depend on where
    // the real pointer is.
    QEnterEvent enter{at, at, at};
    QApplication::sendEvent(&step.suggestedPanel(), &enter);
    // By ranking, this list reads us, au, at, de, fr. If the rows took it at once, Austria would
    // slide under the pointer in the third place and the press would add "at".
    values.proposals = {{"us", {CountryProposal::Reason::macRegion()}},
                        proposalOf("au", 900),
                        proposalOf("at", 40),
                        proposalOf("de", 20),
                        proposalOf("fr", 3)};
    step.setValues(values);
    testing::settle();
    // The four known rows keep their order, and Germany goes to the bottom although its 20 ratings
    // outrank the 3 of France.
    EXPECT_EQ(rowCodes(step), (std::vector<std::string>{"us", "at", "au", "fr", "de"}));
    // childAt gives the deepest widget at the point, which may be a text inside the chip, so the
    // loop below climbs the parents until it meets a button.
    QWidget* under = step.childAt(pointer);
    ASSERT_NE(under, nullptr);
    auto* chip = qobject_cast<QAbstractButton*>(under);
    for (QWidget* at = under; chip == nullptr && at != nullptr; at = at->parentWidget())
        chip = qobject_cast<QAbstractButton*>(at);
    ASSERT_NE(chip, nullptr);
    testing::click(*chip, chip->mapFrom(&step, pointer));
    EXPECT_EQ(asked.added, std::vector<std::string>{"au"});

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&step.suggestedPanel(), &leave);
    testing::settle();
    // Leaving releases the held order, and the values set earlier now show in full ranking without
    // another setValues.
    EXPECT_EQ(rowCodes(step), (std::vector<std::string>{"us", "au", "at", "de", "fr"}));
}

// The step in a first-run window of its own, over values that its actions change as the model
// would.
struct CountriesWindow {
    // Members are destroyed in reverse order, so the view and the step inside it go first, while
    // the model, its owner and the values that the actions write to still stand.
    std::shared_ptr<testing::FakeOnboardingOwner> owner =
        std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model{owner, "fr"};
    CountriesStep::Values values;
    // The step belongs to its parent widget, not to this struct; the guarded pointer turns null if
    // the view deletes it.
    QPointer<CountriesStep> step;
    std::unique_ptr<OnboardingView> view;
    int suggested = 0;
    int all = 0;

    CountriesWindow(CountriesStep::Values start, QSize size) : values(std::move(start))
    {
        // The view asks this function for the page of a step. Whatever step and model it names, it
        // gets a countries step over this struct's values, so the model serves only the view. The
        // function and the actions capture this object, which therefore has to stay where it was
        // built.
        view = std::make_unique<OnboardingView>(
            model, false, [this](OnboardingStep, OnboardingModel&, QWidget* parent) {
                step = new CountriesStep(values, actions(), parent);
                return step.data();
            });
        view->resize(size);
        view->show();
        // Without an active window, QApplication has no focus widget, and space() would have
        // nothing to press.
        view->activateWindow();
        testing::settle();
    }

    void land(CountriesStep::Values next)
    {
        // The values are stored before the step sees them, as the next action starts from them.
        values = std::move(next);
        step->setValues(values);
        testing::settle();
    }
    // Adds a code at the end unless it is already there, so the order of choosing is kept: jp with
    // us, fr and de added reads jp, us, fr, de.
    void choose(const std::string& code, CountriesStep::Values& next)
    {
        if (std::find(next.countries.begin(), next.countries.end(), code) == next.countries.end())
            next.countries.push_back(code);
    }
    CountriesStep::Actions actions()
    {
        // Each action edits a copy of the current values and lands it whole, so a press shows its
        // effect in the step at once, as it would with a real model.
        CountriesStep::Actions actions;
        actions.addCountry = [this](const std::string& code) {
            auto next = values;
            choose(code, next);
            land(next);
        };
        actions.removeCountry = [this](const std::string& code) {
            auto next = values;
            std::erase(next.countries, code);
            land(next);
        };
        actions.addSuggested = [this] {
            ++suggested;
            auto next = values;
            for (const auto& proposal : next.proposals)
                choose(proposal.country, next);
            land(next);
        };
        actions.addAllCountries = [this] {
            ++all;
            auto next = values;
            for (const auto& code : OnboardingCountries::all())
                choose(code, next);
            land(next);
        };
        return actions;
    }
    // Space pressed and let go on whatever holds the focus.
    void space()
    {
        // Looked up at each call, since the first press may remove the button that held the focus.
        // The failed assertion below leaves only this helper; the test itself goes on.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(focused, &press);
        // A Qt button clicks when Space is let go, not when it goes down, so the press alone would
        // do nothing.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(focused, &release);
        testing::settle();
    }
};

// Space on "Add All 3" adds the proposals and the button goes; a second Space (a double press)
// lands on the next control, the first row's chip, which changes one country, and never on the
// bulk button that would measure every country.
TEST(CountriesStep, aSecondSpaceAfterAddingTheProposalsMeasuresNoOtherCountry)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    CountriesWindow window(proposing(3, {"jp"}), QSize(1120, 728));
    ASSERT_NE(window.step->addSuggestedButton(), nullptr);
    window.step->addSuggestedButton()->setFocus(Qt::TabFocusReason);
    window.space();
    EXPECT_EQ(window.values.countries, (std::vector<std::string>{"jp", "us", "fr", "de"}));
    EXPECT_EQ(window.step->addSuggestedButton(), nullptr);
    // The focus falls back to the step itself and not to a neighbouring button, so the second
    // Space presses nothing: one press of the suggestions, none of the bulk button, and the same
    // four countries.
    EXPECT_EQ(QApplication::focusWidget(), window.step.data());
    window.space();
    EXPECT_EQ(window.suggested, 1);
    EXPECT_EQ(window.all, 0);
    EXPECT_EQ(window.values.countries, (std::vector<std::string>{"jp", "us", "fr", "de"}));
}

// A text inside a button shows whole: as wide as it is on one line, and within the button's
// border. The step's bulk button beside the country list ("Keep the Suggested Only", "Ne garder
// que les proposés") lost its last letters to the border at the window's common widths.
void expectWholeTexts(const OutlineButton& button, const char* context)
{
    const auto texts = testing::typedChildren<WrappedText>(button);
    ASSERT_FALSE(texts.isEmpty()) << context;
    EXPECT_GE(button.width(), button.sizeHint().width()) << context;
    // The label clips what it holds; the border is a point wide.
    const QRect inside =
        button.rect().adjusted(1, 1, -1, -1) &
        QRect(button.label()->mapTo(&button, QPoint(0, 0)), button.label()->size());
    // Two ways to lose letters are checked: a text given less width than it needs on one line, and
    // a text wide enough but placed so that the label or the border cuts it. The strip is one
    // point high, so only the sides count.
    for (const WrappedText* text : texts) {
        EXPECT_GE(text->width(), text->idealWidth())
            << context << ": " << text->text().toStdString();
        const QRect shown(text->mapTo(&button, QPoint(0, 0)), QSize(text->idealWidth(), 1));
        EXPECT_TRUE(inside.contains(shown)) << context << ": " << text->text().toStdString();
    }
}

TEST(CountriesStep, theButtonsShowTheirTextsWholeAtTheWindowsCommonWidths)
{
    const testing::ScopedReduceMotion still(true);
    const auto& all = OnboardingCountries::all();
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        for (const QSize size : {QSize(1120, 728), QSize(1366, 768)}) {
            // Every country chosen against two proposals: the bulk button keeps the proposals.
            CountriesWindow keeping(proposing(2, all), size);
            // Makes sure that the button measured carries the wording meant here; otherwise the
            // check could pass on the other text.
            ASSERT_TRUE(keeping.step->bulkKeeps());
            const std::string context = std::string(language == UILanguage::fr ? "fr " : "en ") +
                                        std::to_string(size.width());
            expectWholeTexts(keeping.step->bulkButton(), (context + " keep").c_str());
            // One country chosen, three proposed: adding them all, and every country.
            CountriesWindow adding(proposing(3, {"jp"}), size);
            ASSERT_FALSE(adding.step->bulkKeeps());
            expectWholeTexts(adding.step->bulkButton(), (context + " add all").c_str());
            const auto* suggested =
                dynamic_cast<const OutlineButton*>(adding.step->addSuggestedButton());
            // Covers both a button that is absent and one of another kind, as the cast gives null
            // for either.
            ASSERT_NE(suggested, nullptr);
            expectWholeTexts(*suggested, (context + " suggested").c_str());
        }
    }
}

// The chooser and the bulk button share the line under the list as two buttons of one kind:
// equally tall, each with its words in its middle, the chooser's "+ Add a Country" clear of its
// top border.
TEST(CountriesStep, theChooserStandsAsTallAsTheBulkButtonWithItsWordsInTheMiddle)
{
    const testing::ScopedReduceMotion still(true);
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        CountriesWindow adding(proposing(3, {"jp"}), QSize(1120, 728));
        const QAbstractButton& face = adding.step->chooser().faceButton();
        const OutlineButton& bulk = adding.step->bulkButton();
        const char* context = language == UILanguage::fr ? "fr" : "en";
        EXPECT_EQ(face.height(), bulk.height()) << context;
        // Side by side on one line, their tops level.
        EXPECT_EQ(face.mapTo(adding.view.get(), QPoint(0, 0)).y(),
                  bulk.mapTo(adding.view.get(), QPoint(0, 0)).y())
            << context;
        for (const QWidget* button :
             {static_cast<const QWidget*>(&face), static_cast<const QWidget*>(&bulk)}) {
            const auto texts = testing::typedChildren<WrappedText>(*button);
            // Exactly one text, since with more of them the middle of the first would not tell
            // where the words stand.
            ASSERT_EQ(texts.size(), 1) << context;
            const QRect words(texts.front()->mapTo(button, QPoint(0, 0)), texts.front()->size());
            // QRect gives its centre in whole points, so an odd and an even height can differ by
            // one without being off; the bound allows one point and refuses two.
            EXPECT_NEAR(words.center().y(), button->rect().center().y(), 1.5)
                << context << ": " << texts.front()->text().toStdString();
        }
    }
}

// The reading lands proposal after proposal while the pointer rests on the list: the seventh
// brings "Show All 7" beside the app's languages, the page comes to scroll, the reading ends, and
// the user adds them all. Every row stays where it first stood in the window all along.
TEST(CountriesStep, rowsStayUnderARestingPointerWhileTheHeadingAndThePageGrow)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    CountriesStep::Values values = proposing(1, {"us"});
    values.reading = OnboardingModel::ReadingCountries::reading(1);
    values.appLanguages = {"en", "fr", "de"};
    // The window is lower than in the other tests, so that the page fits at first and outgrows it
    // as rows arrive. The bar must start hidden, or its coming would not be tested.
    CountriesWindow window(values, QSize(1120, 600));
    QScrollBar& bar = *window.view->scrollArea()->verticalScrollBar();
    ASSERT_FALSE(bar.isVisible());

    // The point is fixed in the window and then mapped into the panel, which gets the enter event
    // in its own coordinates.
    const QPoint pointer =
        window.step->suggestionChips().front()->mapTo(window.view.get(), QPoint(4, 4));
    const QPointF at(window.step->suggestedPanel().mapFrom(window.view.get(), pointer));
    QEnterEvent enter{at, at, at};
    QApplication::sendEvent(&window.step->suggestedPanel(), &enter);

    // Each row's left, top, width and height in the window.
    std::map<std::string, std::array<int, 4>> stood;
    // emplace stores a place only for a code not seen before, so each row is held to where it
    // first stood: us from the first look, fr from the moment it lands. Width and height count
    // too, as a scroll bar taking room would narrow the rows.
    const auto look = [&](const char* when) {
        for (const auto* chip : window.step->suggestionChips()) {
            const QWidget& row = *chip->parentWidget();
            const QPoint corner = row.mapTo(window.view.get(), QPoint());
            const std::array<int, 4> shown{corner.x(), corner.y(), row.width(), row.height()};
            const auto [place, first] = stood.emplace(row.objectName().toStdString(), shown);
            if (!first) {
                EXPECT_EQ(shown, place->second) << place->first << " " << when;
            }
        }
    };
    look("at first");
    // With us already there, the sixth of these, br, makes seven proposals and brings the link.
    // Ratings fall from 90 to 83, so each newcomer ranks last and no move can come from the
    // ranking.
    const std::vector<std::string> codes{"fr", "de", "gb", "it", "es", "br", "jp", "mx"};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        values.proposals.push_back(proposalOf(codes[i], std::int64_t(90 - i)));
        values.reading = OnboardingModel::ReadingCountries::reading(int(i + 2));
        window.land(values);
        look(codes[i].c_str());
    }
    values.reading = OnboardingModel::ReadingCountries::finished();
    window.land(values);
    look("read");
    EXPECT_NE(window.step->showAllLink(), nullptr);
    EXPECT_TRUE(bar.isVisible());
    ASSERT_NE(window.step->addSuggestedButton(), nullptr);
    window.step->addSuggestedButton()->click();
    testing::settle();
    EXPECT_EQ(window.step->addSuggestedButton(), nullptr);
    look("all added");
    // Nine proposals came, but only the rows above the fold ever had a chip to look at. The count
    // also shows that the list did not unfold when all were added.
    EXPECT_EQ(stood.size(), CountriesStep::kFoldedProposals);
}

// The region's country alone, already chosen: the heading has no button beside its eyebrow and
// still shows it whole.
TEST(CountriesStep, theHeadingShowsItsEyebrowWholeWithNoButtonBesideIt)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CountriesStep::Values values = proposing(0, {"fr", "us"});
    values.proposals = {{"fr", {CountryProposal::Reason::macRegion()}}};
    values.reading = OnboardingModel::ReadingCountries::reading(0);
    CountriesStep step(values, {});
    step.resize(1056, 600);
    step.show();
    testing::settle();
    ASSERT_EQ(step.showAllLink(), nullptr);
    ASSERT_EQ(step.addSuggestedButton(), nullptr);
    const QString eyebrow = upperInLanguage(Strings::Onboarding::suggested());
    // Counts the labels really measured: if the eyebrow were missing or hidden, the loop would
    // check nothing and the test would still pass.
    int checked = 0;
    for (auto* label : step.suggestedPanel().findChildren<QLabel*>()) {
        if (label->text() != eyebrow || !label->isVisibleTo(&step)) continue;
        ++checked;
        EXPECT_GE(label->height(), label->sizeHint().height());
        // Every holder up to the panel gives it its whole height.
        for (QWidget* at = label; at != &step.suggestedPanel(); at = at->parentWidget()) {
            EXPECT_TRUE(at->parentWidget()->rect().contains(
                QRect(label->mapTo(at->parentWidget(), QPoint()), label->size())))
                << at->parentWidget()->metaObject()->className();
        }
    }
    EXPECT_EQ(checked, 1);
}

// The step is built on the model alone, with no values or actions from the test, so the pick has
// to go into the model and come back for the chip to appear.
TEST(CountriesStep, followsTheFirstRunModel)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "fr");
    CountriesStep step(model);
    // Taken as a starting count because the model chooses its own first countries. Adding one chip
    // shows only while the list is below its fold of eight.
    const auto before = step.measuredChips().size();
    step.chooser().pick("jp");
    testing::settle();
    EXPECT_EQ(step.measuredChips().size(), before + 1);
    EXPECT_EQ(step.values().countries.back(), "jp");
}

// The proposals keep being read while the user looks for a country: the open list stays, its
// find field filters as the user types, and the page takes the new values once the list closes.
TEST(CountriesStep, keepsTheChooserOpenWhileTheModelChanges)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Declared before the window, so it is still there when the window deletes the step that holds
    // its actions.
    CountriesAsked asked;
    QWidget window;
    window.resize(1120, 728);
    auto* step = new CountriesStep(proposing(2, {"us"}), asked.actions(), &window);
    step->resize(1016, 600);
    window.show();
    step->chooser().open();
    ASSERT_TRUE(step->chooser().isOpen());
    auto* field = step->chooser().popover()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    // The keys carry only their text, which is what a line edit inserts; the key code plays no
    // part.
    for (const QChar character : QStringLiteral("irel")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(field, &press);
    }
    const auto chips = step->suggestionChips().size();
    step->setValues(proposing(3, {"us"}));
    testing::settle();
    ASSERT_TRUE(step->chooser().isOpen());
    EXPECT_EQ(step->chooser().shown(), std::vector<std::string>{"ie"});
    // The step takes the values at once, and only the rebuilding of its rows waits, since
    // rebuilding would close the list under the user's typing.
    EXPECT_EQ(step->values().proposals.size(), 3u);

    // Return picks the single country that the filter left. The pick is only recorded, so the
    // extra chip counted at the end comes from the third proposal alone.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    EXPECT_EQ(asked.added, std::vector<std::string>{"ie"});
    testing::settle();
    EXPECT_FALSE(step->chooser().isOpen());
    // Rebuilt with the values that came meanwhile.
    EXPECT_EQ(step->suggestionChips().size(), chips + 1);
}

// The list opens under its face, or above it when the screen has no room below.
TEST(CountryChooser, opensWithinTheScreen)
{
    QWidget window;
    const QRect room = window.screen()->availableGeometry();
    // The window fills the screen's free area, so a place in the window is also a place on the
    // screen.
    window.setGeometry(room);
    auto* chooser = new CountryChooser(OnboardingCountries::all(), {},
                                       new QLabel(QStringLiteral("Add")), &window);
    window.show();
    const QSize list(CountryChooser::kPopoverWidth, CountryChooser::kFindingHeight);
    chooser->move(room.width() / 2, 100);
    // With room below, the list starts four points under the chooser's lower edge. The placement
    // is in screen coordinates, hence the mapping.
    EXPECT_EQ(chooser->placement(list).y(),
              chooser->mapToGlobal(QPoint(0, chooser->height())).y() + 4);
    // In the bottom right corner only ten points are left below, so the list has to go above, and
    // it must fit at the right side as well as in height.
    chooser->move(room.width() - chooser->width(), room.height() - chooser->height() - 10);
    const QRect opened(chooser->placement(list), list);
    EXPECT_TRUE(room.contains(opened));
    EXPECT_LE(opened.bottom(), chooser->mapToGlobal(QPoint(0, 0)).y());
}

} // namespace
} // namespace tallisk
