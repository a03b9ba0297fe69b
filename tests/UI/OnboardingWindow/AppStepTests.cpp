/*
 * Exercises the onboarding step that searches both stores for the user's own app, by building the
 * widget and reading back what its children show. Nearly every test fills an AppStep::Values,
 * builds a step from it and finds child widgets by type or by their text. Presses and edits leave
 * the step through callbacks, which AppAsked records without feeding anything back, so a change
 * seen after a press was made by the step itself. To play the model's part, a test edits the
 * values and sets them again. The last test connects a real OnboardingModel and checks both
 * directions.
 */
#include "OnboardingWindow/AppStep.h"

#include "Theme/ClampedText.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "CatalogueSheet/CatalogueSheet.h"
#include "Controls/ChoiceChip.h"
#include "Controls/CountryChooser.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Icons/AppIconView.h"
#include "Motion/OnboardingStill.h"
#include "OnboardingWindow/StepPages.h"
#include "OnboardingWindow/StepViews.h"
#include "Strings/Catalogue.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "PanelRows/WatchRow.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/TypedChildren.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Searching = OnboardingModel::Searching;

// Sets the fields these tests look at and leaves the rest of FoundApp at its defaults. The strings
// come in by value and are moved on, so literals and temporaries both work.
FoundApp foundApp(Store store, std::string id, std::string name,
                  std::optional<std::string> subtitle = std::nullopt)
{
    FoundApp app;
    app.store = store;
    app.storeID = std::move(id);
    app.name = std::move(name);
    app.subtitle = std::move(subtitle);
    return app;
}

// What the step's presses asked of the model.
struct AppAsked {
    // Every entry is appended in the order it was asked, so a test can check how often something
    // was asked as well as what was asked.
    std::vector<std::string> queries;
    std::vector<std::string> countries;
    int searches = 0;
    std::vector<FoundApp> toggled;
    std::vector<std::vector<CatalogueApp>> kept;

    // The callbacks capture this, so the AppAsked has to outlive the step and must not be moved or
    // copied in between: the callbacks would go on writing to the first object. Tests declare it
    // before the step, which destroys it after the step.
    AppStep::Actions actions()
    {
        AppStep::Actions actions;
        actions.setQuery = [this](std::string query) { queries.push_back(std::move(query)); };
        actions.setSearchCountry = [this](std::string c) { countries.push_back(std::move(c)); };
        actions.search = [this] { ++searches; };
        actions.toggleMine = [this](const FoundApp& app) { toggled.push_back(app); };
        actions.setOtherApps = [this](std::vector<CatalogueApp> apps) {
            kept.push_back(std::move(apps));
        };
        return actions;
    }
};

// A view of the column's answer: the answer itself or one inside it.
template <typename View> View* inAnswer(QWidget* answer)
{
    // The answer must not be null: the cast would give null and the next line dereferences the
    // pointer.
    if (auto* view = dynamic_cast<View*>(answer)) return view;
    return testing::childOf<View>(*answer);
}

// Gives the values after a search for "Puddle" that both stores answered. Each list goes in twice,
// as the store's answer and as its results, and tests then change one without the other to reach
// the mixed cases. An empty list here means the store answered and found nothing, which is a
// different state from StoreAnswer::noAnswer.
AppStep::Values answered(std::vector<FoundApp> appStore, std::vector<FoundApp> play)
{
    AppStep::Values values;
    values.query = "Puddle";
    values.searching = Searching::answered;
    values.answers[Store::appStore] = StoreAnswer::found(appStore, std::nullopt);
    values.answers[Store::googlePlay] = StoreAnswer::found(play, std::nullopt);
    values.results[Store::appStore] = appStore;
    values.results[Store::googlePlay] = play;
    return values;
}

