/*
 * Exercises the onboarding step that shows where the user's app stands in each store and offers
 * competitors to follow, either suggested in a column or searched for by hand. The helpers build
 * standings and columns of a given size, a test puts them into CompetitorsStep::Values, and the
 * step is read through its chips, titles and texts. State goes in through setValues and presses
 * come out through callbacks that only record, so a test plays the model's part by editing the
 * values and setting them again. Widgets are looked up anew after that, since setValues may
 * replace them. The last test connects a real model.
 */
#include "OnboardingWindow/CompetitorsStep.h"

#include "Controls/ChoiceChip.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Motion/OnboardingStill.h"
#include "OnboardingWindow/StepViews.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Panel.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/ToneLabel.h"
#include "PanelRows/WatchRow.h"
#include "Strings/TextHelpers.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Column = CompetitorsStep::Column;
using CompetitorRow = CompetitorsStep::Row;
using Searching = OnboardingModel::Searching;

// The name has a default because several tests tell the apps apart by id alone.
FoundApp app(Store store, std::string id, std::string name = "Rival")
{
    FoundApp found;
    found.store = store;
    found.storeID = std::move(id);
    found.name = std::move(name);
    return found;
}

// Ranked keywords come first, at 5, 8, 11 and so on in steps of three, so two fall in the top ten
// and any further ones lie below it; a fifth would be at 17. The absent ones follow. Numbered
// names keep the keywords distinct.
Standing standing(int ranks, int absent)
{
    Standing result;
    for (int i = 0; i < ranks; ++i)
        result.places.push_back(
            {"ranked " + std::to_string(i), YourPlace::ranked(5 + i * 3), "us"});
    for (int i = 0; i < absent; ++i)
        result.places.push_back({"absent " + std::to_string(i), YourPlace::absent(10), "us"});
    return result;
}

// Ids count up from "100" and the first rows are the chosen ones, so column(store, 6, 5) leaves
// only the row with id "105" unchosen. No standing is set; tests that need the place panel add
// one.
Column column(Store store, int rows, int chosen)
{
    Column result;
    result.store = store;
    for (int i = 0; i < rows; ++i) {
        result.rows.push_back(CompetitorRow{
            {app(store, std::to_string(100 + i)), std::nullopt}, "Ahead of you", i < chosen});
    }
    // Fullness follows the number asked for and not the rows made, so it holds even when chosen is
    // larger than rows.
    result.full = chosen >= int(OnboardingModel::competitorsPerStore);
    // A count above zero says the store did answer. With zero, an empty column can read as a
    // silent store instead.
    result.searchedKeywords = 3;
    return result;
}

// Picks the labels by object name, in child order, so other labels in the panel do not mix in.
// toInt gives 0 for a text that is not a number, so a badly formatted figure would show up as 0.
std::vector<int> figures(const QWidget& standingView)
{
    std::vector<int> values;
    for (auto* label : testing::childrenOf<ToneLabel>(standingView))
        if (label->objectName() == QStringLiteral("figure"))
            values.push_back(label->text().toInt());
    return values;
}

// A column without a standing brings no place panel, yet its rows and chips are still there.
TEST(CompetitorsStep, withoutAStandingTheColumnsFollowTheHeading)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 1, 0)};
    CompetitorsStep step(values, {});
    EXPECT_EQ(step.placePanel(), nullptr);
    ASSERT_NE(step.column(Store::appStore), nullptr);
    EXPECT_EQ(step.chips(Store::appStore).size(), 1u);
}

// Folded, a store shows at most five keywords. The App Store has exactly five and Google Play has
// 2 + 4 = 6, so only Google Play has something to hide, but the one toggle stands for both.
TEST(CompetitorsStep, thePlacePanelFoldsLongKeywordListsWithOneToggleForEveryStore)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 0, 0), column(Store::googlePlay, 0, 0)};
    values.columns[0].standing = standing(5, 0);
    values.columns[1].standing = standing(2, 4);
    CompetitorsStep step(values, {});
    ASSERT_NE(step.placePanel(), nullptr);
    auto* toggle = step.placeTitle()->toggleButton();
    ASSERT_NE(toggle, nullptr);
    // The number is that of the longest list, 6, and not the sum of the two, 11.
    EXPECT_EQ(toggle->text(), "Show All 6");
    EXPECT_EQ(step.keywordLines().at(Store::appStore).size(), 5u);
    EXPECT_EQ(step.keywordLines().at(Store::googlePlay).size(), 5u);

    step.placeTitle()->toggleButton()->click();
    testing::settle();
    EXPECT_TRUE(step.everyKeyword());
    // The App Store had nothing folded away, so its count stays at five while Google Play's grows
    // to six.
    EXPECT_EQ(step.keywordLines().at(Store::appStore).size(), 5u);
    EXPECT_EQ(step.keywordLines().at(Store::googlePlay).size(), 6u);
    EXPECT_EQ(step.placeTitle()->toggleButton()->text(), "Show Less");
}

