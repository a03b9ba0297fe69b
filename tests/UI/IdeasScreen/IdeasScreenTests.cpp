/*
 * Checks the ideas screen on two levels. The screen alone is given hand-built states, at
 * construction and again through `show`, and is read back through its visible texts and accessors.
 * The page is placed in a page switch over a real model and a local server, where typing and
 * clicking go through the model and come back as rows. Page tests let the model settle before they
 * look at the outcome of queued work, and tests that compare wording hold a language scope for
 * their whole length.
 */
#include "IdeasScreen/IdeasScreen.h"

#include "AppModel/AppModel.h"
#include "Controls/InkButton.h"
#include "IdeasScreen/IdeasGallery.h"
#include "IdeasScreen/IdeasPage.h"
#include "KeywordCells/KeywordPanels.h"
#include "Pages/PageSwitch.h"
#include "Popularity/PopularityShown.h"
#include "Strings/Estimate.h"
#include "Strings/Ideas.h"
#include "Strings/Keywords.h"
#include "Strings/Language.h"
#include "Strings/TextHelpers.h"
#include "Strings/TheirKeywords.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"
#include "TheirKeywords/TheirKeywordsMenu.h"

#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "Support/StoreAnswers.h"
#include "UI/Support/Render.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Gathers the texts a user would see below `root`, in the order of the widget tree. The root's own
// text is left out, since only descendants are searched; a button passed as root is therefore read
// through the labels inside it.
QStringList ideaTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // Visibility is asked relative to the root, because these screens are never shown as
        // windows and a plain isVisible would be false throughout.
        if (!child->isVisibleTo(&root)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(child)) texts.append(label->text());
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child))
            texts.append(wrapped->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            texts.append(button->text());
    }
    return texts;
}

// The first widget of a class without its own meta-object under `root`.
template <typename View> const View* firstIdeaView(const QWidget& root)
{
    // A search by type through Qt needs a meta-object, so this walks all child widgets and relies
    // on C++ run-time types. The root itself is not tried; a caller that may already hold the view
    // must cast it first.
    for (const QWidget* child : root.findChildren<QWidget*>())
        if (const auto* view = dynamic_cast<const View*>(child)) return view;
    return nullptr;
}

QString ideaQ(std::string_view text)
{
    return toQString(text);
}

// The typed seed and the seed the results belong to are the same here, so the results count as
// those of the word in the field. A test that needs them to differ changes one afterwards.
IdeasShown searchedIdeas(IdeasState state, std::vector<WordIdea> ideas = {})
{
    IdeasShown shown;
    shown.seed = "timer";
    shown.country = "us";
    shown.countries = {"us", "fr"};
    shown.slot.state = state;
    shown.slot.foundSeed = "timer";
    shown.slot.ideas = std::move(ideas);
    return shown;
}

struct IdeasStateCase {
    const char* name;
    IdeasState state;
    // Every text listed must be visible; other texts on the screen are not checked.
    std::vector<QString> shows;
    // Whether the results panel exists at all. Of the cases below only the idle one has none: a
    // running, failed or empty search still has a panel to say so.
    bool hasResults;
};

class IdeasStates : public ::testing::TestWithParam<IdeasStateCase> {};

TEST_P(IdeasStates, theResultsPanelFollowsTheSearch)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    IdeasScreen screen(searchedIdeas(GetParam().state), {}, false);
    screen.resize(1100, 800);
    EXPECT_EQ(screen.results() != nullptr, GetParam().hasResults);
    const auto texts = ideaTexts(screen);
    for (const auto& text : GetParam().shows)
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
}