// A new step is built for every stage, so nothing a column shows can be left over from the stage
// before.
TEST(AppStep, eachColumnShowsItsOwnAnswer)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppAsked asked;

    // Before any search: three placeholders at full strength in both columns.
    AppStep idle(AppStep::Values{}, asked.actions(), {});
    for (const auto store : AppStep::kColumns) {
        auto* ghosts = inAnswer<GhostRows>(idle.column(store));
        ASSERT_NE(ghosts, nullptr);
        EXPECT_EQ(ghosts->opacity(), 1);
    }
    // The step is never shown in this test, so isVisible would be false whatever the step did.
    // isVisibleTo asks whether the widget would show if the step did.
    EXPECT_FALSE(idle.notListed()->isVisibleTo(&idle));

    // While searching: the placeholders fade under the answering strip, in both columns even
    // when one had answered before.
    auto values = answered({foundApp(Store::appStore, "1", "Puddle")}, {});
    // The App Store's answer and row stay in the values on purpose: the search state has to win
    // over them, or the App Store column would show its old row here.
    values.searching = Searching::searching;
    AppStep searching(values, asked.actions(), {});
    for (const auto store : AppStep::kColumns) {
        // The opacity is compared exactly, so this also fails on a value that is merely close to
        // 0.6.
        EXPECT_EQ(inAnswer<GhostRows>(searching.column(store))->opacity(), 0.6);
        EXPECT_TRUE(
            testing::shows(*searching.column(store), Strings::Onboarding::storesAnswering()));
    }

    // Answered: rows on one store, no answer on the other; nothing found with a correction.
    values = answered({foundApp(Store::appStore, "1", "Puddle", "Weather diary")}, {});
    // Only the answer is replaced. Google Play's results are already empty, so its column has
    // nothing but the note to show.
    values.answers[Store::googlePlay] = StoreAnswer::noAnswer();
    AppStep mixed(values, asked.actions(), {});
    EXPECT_TRUE(testing::shows(*mixed.column(Store::appStore), "Puddle"));
    EXPECT_TRUE(testing::shows(*mixed.column(Store::appStore), "Weather diary"));
    auto* silent = inAnswer<WatchRow>(mixed.column(Store::googlePlay));
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->title().text().toStdString(), "No answer from Google Play");
    EXPECT_TRUE(mixed.notListed()->isVisibleTo(&mixed));

    values = answered({}, {});
    // The country reaches the user as a name inside the note, "fr" becoming "France" below, which
    // is why the language has to be held at English.
    values.searchCountry = "fr";
    // The corrected spelling travels inside one store's answer. Google Play's answer carries none,
    // so its column must not show one, which the last check makes sure of.
    values.answers[Store::appStore] = StoreAnswer::found({}, std::string("puddles"));
    AppStep none(values, asked.actions(), {});
    auto* note = inAnswer<EmptyNote>(none.column(Store::appStore));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text().text().toStdString(),
              "No app under this name on the App Store (France).");
    EXPECT_TRUE(testing::shows(*none.column(Store::appStore),
                               Strings::Onboarding::corrected(Store::appStore, "puddles")));
    EXPECT_FALSE(testing::shows(*none.column(Store::googlePlay),
                                Strings::Onboarding::corrected(Store::googlePlay, "puddles")));
}

// A found app's name and second line keep one line each beside the chip: a long one ends with
// "…" at the edge of its room, never cut inside a letter, and gives the whole text as its tooltip.
TEST(AppStep, aLongNameEndsWithAnEllipsisAndShowsWholeInItsTooltip)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::string name = "Penny Pilot: Budget Planner, Bill Reminders & Expense Tracker";
    const std::string subtitle = "Budget planner, bill reminders for every month and every account";
    AppStep step(answered({foundApp(Store::appStore, "1", name, subtitle)}, {}), {}, {});
    // Whether a line is cut depends on the width the layout gives it, so the step is sized, shown
    // and settled before any line is read. Two columns share the 1040, which is too narrow for
    // either text.
    step.resize(1040, 600);
    step.show();
    testing::settle();
    const auto lines = testing::typedChildren<ClampedText>(*step.column(Store::appStore));
    ASSERT_EQ(lines.size(), 2);
    for (const ClampedText* line : lines) {
        SCOPED_TRACE(line->text().toStdString());
        EXPECT_TRUE(line->cut());
        // U+2026 is a single character, so three typed dots would not pass.
        EXPECT_TRUE(line->shownText().endsWith(QChar(0x2026)));
        EXPECT_EQ(line->lineCount(line->width()), 1);
        EXPECT_EQ(line->toolTip(), plainToolTip(line->text()));
        const QFontMetricsF metrics(line->font());
        // Ending in an ellipsis does not prove that the text fits. Measuring the shown text in the
        // label's own font does: anything wider than the label would be clipped inside a letter.
        EXPECT_LE(metrics.horizontalAdvance(line->shownText()), line->width());
    }
    // The lines are found in child order, so the name has to be created before the second line for
    // these indexes to hold.
    EXPECT_EQ(lines[0]->text(), toQString(name));
    EXPECT_EQ(lines[1]->text(), toQString(subtitle));
}