TEST(CompetitorsStep, theFiguresCountTopTenFurtherDownAndNotFound)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 0, 0)};
    // Ranks 5, 8, 11 and 14 over 7 searched: 2 in the top 10, 2 further down, 3 not found.
    values.columns[0].standing = standing(4, 3);
    CompetitorsStep step(values, {});
    // The order is top ten, further down, not found. The three add up to the seven searched, so a
    // keyword is counted in one group and no more.
    EXPECT_EQ(figures(*step.placePanel()), (std::vector<int>{2, 2, 3}));
    EXPECT_TRUE(testing::shows(*step.placePanel(), "7 keywords searched"));
}

TEST(CompetitorsStep, aFullStoreDimsEveryUnchosenChipAndStillLetsAChosenOneGo)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    // Five of six rows are chosen, which fills the store and leaves chips[5] as the only unchosen
    // one.
    values.columns = {column(Store::appStore, 6, 5)};
    std::vector<std::string> toggled;
    CompetitorsStep::Actions actions;
    actions.toggle = [&](const FoundApp& found) { toggled.push_back(found.id()); };
    CompetitorsStep step(values, actions);
    // A reference into the step's own list, used only until the next setValues.
    const auto& chips = step.chips(Store::appStore);
    ASSERT_EQ(chips.size(), 6u);
    EXPECT_TRUE(chips[0].second->values().chosen);
    EXPECT_FALSE(chips[5].second->values().enabled);
    EXPECT_TRUE(testing::shows(*step.column(Store::appStore), Strings::Onboarding::capPerStore(5)));
    // Both chips are pressed but one id is expected: the dimmed chip must stay silent, while a
    // chosen one still reports so that a place can be freed.
    chips[5].second->click();
    chips[0].second->click();
    EXPECT_EQ(toggled, std::vector<std::string>{chips[0].first});

    // full is a field of its own and does not follow the rows, so freeing a place means changing
    // both.
    values.columns[0].rows[0].chosen = false;
    values.columns[0].full = false;
    step.setValues(values);
    testing::settle();
    EXPECT_TRUE(step.chips(Store::appStore)[5].second->values().enabled);
    EXPECT_FALSE(
        testing::shows(*step.column(Store::appStore), Strings::Onboarding::capPerStore(5)));
}

// A rating shows whole under its app's name, however long the name and narrow the column, in
// both languages at the widths the window opens at.
TEST(CompetitorsStep, aRatingShowsWholeUnderALongName)
{
    // With motion reduced, the sizes below are not measured halfway through an animation.
    const testing::ScopedReduceMotion still(true);
    CompetitorsStep::Values values;
    for (const Store store : {Store::appStore, Store::googlePlay}) {
        // A copy is changed and then added, so both stores get the same long name and rating on
        // each of their two rows.
        Column shown = column(store, 2, 1);
        for (auto& row : shown.rows) {
            row.row.app.name = "Coinwise: Budget & Expenses Tracker";
            row.row.app.face = AppFace{std::nullopt, 4.8, 212000};
        }
        values.columns.push_back(shown);
    }
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped(language);
        // The expected text is made inside the language loop because its wording can differ by
        // language. The dereference needs a rating to exist, which this face provides.
        const QString rating = toQString(*Strings::rating(AppFace{std::nullopt, 4.8, 212000}));
        // The step is rendered 856 and 1102 wide.
        for (const int width : {1120 - 264, 1366 - 264}) {
            SCOPED_TRACE(width);
            CompetitorsStep step(values, {});
            testing::render(step, {width, 1400}, Appearance::light);
            int seen = 0;
            for (auto* label : step.findChildren<QLabel*>()) {
                // The step holds many other labels, so the rating ones are told by their object
                // name.
                if (label->objectName() != QStringLiteral("rating")) continue;
                ++seen;
                EXPECT_EQ(label->text(), rating);
                // Width and height are both needed: the first catches a text cut at the side, the
                // second a wrapped line that has no room below.
                EXPECT_GE(label->width(), label->minimumSizeHint().width());
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            }
            // Two stores with two rows each make four. Without this count the loop would also pass
            // if no rating label were found.
            EXPECT_EQ(seen, 4);
        }
    }
}