// An empty answer has no state of its own: it is `found` with no ideas, told apart by the list
// alone. The last argument turns each case's name into the test's suffix, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdeasStates,
    ::testing::Values(
        IdeasStateCase{"idle", IdeasState::idle, {"Find Keywords"}, false},
        IdeasStateCase{"searching", IdeasState::searching, {"The store is answering…"}, true},
        IdeasStateCase{"unavailable",
                       IdeasState::unavailable,
                       {"The store didn’t answer",
                        "Try again in a moment: without an answer, Ranquill doesn’t make up "
                        "suggestions."},
                       true},
        IdeasStateCase{"nothingSuggested",
                       IdeasState::found,
                       {"0 ideas · United States",
                        "The store suggests nothing for this word in this country. Try a shorter "
                        "word."},
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IdeasScreen, rowsShowTheirMeasureTheirFigureAndTheirAction)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    IdeasScreen screen(sampleIdeas(), {}, false);
    screen.resize(1200, 1200);
    ASSERT_EQ(screen.rows().size(), 9u);

    // Rows are addressed by position, so these checks depend on the order of the sample's nine
    // ideas.
    const auto row = [&](std::size_t i) { return ideaTexts(*screen.rows()[i]); };
    EXPECT_TRUE(row(0).contains(ideaQ(Strings::Ideas::alreadyTracked())));
    EXPECT_TRUE(row(0).contains(ideaQ(Strings::Ideas::tracked())));
    const auto* figure = firstIdeaView<PopularityShown>(*screen.rows()[0]);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text(), "61"); // the store-ads figure
    EXPECT_TRUE(row(1).contains(ideaQ(Strings::Work::adding())));
    EXPECT_TRUE(row(3).contains(ideaQ(Strings::Estimate::estimating())));
    EXPECT_TRUE(row(4).contains(ideaQ(Strings::Ideas::noAnswerShort())));
    EXPECT_TRUE(row(5).contains(ideaQ(Strings::Work::measuring())));
    // Unmeasured rows wait for the measure-all run: their buttons are disabled.
    bool sawMeasure = false;
    for (auto* button : screen.rows()[8]->findChildren<QAbstractButton*>())
        if (button->text() == ideaQ(Strings::Ideas::measure())) {
            sawMeasure = true;
            EXPECT_FALSE(button->isEnabled());
        }
    // Without this the loop would also pass on a row that has no measure button.
    EXPECT_TRUE(sawMeasure);
    // The sixth of nine ideas is being measured.
    ASSERT_NE(screen.measureAllButton(), nullptr);
    EXPECT_TRUE(
        ideaTexts(*screen.measureAllButton()).contains(ideaQ(Strings::Work::measuring(6, 9))));
    EXPECT_EQ(screen.countLine()->text(), ideaQ(Strings::Ideas::count(9, "United States")));
}

// One screen is taken through several states, so each step also proves that a hint from the state
// before is replaced or removed by `show`.
TEST(IdeasScreen, theSearchButtonNeedsASeedAndTheHintOnlyAnAppleStoreWithoutFigures)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = searchedIdeas(IdeasState::found, {{"timer app", false}});
    // Spaces alone count as no seed: the button stays disabled even though the slot already holds
    // results.
    shown.seed = "  ";
    IdeasScreen screen(shown, {}, false);
    EXPECT_FALSE(screen.searchButton().isEnabled());
    ASSERT_NE(screen.hint(), nullptr);
    EXPECT_EQ(screen.hint()->sentence().text(), ideaQ(Strings::Keywords::popularityHint()));
    EXPECT_EQ(screen.countLine()->text(), ideaQ(Strings::Ideas::count(1, "United States")));

    shown.seed = " timer ";
    // Estimates and popularity are looked up by the idea's text. An unanswered estimate is no
    // figure, so the hint stays, but its sentence changes from the popularity one to the estimate
    // one.
    shown.slot.estimates["timer app"] = IdeaEstimate::unanswered();
    screen.show(shown);
    EXPECT_TRUE(screen.searchButton().isEnabled());
    ASSERT_NE(screen.hint(), nullptr);
    EXPECT_EQ(screen.hint()->sentence().text(), ideaQ(Strings::Estimate::hint()));

    // One idea with a figure is enough to remove the hint.
    shown.slot.popularity["timer app"] = 30;
    screen.show(shown);
    EXPECT_EQ(screen.hint(), nullptr);
    // With the figure gone the hint would be due again, so its absence below can only come from
    // the change of store.
    shown.slot.popularity.clear();
    shown.store = Store::googlePlay;
    screen.show(shown);
    EXPECT_EQ(screen.hint(), nullptr);
}