// The column keeps the order of results: the marked app is second in the list given here, and its
// chosen chip is expected second too. The mark comes from mine, which names the app for that
// store.
TEST(AppStep, aMarkedAppLeadsItsColumnWithARingAndItsChipChosen)
{
    AppAsked asked;
    const auto mine = foundApp(Store::appStore, "9", "Puddle Pro");
    auto values = answered({foundApp(Store::appStore, "1", "Puddle"), mine}, {});
    values.mine[Store::appStore] = mine;
    // A found answer with no app but a marked app shows that app and no nothing-found note.
    values.results[Store::googlePlay] = {foundApp(Store::googlePlay, "com.puddle", "Puddle")};
    // The app is copied out of results, so the list has to be filled first; front() on an empty
    // list is undefined.
    values.mine[Store::googlePlay] = values.results[Store::googlePlay].front();
    AppStep step(values, asked.actions(), {});

    const auto chips = testing::childrenOf<ChoiceChip>(*step.column(Store::appStore));
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_FALSE(chips[0]->values().chosen);
    EXPECT_TRUE(chips[1]->values().chosen);
    const auto icons = testing::childrenOf<AppIconView>(*step.column(Store::appStore));
    // An unmarked icon asks for at most 38 in width, so a larger size hint shows that the ring is
    // there without painting anything.
    EXPECT_FALSE(icons[0]->sizeHint().width() > 38);
    EXPECT_GT(icons[1]->sizeHint().width(), 38); // the ring adds its outset
    EXPECT_EQ(inAnswer<EmptyNote>(step.column(Store::googlePlay)), nullptr);

    // The press hands over the whole found app. The id tells the two rows apart, as the names
    // differ by one word only.
    chips[0]->click();
    ASSERT_EQ(asked.toggled.size(), 1u);
    EXPECT_EQ(asked.toggled.front().storeID, "1");
}

// A linked app is marked while the name search failed on both stores: each column shows the
// marked app alone, its chip chosen so it can be unmarked, above the note that the store did not
// answer.
TEST(AppStep, aMarkedAppStandsAboveTheNoAnswerNoteOfItsStore)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppAsked asked;
    AppStep::Values values;
    values.query = "Penny Pilot";
    values.searching = Searching::answered;
    for (const auto store : AppStep::kColumns)
        values.answers[store] = StoreAnswer::noAnswer();
    // The app is put in both mine and results while the answer stays noAnswer. Answer and rows are
    // separate values, so a column can show a row and the note together.
    const auto mine = foundApp(Store::appStore, "1000000001", "Penny Pilot");
    values.mine[Store::appStore] = mine;
    values.results[Store::appStore] = {mine};
    AppStep step(values, asked.actions(), {});

    EXPECT_TRUE(testing::shows(*step.column(Store::appStore), "Penny Pilot"));
    const auto chips = testing::childrenOf<ChoiceChip>(*step.column(Store::appStore));
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_TRUE(chips[0]->values().chosen);
    ASSERT_NE(inAnswer<WatchRow>(step.column(Store::appStore)), nullptr);
    EXPECT_EQ(inAnswer<WatchRow>(step.column(Store::appStore))->title().text().toStdString(),
              Strings::Onboarding::noAnswer(Store::appStore));
    // The store with nothing marked keeps the note alone.
    EXPECT_TRUE(testing::childrenOf<ChoiceChip>(*step.column(Store::googlePlay)).empty());
    EXPECT_NE(inAnswer<WatchRow>(step.column(Store::googlePlay)), nullptr);

    // Taking a mark away goes through the same toggleMine callback as setting one; the model is
    // left to tell which of the two it was.
    chips[0]->click();
    ASSERT_EQ(asked.toggled.size(), 1u);
    EXPECT_EQ(asked.toggled.front().storeID, "1000000001");
}

// One row of the table below: query, searching and adding go into the step's values, and allowed
// is the state expected of the search button. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct AllowedCase {
    const char* name;
    std::string query;
    Searching searching;
    bool adding;
    bool allowed;
};
class SearchAllowed : public ::testing::TestWithParam<AllowedCase> {};

// The button is read straight after construction, so its state has to come from the values alone,
// with no edit to trigger an update.
TEST_P(SearchAllowed, onlyForATextNotBlankWhileNothingRuns)
{
    AppStep::Values values;
    values.query = GetParam().query;
    values.searching = GetParam().searching;
    values.adding = GetParam().adding;
    AppStep step(values, {}, {});
    EXPECT_EQ(step.searchButton().isEnabled(), GetParam().allowed);
}