// The toggle's text and callback follow the column's values: moreFound offers to unfold,
// canShowLess offers to fold, and a running search takes the toggle away.
TEST(CompetitorsStep, theColumnToggleUnfoldsOrFoldsOnlyOnceTheSearchEnded)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 3, 0)};
    values.columns[0].moreFound = 5;
    std::vector<Store> more;
    std::vector<Store> less;
    CompetitorsStep::Actions actions;
    actions.showMore = [&](Store store) { more.push_back(store); };
    actions.showLess = [&](Store store) { less.push_back(store); };
    CompetitorsStep step(values, actions);
    auto* toggle = step.columnTitle(Store::appStore)->toggleButton();
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Show 5 More");
    EXPECT_TRUE(toggle->toolTip().contains(toQString(Strings::Onboarding::moreFound(5))));
    toggle->click();
    // The press passes on the store whose column it belongs to. The recorder changes nothing, so
    // the test then sets the unfolded state itself.
    EXPECT_EQ(more, std::vector<Store>{Store::appStore});

    values.columns[0].moreFound = 0;
    values.columns[0].canShowLess = true;
    step.setValues(values);
    step.columnTitle(Store::appStore)->toggleButton()->click();
    EXPECT_EQ(less, std::vector<Store>{Store::appStore});

    // canShowLess is still true here, so it is the running search alone that removes the toggle.
    values.discovering = true;
    step.setValues(values);
    EXPECT_EQ(step.columnTitle(Store::appStore)->toggleButton(), nullptr);
}

TEST(CompetitorsStep, anEmptyColumnSaysWhetherTheStoreIsStillSearchingSilentOrHadNoOneElse)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 0, 0)};
    values.discovering = true;
    CompetitorsStep step(values, {});
    // This reference serves the searching stage only; the later stages ask the step for the column
    // again.
    auto& panel = *step.column(Store::appStore);
    EXPECT_NE(testing::childOf<GhostRows>(panel), nullptr);
    EXPECT_TRUE(testing::shows(panel, Strings::Onboarding::searchingKeywords()));

    values.discovering = false;
    // No keyword was searched and two went unanswered, so the store counts as silent and gets the
    // watch row.
    values.columns[0].searchedKeywords = 0;
    values.unanswered = 2;
    step.setValues(values);
    testing::settle();
    EXPECT_NE(testing::childOf<WatchRow>(*step.column(Store::appStore)), nullptr);

    // unanswered stays at 2, but three keywords did get through. That is enough for the column to
    // say nobody else was found, so a partly answered store is not called silent.
    values.columns[0].searchedKeywords = 3;
    step.setValues(values);
    testing::settle();
    EXPECT_EQ(testing::childOf<WatchRow>(*step.column(Store::appStore)), nullptr);
    EXPECT_NE(testing::childOf<EmptyNote>(*step.column(Store::appStore)), nullptr);
}

// One row of the table below: the first three values after the name go into the step, and enabled
// is what the button should show. gtest builds the test's name from name, so it has to be unique
// and free of spaces.
struct SearchButtonCase {
    const char* name;
    std::string query;
    Searching searching;
    bool adding;
    bool enabled;
};
class RivalSearchButton : public ::testing::TestWithParam<SearchButtonCase> {};

// The rival fields are separate from those that fill the columns, so the button is tested without
// any column set.
TEST_P(RivalSearchButton, isEnabledOnlyForAQueryWhileNothingElseRuns)
{
    CompetitorsStep::Values values;
    values.rivalQuery = GetParam().query;
    values.rivalSearching = GetParam().searching;
    values.adding = GetParam().adding;
    CompetitorsStep step(values, {});
    EXPECT_EQ(step.rivalButton().isEnabled(), GetParam().enabled);
}