TEST(IdeasScreen, aSearchingSlotKeepsTheButtonWorkingAndOneRowPerIdeaKey)
{
    auto shown = searchedIdeas(IdeasState::searching);
    IdeasScreen screen(shown, {}, false);
    // The seed is valid here; the running search alone disables the button.
    EXPECT_FALSE(screen.searchButton().isEnabled());

    // The field keeps what is typed while the slot changes under it.
    screen.seedField().setFocus();
    shown.slot.state = IdeasState::found;
    // The first idea equals the seed but for its capital, and still gets a row of its own.
    shown.slot.ideas = {{"Timer", false}, {"timer app", false}};
    screen.show(shown);
    EXPECT_EQ(screen.seedField().text(), "timer");
    EXPECT_EQ(screen.rows().size(), 2u);
    EXPECT_EQ(screen.countryPicker().count(), 2);
    // Each entry carries the country code as its data, so the selection can be checked without the
    // displayed country name.
    EXPECT_EQ(screen.countryPicker().currentData().toString(), "us");
}

TEST(TheirKeywordsMenu, listsTheCompetitorsAndOpensTheChosenOneOnNoCountry)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto shown = searchedIdeas(IdeasState::idle);
    IdeasScreen without(shown, {}, false);
    // Without competitors there is nothing to choose from, so the menu is not built at all.
    EXPECT_EQ(without.theirKeywordsMenu(), nullptr);

    shown.competitors = {TrackedApp{7, Store::appStore, "700", "Serene: Sleep & Calm", false, {}},
                         TrackedApp{8, Store::appStore, "800", "Tide", false, {}}};
    // Empty until the action runs, so a menu entry that is not connected fails the comparison at
    // the end.
    std::optional<TheirKeywords::Target> chosen;
    IdeasScreen::Actions actions;
    actions.theirKeywords = [&](const TheirKeywords::Target& target) { chosen = target; };
    IdeasScreen with(shown, actions, false);
    auto* menu = dynamic_cast<TheirKeywordsMenu*>(with.theirKeywordsMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->height() > 0 ? menu->sizeHint().height() : TheirKeywordsMenu::kHeight,
              TheirKeywordsMenu::kHeight);
    EXPECT_EQ(menu->toolTip(), plainToolTip(ideaQ(Strings::TheirKeywords::menuHelp())));
    const auto items = menu->menu().actions();
    ASSERT_EQ(items.size(), 2);
    // The entry is the app's name cut at the colon. The full name stays out of the menu, and with
    // it an ampersand that Qt would read as a shortcut mark.
    EXPECT_EQ(items[0]->text(), "Serene");
    // The action is triggered directly, so no popup has to open and block the test.
    items[1]->trigger();
    EXPECT_EQ(chosen,
              (TheirKeywords::Target{Store::appStore, "800", "Tide", std::nullopt, std::nullopt}));
}

TEST(IdeasPage, editsTheSlotOfTheAppOnScreenAndShowsItsSearch)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    // The scenario writes to the model's own database, so the app gets a stored id, which the
    // market map and the slot edit below both use as their key.
    testing::RunScenario scenario(world.parts->core->db());
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    // France is the only tracked market, which is why the country is expected to be "fr" further
    // down although nothing selects it.
    model.setTrackedMarkets({{*own.id, {{"fr", Market::appStore("fr", "fr")}}}});
    PageSwitch area(model);
    model.setPage(Page::ideas());
    testing::settleModel();
    QWidget* shown = area.shown();
    ASSERT_NE(shown, nullptr);
    // The shown widget may be the page or a container around it. The search helper skips its root,
    // so the widget itself is tried first. The const_cast only takes back the const added by the
    // helper's parameter.
    auto* page = dynamic_cast<IdeasPage*>(shown);
    if (page == nullptr) page = const_cast<IdeasPage*>(firstIdeaView<IdeasPage>(*shown));
    ASSERT_NE(page, nullptr);

    page->screen().seedField().setText("minuteur");
    // In Qt setText does not emit textEdited, which stands for typing by the user, so the signal
    // is raised by hand.
    Q_EMIT page->screen().seedField().textEdited("minuteur");
    EXPECT_EQ(model.ideasSeed(), "minuteur");
    EXPECT_EQ(model.ideasCountry(), "fr");
    // The slot is changed behind the page's back and checked without settling, so the page has to
    // follow the model within the call.
    model.editIdeas(*own.id, [](IdeasSlot& slot) { slot.state = IdeasState::searching; });
    EXPECT_NE(page->screen().results(), nullptr);
    EXPECT_FALSE(page->screen().searchButton().isEnabled());
}