// Each refused row breaks one condition. " \t " is three characters long and still refused, so
// blankness counts and not length. "Puddle" is allowed in the answered state, so a search can be
// repeated, while a running search or an app being added blocks the same text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchAllowed,
    ::testing::Values(AllowedCase{"empty", "", Searching::idle, false, false},
                      AllowedCase{"spacesAndTabs", " \t ", Searching::answered, false, false},
                      AllowedCase{"name", "Puddle", Searching::answered, false, true},
                      AllowedCase{"searching", "Puddle", Searching::searching, false, false},
                      AllowedCase{"adding", "Puddle", Searching::idle, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The panel exists only while some app is marked, so the step starts without one and a single mark
// brings it.
TEST(AppStep, theOthersPanelCountsTheAppsKeptForLater)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppAsked asked;
    AppStep step(AppStep::Values{}, asked.actions(), {});
    EXPECT_EQ(step.othersPanel(), nullptr);

    // setValues takes the complete set, so the test starts from what the step holds and changes a
    // part of it.
    auto values = step.values();
    values.mine[Store::appStore] = foundApp(Store::appStore, "1", "Puddle");
    step.setValues(values);
    ASSERT_NE(step.othersPanel(), nullptr);
    EXPECT_TRUE(testing::shows(*step.othersPanel(), Strings::Catalogue::othersNote()));

    // One and twelve cover the singular and the plural sentence, where both the noun and the verb
    // change.
    for (const auto& [count, text] : std::vector<std::pair<int, std::string>>{
             {1, "1 other app comes in when measuring starts, without keywords."},
             {12, "12 other apps come in when measuring starts, without keywords."}}) {
        // Default-built apps are enough, since the sentence depends on how many there are. assign
        // replaces the list, so the second round has twelve and not thirteen.
        values.otherApps.assign(std::size_t(count), CatalogueApp{});
        step.setValues(values);
        testing::settle();
        EXPECT_TRUE(testing::shows(*step.othersPanel(), text)) << count;
    }

    // Clearing the last mark takes the panel away.
    values.mine.clear();
    // otherApps still holds twelve apps at this point, so the panel depends on the mark and not on
    // whether anything was kept.
    step.setValues(values);
    EXPECT_EQ(step.othersPanel(), nullptr);
}

TEST(AppStep, holdingStillShowsTheTextAndOpensNoSheet)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    QWidget window;
    // The window is marked still before the step is built as its child, so the step finds the mark
    // in place from the start.
    Motion::setOnboardingStill(window, true);
    AppStep::Values values;
    values.mine[Store::appStore] = foundApp(Store::appStore, "1", "Puddle");
    // The window is the step's parent and deletes it, so the pointer needs no owner here.
    auto* step = new AppStep(values, {}, {}, &window);
    window.resize(1000, 700);
    window.show();
    EXPECT_FALSE(step->field().isVisibleTo(step));
    // With an empty query the plain text stands in for the field and repeats its placeholder, in
    // the placeholder's tone.
    EXPECT_EQ(step->stillText().text(), toQString(Strings::Onboarding::appPlaceholder()));
    EXPECT_EQ(step->stillText().tone(), Palette::graphite);
    EXPECT_FALSE(step->field().hasFocus());
    // An app is marked, so the button exists; it is disabled so that no press can open the sheet
    // over the still picture.
    EXPECT_FALSE(step->catalogueButton()->isEnabled());
}

TEST(AppStep, typingAndPickingACountryGoToTheModel)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppAsked asked;
    AppStep step(AppStep::Values{}, asked.actions(), {});
    // QLineEdit sends textEdited for edits by the user and not for setText, so the signal is sent
    // by hand. The single recorded query also shows that setText alone reports nothing.
    step.field().setText("Pud");
    Q_EMIT step.field().textEdited("Pud");
    EXPECT_EQ(asked.queries, std::vector<std::string>{"Pud"});
    // The recorder gives nothing back, so the button can only be enabled because the step took in
    // the typed text itself.
    EXPECT_TRUE(step.searchButton().isEnabled());
    Q_EMIT step.field().returnPressed();
    step.searchButton().click();
    // Return and the button ask for one search each.
    EXPECT_EQ(asked.searches, 2);

    auto* chooser = testing::childOf<CountryChooser>(step);
    ASSERT_NE(chooser, nullptr);
    chooser->pick("de");
    EXPECT_EQ(asked.countries, std::vector<std::string>{"de"});
    // The label follows the pick at once, again without an answer from the model.
    EXPECT_TRUE(testing::shows(step.countryLabel(), Strings::flag("de") + "  Germany"));
}