// The first row is the only one enabled. Each of the others breaks one condition: a query of
// blanks, a search still running, or an app being added, the last even though the search has
// already answered.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalSearchButton,
    ::testing::Values(SearchButtonCase{"name", "loop", Searching::idle, false, true},
                      SearchButtonCase{"spacesOnly", "  \t ", Searching::idle, false, false},
                      SearchButtonCase{"searching", "loop", Searching::searching, false, false},
                      SearchButtonCase{"adding", "loop", Searching::answered, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Takes the search by hand from waiting, through one empty and one missing answer, to a result
// that can be followed. The same step is kept throughout, so texts of an earlier stage have to
// disappear.
TEST(CompetitorsStep, theSearchByHandShowsEachStoresAnswerAndFollowsAResult)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsStep::Values values;
    values.columns = {column(Store::appStore, 0, 0), column(Store::googlePlay, 0, 0)};
    values.rivalQuery = "loop";
    values.rivalSearching = Searching::searching;
    values.rivalCountry = "fr";
    int searches = 0;
    std::vector<std::string> typed;
    std::vector<std::string> toggled;
    CompetitorsStep::Actions actions;
    actions.searchRival = [&] { ++searches; };
    actions.setRivalQuery = [&](const std::string& query) { typed.push_back(query); };
    actions.toggle = [&](const FoundApp& found) { toggled.push_back(found.id()); };
    CompetitorsStep step(values, actions);
    EXPECT_TRUE(testing::shows(step.byHandPanel(), Strings::Onboarding::storesAnswering()));

    // The App Store answers with the user's own app only, Google Play not at all.
    values.rivalSearching = Searching::answered;
    // An empty found answer gives the nothing-found text, worded for the rival country "fr", while
    // a missing answer gives the offer to try again.
    values.columns[0].rivalAnswer = StoreAnswer::found({}, std::nullopt);
    values.columns[1].rivalAnswer = StoreAnswer::noAnswer();
    values.rivalMessage = "That app is yours.";
    step.setValues(values);
    testing::settle();
    EXPECT_FALSE(testing::shows(step.byHandPanel(), Strings::Onboarding::storesAnswering()));
    EXPECT_TRUE(testing::shows(step.byHandPanel(),
                               Strings::Onboarding::nothingFound(Store::appStore, "fr")));
    EXPECT_TRUE(testing::shows(step.byHandPanel(), Strings::Onboarding::tryAgain()));
    EXPECT_TRUE(testing::shows(step.byHandPanel(), "That app is yours."));

    const auto rival = app(Store::appStore, "777", "Loop Habits");
    values.columns[0].rivalAnswer = StoreAnswer::found({rival}, std::nullopt);
    // rivalChosen runs parallel to rivalResults, one flag for each app in the same order, so the
    // two have to be filled together.
    values.columns[0].rivalResults = {rival};
    values.columns[0].rivalChosen = {false};
    step.setValues(values);
    testing::settle();
    ASSERT_EQ(step.rivalChips(Store::appStore).size(), 1u);
    // A result found by hand goes through the same toggle callback as a suggested one, so the
    // model sees no difference between them.
    step.rivalChips(Store::appStore)[0].second->click();
    EXPECT_EQ(toggled, std::vector<std::string>{rival.id()});

    step.rivalField().setText("");
    // insert counts as an edit in QLineEdit, unlike setText, so the text reaches setRivalQuery
    // without the signal being sent by hand.
    step.rivalField().insert("habit");
    EXPECT_EQ(typed.back(), "habit");
    Q_EMIT step.rivalField().returnPressed();
    // Return and the button each ask once. The button reacts because the values hold a query and
    // the search has already answered.
    step.rivalButton().click();
    EXPECT_EQ(searches, 2);
}

TEST(CompetitorsStep, aStillPictureShowsTheQueryOrThePlaceholderAsText)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    QWidget window;
    // Marked before the step is built inside the window, so the step is still from its first
    // layout.
    Motion::setOnboardingStill(window, true);
    CompetitorsStep::Values values;
    // The window owns the step as its child and deletes it at the end of the test.
    auto* step = new CompetitorsStep(values, {}, nullptr, &window);
    // The window is never shown, so the check asks whether the field would be visible along with
    // it.
    EXPECT_FALSE(step->rivalField().isVisibleTo(&window));
    EXPECT_EQ(step->rivalStillText().text(), toQString(Strings::Onboarding::rivalPlaceholder()));
    values.rivalQuery = "loop";
    step->setValues(values);
    // The same text widget changes from the placeholder to the query, so the picture shows what
    // would stand in the field.
    EXPECT_EQ(step->rivalStillText().text(), QStringLiteral("loop"));
}

TEST(CompetitorsStep, followsTheFirstRunModel)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    // Declared after the model, so it is destroyed first and never follows a model that is gone.
    CompetitorsStep step(model);
    // valuesOf is the path from the model to the step's values; comparing the whole struct covers
    // every field that its equality looks at.
    EXPECT_EQ(step.values(), CompetitorsStep::valuesOf(model));
    model.setRivalQuery("loop");
    // The test sets no values here, so the change can only have come from the step listening to
    // the model.
    EXPECT_EQ(step.values().rivalQuery, "loop");
    EXPECT_TRUE(step.rivalButton().isEnabled());
}

} // namespace
} // namespace tallisk