// Search hints in the store's property-list shape: the same completions for any prefix.
std::string ideaHints(const std::vector<std::string>& terms)
{
    std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                        R"(<plist version="1.0"><dict><key>hints</key><array>)";
    int priority = 0;
    // Priorities count up from 1 in the order given. Terms are inserted as they stand, so they
    // must not contain characters that XML reserves.
    for (const auto& term : terms)
        plist += "<dict><key>priority</key><integer>" + std::to_string(++priority) +
                 "</integer><key>term</key><string>" + term + "</string></dict>";
    return plist + "</array></dict></plist>";
}

// The page over the store on 127.0.0.1: a seed typed and searched lists the store's suggestions,
// one row per idea, then measures each one with one search.
TEST(IdeasPage, searchingASeedListsTheStoresSuggestionsAndMeasuresEachOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    using Answer = testing::LoopbackServer::Answer;
    testing::LoopbackModelWorld world;
    auto& db = world.db();
    const Market us = Market::appStore("us", "en");
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    // Tracking the phrase in the same market is what later marks the first suggestion as already
    // tracked.
    scenario.track(own, scenario.phrase("habit tracker", us),
                   world.parts->core->today().adding(-7));
    // Three hints make two ideas: the last two differ only in case, and the spelling that came
    // first, "Habit App", is the one kept.
    world.server.on("GET", std::string(kAppStoreSearchHost),
                    "/WebObjects/MZSearchHints.woa/wa/hints",
                    Answer::text(ideaHints({"habit tracker", "Habit App", "habit app"})));
    // Every search lists the user's app third.
    world.server.setGate([](const testing::LoopbackServer::Request& request) {
        std::optional<Answer> answer;
        if (request.path == testing::kNativeSearchPath)
            answer = Answer::text(testing::nativeSearchAnswer("habit", {"1", "2", "100"}));
        // An empty answer leaves the request to the routes registered above; the hints request
        // depends on that.
        return answer;
    });
    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    model.setTrackedMarkets({{*own.id, {{"us", us}}}});
    PageSwitch area(model);
    model.setPage(Page::ideas());
    testing::settleModel();
    auto* page = dynamic_cast<IdeasPage*>(area.shown());
    if (page == nullptr && area.shown() != nullptr)
        page = const_cast<IdeasPage*>(firstIdeaView<IdeasPage>(*area.shown()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->screen().results(), nullptr);

    // The trailing space is deliberate: the heading checked below must name "habit" without it.
    page->screen().seedField().setText("habit ");
    Q_EMIT page->screen().seedField().textEdited("habit ");
    page->screen().searchButton().click();
    // The click only starts the work. Settling carries it through the hints request and the
    // searches that follow, so the checks below see the final state.
    testing::settleModel();

    ASSERT_EQ(model.ideasSlot().state, IdeasState::found);
    const auto& screen = page->screen();
    ASSERT_EQ(screen.rows().size(), 2u);
    EXPECT_TRUE(ideaTexts(*screen.rows()[0]).contains("habit tracker"));
    EXPECT_TRUE(ideaTexts(*screen.rows()[0]).contains(ideaQ(Strings::Ideas::alreadyTracked())));
    EXPECT_TRUE(ideaTexts(*screen.rows()[1]).contains("Habit App"));
    // The heading names the trimmed seed, drawn in upper case.
    EXPECT_TRUE(
        ideaTexts(*screen.results()).contains(ideaQ(Strings::Ideas::ideasFor("habit")).toUpper()));
    // Both measured: no measure button is left, and no measure-all.
    EXPECT_EQ(model.ideasSlot().checks.size(), 2u);
    EXPECT_EQ(screen.measureAllButton(), nullptr);
    for (const QWidget* row : screen.rows())
        EXPECT_FALSE(ideaTexts(*row).contains(ideaQ(Strings::Ideas::measure())));
}

} // namespace
} // namespace tallisk