// Follows one round through the sheet: the step asks the ports for the catalogue, the sheet opens
// with the earlier pick ticked, another app is ticked, and committing hands the full list to
// setOtherApps.
TEST(AppStep, theCatalogueSheetKeepsItsPicksForLater)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    AppAsked asked;
    AppStep::Values values;
    values.mine[Store::appStore] = foundApp(Store::appStore, "1", "Puddle");
    values.otherApps = {CatalogueApp{Store::appStore, "3", "Ledger", std::nullopt, false}};
    std::vector<std::vector<TrackedApp>> readFrom;
    StepPorts ports;
    // Stands for an app known outside this step. Its key has to join the marked app's own in the
    // set checked below.
    ports.yourAppKeys = [] { return std::set<std::string>{"android:com.puddle"}; };
    // A coroutine lambda reads its captures from the closure, so the port has to outlive the run,
    // and readFrom has to outlive both. The apps come in by value and so live in the coroutine's
    // own frame.
    ports.readCatalogue =
        [&readFrom](std::vector<TrackedApp> apps) -> QCoro::Task<std::vector<CatalogueList>> {
        readFrom.push_back(apps);
        CatalogueList list;
        list.store = Store::appStore;
        list.source = CatalogueList::Account{};
        // App 1 is the marked one, app 2 is new and app 3 was kept earlier, so each of the three
        // has a different part to play when the sheet opens.
        list.apps = {{Store::appStore, "1", "Puddle", std::nullopt, false},
                     {Store::appStore, "2", "Sketch", std::nullopt, false},
                     {Store::appStore, "3", "Ledger", std::nullopt, true}};
        co_return std::vector<CatalogueList>{list};
    };
    AppStep step(values, asked.actions(), ports);
    step.othersPanel();
    step.catalogueButton()->click();
    CatalogueSheet* sheet = step.catalogue();
    ASSERT_NE(sheet, nullptr);
    testing::settle();
    // One press starts one read. It is given the marked app alone, as a TrackedApp that is the
    // user's own and has no id yet.
    ASSERT_EQ(readFrom.size(), 1u);
    ASSERT_EQ(readFrom.front().size(), 1u);
    EXPECT_TRUE(readFrom.front().front().isMine);
    EXPECT_FALSE(readFrom.front().front().id.has_value());

    auto& model = sheet->model();
    EXPECT_TRUE(model.keepsForLater());
    // The marked App Store app "1" gives the key "ios:1", and the port adds "android:com.puddle".
    EXPECT_EQ(model.here(), (std::set<std::string>{"ios:1", "android:com.puddle"}));
    EXPECT_EQ(model.state, CatalogueModel::State::read);
    // The earlier pick comes back ticked; the user's own app is present, never chosen.
    ASSERT_EQ(model.chosenApps().size(), 1u);
    // Index 1 is app 2. Toggling on the model goes past the sheet's own rows, so refresh has to
    // bring the sheet up to date before the commit.
    model.toggle(model.lists[0].apps[1]);
    sheet->refresh();
    sheet->commit();
    testing::settle();
    ASSERT_EQ(asked.kept.size(), 1u);
    ASSERT_EQ(asked.kept.front().size(), 2u);
    // App 2 was ticked after app 3 was already chosen and still comes first. The list holds both,
    // so a commit passes on everything chosen and not just what was added.
    EXPECT_EQ(asked.kept.front()[0].storeID, "2");
    EXPECT_EQ(step.catalogue(), nullptr);
}

// The ports are empty, so there is nothing to read the catalogue with. The sheet still opens and
// reaches its nothing state without any settling, and its filter is disabled because there is no
// list to narrow.
TEST(AppStep, withoutAWindowModelTheCatalogueFindsNothing)
{
    AppStep::Values values;
    values.mine[Store::googlePlay] = foundApp(Store::googlePlay, "com.puddle", "Puddle");
    AppStep step(values, {}, {});
    step.openCatalogue();
    ASSERT_NE(step.catalogue(), nullptr);
    EXPECT_EQ(step.catalogue()->model().state, CatalogueModel::State::nothing);
    EXPECT_FALSE(step.catalogue()->filterField().isEnabled());
}

TEST(AppStep, followsTheFirstRunModel)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Owner, model and step are declared in this order so that they are destroyed in reverse: the
    // step goes before the model it follows.
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    AppStep step(model, {});
    step.field().setText("Puddle");
    Q_EMIT step.field().textEdited("Puddle");
    EXPECT_EQ(model.query(), "Puddle");
    // The other direction: a change made on the model has to reach the field without the test
    // setting any values.
    model.setQuery("Tide");
    EXPECT_EQ(step.field().text(), QStringLiteral("Tide"));
    // No search is asked for in this test, so the mark itself has to bring both the panel and the
    // row in the Google Play column.
    model.toggleMine(foundApp(Store::googlePlay, "com.tide", "Tide"));
    EXPECT_NE(step.othersPanel(), nullptr);
    EXPECT_TRUE(testing::shows(*step.column(Store::googlePlay), "Tide"));
}

} // namespace
} // namespace tallisk
