/*
 * Checks the competitors list from the outside: a test feeds in measured search results, reads the
 * texts a user would see, clicks buttons by their title and reads again. The CompetitorsScreen
 * tests build their results in memory and hand them to the screen with callbacks that record what
 * was asked. The two CompetitorsPage tests go the long way, from database rows through the window
 * model to the page on show. After a change of follow state, widgets that were replaced have to be
 * deleted before the tree is read again, or old and new texts would mix.
 */
#include "CompetitorsScreen/CompetitorsScreen.h"

#include "Theme/WrappedText.h"
#include "CompetitorsScreen/CompetitorsPage.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "RecentChangesPanel/ElidedLine.h"
#include "Records/Tracking.h"
#include "Controls/FollowButton.h"
#include "AppModel/PageModels.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Trends/CompetitorRating.h"
#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Competitors.h"
#include "Strings/Language.h"
#include "Strings/Lists.h"
#include "Strings/Steps.h"
#include "Strings/TheirKeywords.h"
#include "Strings/TextHelpers.h"
#include "Strings/Work.h"
#include "Theme/QtText.h"
#include "TheirKeywords/TheirKeywordsButton.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Model/Support/ModelDataFolder.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Its store ID, 100, lies outside the range rivalID gives out, so the user's own app cannot be
// mistaken for a competitor.
const TrackedApp kMine{1, Store::appStore, "100", "Habits: Daily Tracker", true, std::nullopt};
// A fixed day keeps the expected texts the same whenever the tests run.
const Day kCompetitorsToday{2026, 3, 2};

// Every text the widget competitorsShows (labels, one-line texts and buttons), in tree order; what
// was replaced and waits for deletion counts no more.
QStringList competitorsTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show if root did, so a screen that was never
        // put on display can be read too.
        if (!child->isVisibleTo(&root)) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        // These checks run in turn and a later match overwrites an earlier one, so a widget that
        // fits two types is still listed once.
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child)) text = wrapped->text();
        if (const auto* line = dynamic_cast<const ElidedLine*>(child)) text = line->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (!text.isEmpty()) texts.append(text);
    }
    return texts;
}

bool competitorsShows(const QWidget& root, std::string_view text)
{
    // The whole text has to match, case included: "App 1" is not found in a row that says "App
    // 11".
    return competitorsTexts(root).contains(toQString(text));
}

QAbstractButton* competitorsButton(const QWidget& root, std::string_view title)
{
    for (auto* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && button->text() == toQString(title)) return button;
    }
    // No visible button has that title. A hidden one counts as absent, as it does in
    // competitorsTexts.
    return nullptr;
}

std::string rivalID(int n)
{
    // rivalID(1) is "2001" and rivalID(11) is "2011".
    return std::to_string(2000 + n);
}

// A finder that met `count` apps: each keyword's page lists apps `first` to `last` (1-based), the
// user's app after them.
struct KeywordPage {
    std::string keyword;
    int first = 1;
    int last = 1;
};

MeasuredCompetitors met(const std::vector<KeywordPage>& pages, std::set<std::string> followed = {})
{
    // The finder takes its keywords when it is built, so they are gathered before the first page
    // is added.
    std::vector<std::string> keywords;
    for (const auto& page : pages)
        keywords.push_back(page.keyword);
    // The third value is the list of days measured, the fourth the store IDs already followed.
    MeasuredCompetitors measured{kMine,
                                 CompetitorFinder{keywords, {kMine}},
                                 {kCompetitorsToday},
                                 std::move(followed),
                                 std::nullopt};
    for (const auto& page : pages) {
        // A new page for each keyword, since the last one was moved into the finder.
        SearchPage results;
        for (int n = page.first; n <= page.last; ++n) {
            // The order of ids is the ranking. For {"daily planner", 2, 11} App 2 comes first, App
            // 11 tenth and the user's app eleventh.
            results.ids.push_back(rivalID(n));
            results.top.push_back({rivalID(n), "App " + std::to_string(n), std::nullopt});
        }
        // The user's app gets a place in the ranking but no entry in top, which here carries the
        // competitors' names.
        results.ids.push_back(kMine.storeID);
        measured.finder.add(SearchResult::page(std::move(results), std::nullopt, std::nullopt),
                            CompetitorSearch{page.keyword, Market::appStore("us", "en")});
    }
    return measured;
}

// Eleven apps: ten on the first keyword, ten on the second, nine of them on both.
MeasuredCompetitors elevenMet()
{
    // App 1 is met on the first keyword alone and App 11 on the second alone; Apps 2 to 10 are on
    // both. That is why the tests expect 11 apps found but 9 to follow together.
    return met({{"habit tracker", 1, 10}, {"daily planner", 2, 11}});
}

TEST(CompetitorsScreen, elevenAppsShowTenUntilAllAreAskedForAndTheChoiceIsRemembered)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    CompetitorsScreen screen(elevenMet(), kCompetitorsToday, inputs, &preferences);
    // A panel's title shows in upper case.
    EXPECT_TRUE(competitorsShows(screen, "11 APPS FOUND"));
    // With 11 apps and 10 rows, one is left over, and two buttons offer it: one counts the whole
    // list, the other the remainder.
    EXPECT_TRUE(competitorsShows(screen, "Show All 11"));
    EXPECT_TRUE(competitorsShows(screen, "Show 1 More"));
    EXPECT_TRUE(competitorsShows(screen, "Follow the Top 5"));
    EXPECT_TRUE(competitorsShows(screen, "Follow All 9"));
    EXPECT_EQ(screen.rows().size(), 10u);
    // The app left out is App 11, met on one keyword and in tenth place there.
    EXPECT_FALSE(competitorsShows(screen, "App 11"));

    competitorsButton(screen, Strings::Steps::showMore(1))->click();
    EXPECT_TRUE(screen.showsAll());
    EXPECT_TRUE(competitorsShows(screen, "App 11"));
    EXPECT_TRUE(competitorsShows(screen, Strings::Lists::showLess()));
    EXPECT_FALSE(competitorsShows(screen, "Show 1 More"));

    // Another visit, or another launch, lists them all at once.
    const CompetitorsScreen again(elevenMet(), kCompetitorsToday, inputs, &preferences);
    // Nothing was clicked on this second screen: it starts with all 11 rows because it was given
    // the same preferences.
    EXPECT_EQ(again.rows().size(), 11u);
    competitorsButton(again, Strings::Lists::showLess())->click();
    // The rows are counted straight after the click, so the list has to shrink within the click
    // itself and not in a later event.
    EXPECT_EQ(again.rows().size(), 10u);
    // The file is read by a new FilePreferences, so the choice must have reached the disk. A
    // missing key reads as true and fails the check as well.
    EXPECT_FALSE(FilePreferences(folder / "preferences.json")
                     .boolean(CompetitorsScreen::kShowsAllKey)
                     .value_or(true));

    // Ten apps need no choice.
    const CompetitorsScreen ten(met({{"habit tracker", 1, 10}}), kCompetitorsToday, inputs,
                                nullptr);
    // Ten is the limit itself: the list is complete, so neither button appears. This screen also
    // has to work with no preferences at all.
    EXPECT_EQ(ten.rows().size(), 10u);
    EXPECT_FALSE(competitorsShows(ten, "Show All 10"));
    EXPECT_FALSE(competitorsShows(ten, Strings::Lists::showLess()));
}

// Given a their-keywords action, each row offers the competitor's keywords, named in its help;
// the sheet's target opens on the country the competitor was found in.
// The keywords buttons under `root`, in tree order (the class has no meta-object of its own).
std::vector<TheirKeywordsButton*> keywordsButtons(const QWidget& root)
{
    // Unlike competitorsButton, this takes hidden buttons too, so an empty result means that none
    // were built.
    std::vector<TheirKeywordsButton*> found;
    for (auto* child : root.findChildren<QWidget*>())
        if (auto* button = dynamic_cast<TheirKeywordsButton*>(child)) found.push_back(button);
    return found;
}

TEST(CompetitorsScreen, eachRowOpensItsCompetitorsKeywordsWhenThePageOffersThem)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    // With theirKeywords left unset the rows have to come without the button, not with one that
    // does nothing.
    const CompetitorsScreen without(met({{"habit tracker", 1, 3}}), kCompetitorsToday, inputs,
                                    nullptr);
    EXPECT_TRUE(keywordsButtons(without).empty());

    std::vector<FoundCompetitor> asked;
    // The action is set before the screen is built, because the screen receives its inputs in the
    // constructor. The list it fills is declared earlier and so outlives the screen.
    inputs.theirKeywords = [&](const FoundCompetitor& competitor) { asked.push_back(competitor); };
    const CompetitorsScreen screen(met({{"habit tracker", 1, 3}}), kCompetitorsToday, inputs,
                                   nullptr);
    const auto buttons = keywordsButtons(screen);
    // This stops the test if the count is off, since the lines below index into the list.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[1]->text(), toQString(Strings::TheirKeywords::open()));
    EXPECT_EQ(buttons[1]->toolTip(),
              plainToolTip("The searches where App 2 shows up and you don\u2019t track yet."));
    // Index 1 is the second row, App 2. A middle row shows that each button passes its own
    // competitor and not simply the first or the last.
    buttons[1]->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().app.storeID, rivalID(2));
    const auto target = TheirKeywords::targetOf(asked.front());
    // The ID joins the platform and the store ID, here "ios:2002". The country "us" comes from the
    // market that met() gave each search.
    EXPECT_EQ(target.id(), "ios:" + rivalID(2));
    EXPECT_EQ(target.name, "App 2");
    EXPECT_EQ(target.country, "us");
}

// The page as the window holds it at 1440 by 900: scrolling in a page area 1175 points wide, so
// the lead, capped narrower than the page's column, wraps where the column would not.
TEST(CompetitorsScreen, theLeadAndTheFollowButtonsStayWholeInTheWindowsPageArea)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Default inputs leave scrolling on, which gives the screen the scroll area checked next.
    CompetitorsScreen screen(elevenMet(), kCompetitorsToday, CompetitorsInputs{}, nullptr);
    ASSERT_NE(screen.scrollArea(), nullptr);
    screen.resize(1175, 837);
    screen.show();
    // Layout work arrives as posted events, so the sizes below are settled once these have run.
    QCoreApplication::processEvents();

    for (const auto& title :
         {Strings::Competitors::followTop(5), Strings::Competitors::followAll(9)}) {
        const auto* button = competitorsButton(screen, title);
        ASSERT_NE(button, nullptr) << title;
        // The height must equal the hint, neither squeezed nor stretched, while the width may be
        // larger but not smaller, or the title would be cut.
        EXPECT_EQ(button->height(), button->sizeHint().height()) << title;
        EXPECT_GE(button->width(), button->sizeHint().width()) << title;
    }
    const auto leads = screen.findChildren<QLabel*>();
    const auto lead = std::find_if(leads.begin(), leads.end(), [](const QLabel* label) {
        return label->text() == toQString(Strings::Competitors::pageLead());
    });
    // The search returns the end of the list when no label has the text, and that must not be
    // dereferenced below.
    ASSERT_NE(lead, leads.end());
    // heightForWidth gives the height the wrapped text needs at the width it really got. A lower
    // label would lose its last line.
    EXPECT_GE((*lead)->height(), (*lead)->heightForWidth((*lead)->width()));
}

// One way for the list to be empty: the model, the note it must show, and whether a day was
// measured, which decides if the eyebrow names one.
struct EmptyCase {
    const char* name;
    MeasuredCompetitors model;
    std::string_view note;
    bool measured;
};

class CompetitorsEmpty : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(CompetitorsEmpty, showsOneNoteAndKeepsTheFooterWithoutActions)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    // The page is opened on 9 March although the measuring was done on 2 March, so an eyebrow that
    // named the current day would fail.
    const CompetitorsScreen screen(GetParam().model, Day{2026, 3, 9}, inputs, nullptr);
    const auto texts = competitorsTexts(screen);
    int notes = 0;
    for (const auto note : {Strings::Competitors::noKeyword(),
                            Strings::Competitors::nothingMeasured(), Strings::Competitors::alone()})
        notes += texts.contains(toQString(note)) ? 1 : 0;
    // The count and the next check work together: the count rules out a second note beside the
    // right one, and the next check rules out a single wrong one.
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(competitorsShows(screen, GetParam().note));
    EXPECT_TRUE(competitorsShows(screen, Strings::Competitors::notInTheList()));
    EXPECT_TRUE(competitorsShows(screen, Strings::Competitors::addByLink()));
    EXPECT_FALSE(competitorsShows(screen, Strings::Competitors::allFollowed()));
    // The eyebrow names a day only when something was measured on it.
    std::string eyebrow = "App Store · " + kMine.displayName();
    if (GetParam().measured)
        eyebrow += " · " + Strings::Competitors::measuredOn(Strings::shortDay(kCompetitorsToday));
    // The eyebrow is shown in capitals, so the expected text is raised as well. On failure the
    // message lists every text found.
    EXPECT_TRUE(texts.contains(toQString(eyebrow).toUpper())) << texts.join(" | ").toStdString();
}

MeasuredCompetitors unmeasured(std::vector<std::string> keywords)
{
    // The finder knows its keywords but was given no page, and no day is listed.
    return {kMine, CompetitorFinder{std::move(keywords), {kMine}}, {}, {}, std::nullopt};
}

MeasuredCompetitors alone()
{
    // Starts from the unmeasured model, then adds a page that holds the user's app alone. The
    // search must name the same keyword the finder was built with.
    auto measured = unmeasured({"habit tracker"});
    SearchPage page;
    page.ids = {kMine.storeID};
    measured.finder.add(SearchResult::page(page, std::nullopt, std::nullopt),
                        CompetitorSearch{"habit tracker", Market::appStore("us", "en")});
    // Adding a page to the finder does not touch the list of days, so the day is entered by hand.
    measured.days = {kCompetitorsToday};
    return measured;
}

// The last function turns each case's name into part of the test's name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompetitorsEmpty,
    ::testing::Values(EmptyCase{"noKeyword", unmeasured({}), Strings::Competitors::noKeyword(),
                                false},
                      EmptyCase{"nothingMeasured", unmeasured({"habit tracker"}),
                                Strings::Competitors::nothingMeasured(), false},
                      EmptyCase{"alone", alone(), Strings::Competitors::alone(), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompetitorsScreen, theTopButtonFollowsThePicksNotYetFollowedAndNamesThemAll)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Seven close apps; the second is followed and the fourth was followed just now.
    std::vector<FoundCompetitor> asked;
    bool askedTop = false;
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    // App 4 counts as followed through the follow state, App 2 through the model: two sources that
    // the buttons have to combine.
    inputs.followState.added = {rivalID(4)};
    inputs.followAll = [&](const std::vector<FoundCompetitor>& list, bool top) {
        asked = list;
        askedTop = top;
    };
    // Both keywords list the same seven apps, so all seven were met more than once and can be
    // followed together.
    CompetitorsScreen screen(met({{"a", 1, 7}, {"b", 1, 7}}, {rivalID(2)}), kCompetitorsToday,
                             inputs, nullptr);
    auto* top = competitorsButton(screen, "Follow the Top 5");
    ASSERT_NE(top, nullptr);
    // The help names all five picks, including Apps 2 and 4, although the click will ask for
    // fewer.
    EXPECT_EQ(top->toolTip(),
              plainToolTip("The 5 that come up most on your keywords: App 1, App 2, App 3, App 4 "
                           "and App 5."));
    top->click();
    EXPECT_TRUE(askedTop);
    std::vector<std::string> ids;
    for (const auto& competitor : asked)
        ids.push_back(competitor.app.storeID);
    // Of picks 1 to 5, 2 and 4 are followed already, which leaves 1, 3 and 5 in their order.
    EXPECT_EQ(ids, (std::vector<std::string>{rivalID(1), rivalID(3), rivalID(5)}));
    // The rest of the close apps, without the two followed.
    EXPECT_TRUE(competitorsShows(screen, "Follow All 5"));

    // Once they are followed: the top slot is done, the other still offers two.
    screen.setFollow(FollowState{{}, {rivalID(1), rivalID(3), rivalID(4), rivalID(5)}, false},
                     std::nullopt);
    // Carries out the pending deletions at once, as no event loop is running here to do so.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(competitorsShows(screen, "Top 5 Followed"));
    EXPECT_TRUE(competitorsShows(screen, "Follow All 2"));
}

TEST(CompetitorsScreen, appsMetOnOneKeywordLeaveNothingToFollowTogether)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    // The ranges 1 to 3 and 4 to 6 do not overlap, so no app was met on both keywords and neither
    // state of the top button may appear.
    const CompetitorsScreen screen(met({{"a", 1, 3}, {"b", 4, 6}}), kCompetitorsToday, inputs,
                                   nullptr);
    EXPECT_FALSE(competitorsShows(screen, "Follow the Top 5"));
    EXPECT_FALSE(competitorsShows(screen, "Top 5 Followed"));
    EXPECT_TRUE(competitorsShows(screen, Strings::Competitors::allFollowed()));

    // One close app, followed: the first is done.
    const CompetitorsScreen one(met({{"a", 1, 1}, {"b", 1, 1}}, {rivalID(1)}), kCompetitorsToday,
                                inputs, nullptr);
    // With a single close app the title speaks of the first one and not of a top five.
    EXPECT_TRUE(competitorsShows(one, "First Followed"));
}

TEST(CompetitorsScreen, aRunShowsItsProgressAndStopAndEveryOtherFollowWaits)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    int stops = 0;
    CompetitorsInputs inputs;
    inputs.scrolls = false;
    inputs.stop = [&] { ++stops; };
    // The first list holds the apps being added now, here App 3; the last value says that a run is
    // under way.
    inputs.followState = FollowState{{rivalID(3)}, {}, true};
    inputs.run = FollowProgress{2, 5};
    CompetitorsScreen screen(elevenMet(), kCompetitorsToday, inputs, nullptr);
    // Two of five are done, so the text names the third, the one in hand.
    EXPECT_TRUE(competitorsShows(screen, Strings::Work::adding(3, 5)));
    EXPECT_FALSE(competitorsShows(screen, "Follow the Top 5"));
    competitorsButton(screen, Strings::Work::stop())->click();
    EXPECT_EQ(stops, 1);
    int waiting = 0;
    int adding = 0;
    // The follow buttons carry no meta-object of their own: Qt's search cannot tell them apart.
    for (const QWidget* child : screen.findChildren<QWidget*>()) {
        const auto* button = dynamic_cast<const FollowButton*>(child);
        if (button == nullptr) continue;
        // A button that is adding is left out of the waiting count even if it also reports
        // waiting, so no row is counted twice.
        waiting += button->waiting() && !button->adding() ? 1 : 0;
        adding += button->adding() ? 1 : 0;
    }
    EXPECT_EQ(adding, 1);
    // Ten rows are shown: one is adding, so nine wait.
    EXPECT_EQ(waiting, 9);

    screen.setFollow(FollowState{{}, {}, true}, FollowProgress{5, 5});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With all five done the text stays at 5 of 5 and does not run on to a sixth.
    EXPECT_TRUE(competitorsShows(screen, Strings::Work::adding(5, 5)));
    // An empty state without progress ends the run, and the follow buttons have to return.
    screen.setFollow(FollowState{}, std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(competitorsShows(screen, "Follow the Top 5"));
}

// The page on a data folder: eleven apps measured today on two keywords, the top five followed
// from the page's button through the window model, as the store's lookup answers on 127.0.0.1.
TEST(CompetitorsPage, followingTheTopFiveGivesThemTheAppsKeywordsAndSaysSo)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world;
    auto& db = world.parts->core->db();
    const Day today = testing::ModelDataFolder::today();
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    std::vector<std::int64_t> phrases;
    for (const auto* text : {"habit tracker", "daily planner"}) {
        const auto phrase = scenario.phrase(text, Market::appStore("us", "en"));
        // The user's keywords start a week back, so their trackings can be told from those the
        // follow run creates today.
        scenario.track(own, phrase, today.adding(-7));
        phrases.push_back(*phrase.id);
    }
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        std::vector<SearchEntry> entries;
        // The first phrase gets Apps 1 to 10 and the second Apps 2 to 11, the same shape as
        // elevenMet.
        for (int n = 1 + static_cast<int>(p); n <= 10 + static_cast<int>(p); ++n)
            entries.push_back({rivalID(n), "App " + std::to_string(n), std::nullopt});
        entries.push_back({"100", "Habits", std::nullopt});
        db.saveSerp(today, phrases[p], entries);
    }
    // The store answers for Apps 2 to 6 alone. They are the expected picks: App 1 leads the first
    // phrase but is missing from the second.
    for (int n = 2; n <= 6; ++n) {
        world.server.on("GET", std::string(StoreHosts::kITunesLookup),
                        testing::modelLookupTarget(rivalID(n)),
                        testing::LoopbackServer::Answer::text(testing::modelLookupAnswer(
                            {testing::modelLookupRecord(rivalID(n), "App " + std::to_string(n))})));
    }
    auto& model = *world.model;
    model.setProducts(groupProducts({own}));
    PageSwitch area(model);
    model.setPage(Page::competitors());
    testing::settleModel();
    // The cast gives null if the area shows another kind of page.
    const auto* page = dynamic_cast<const CompetitorsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    EXPECT_TRUE(competitorsShows(*page, "11 APPS FOUND"));
    EXPECT_TRUE(competitorsShows(*page, "Show All 11"));
    EXPECT_TRUE(competitorsShows(*page, "Show 1 More"));

    competitorsButton(*page, "Follow the Top 5")->click();
    testing::settleModel();
    // The screen is asked for again after the run instead of being kept from before, as the page
    // may have put up another one.
    ASSERT_NE(page->screen(), nullptr);
    EXPECT_TRUE(competitorsShows(*page, "Top 5 Followed"));
    EXPECT_EQ(model.notice(), Strings::Competitors::followedMany(5, 5, std::nullopt));

    const Day since = world.parts->core->today();
    std::map<std::string, std::set<std::int64_t>> shared;
    for (const auto& row : db.trackings()) {
        // The user's own trackings began a week earlier and would fail the check on the start day.
        if (row.app.isMine) continue;
        EXPECT_EQ(row.since, since);
        shared[row.app.storeID].insert(*row.phrase.id);
    }
    const std::set<std::int64_t> ownPhrases(phrases.begin(), phrases.end());
    // The size is checked before the loop, because looking up a missing key with [] would add it.
    // Five entries, with Apps 2 to 6 all holding both phrases, leave no room for a sixth app.
    EXPECT_EQ(shared.size(), 5u);
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(shared[rivalID(n)], ownPhrases) << rivalID(n);
}

TEST(CompetitorsPage, aFollowedCompetitorsRowShowsItsRatingTrendOnceTheTrendsAreRead)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::LoopbackModelWorld world(true, std::make_shared<LivePageModelFactory>());
    auto& db = world.db();
    const Day today = world.parts->core->today();
    testing::RunScenario scenario(db);
    const TrackedApp own = scenario.ownApp(Store::appStore, "100", "Habits");
    const TrackedApp rival = scenario.app(Store::appStore, rivalID(1), "App 1");
    const auto phrase = scenario.phrase("habit tracker", Market::appStore("us", "en"));
    scenario.track(own, phrase, today.adding(-30));
    // Tracking the rival on the phrase is what makes it a followed competitor, whose row can carry
    // a trend.
    scenario.track(rival, phrase, today.adding(-30));
    db.saveSerp(testing::ModelDataFolder::today(), *phrase.id,
                {{rivalID(1), "App 1", std::nullopt}, {"100", "Habits", std::nullopt}});
    // Two readings 28 days apart, 4.2 and then 4.5, give the "+0.30 in 28 days" expected at the
    // end.
    db.keepRating(*rival.id, "us", RatingReading{today.adding(-28), 4.2, 100, true});
    db.keepRating(*rival.id, "us", RatingReading{today, 4.5, 120, true});

    auto& model = *world.model;
    model.setProducts(groupProducts({own, rival}));
    PageSwitch area(model);
    model.setPage(Page::competitors());
    testing::settleModel();
    const auto* page = dynamic_cast<const CompetitorsPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    // Looks the widget up on each call, since the screen can be absent or rebuilt while ratings
    // load and a kept pointer could dangle.
    const auto rating = [&]() -> const CompetitorRating* {
        return page->screen() == nullptr ? nullptr
                                         : testing::childOf<CompetitorRating>(*page->screen());
    };
    ASSERT_NE(page->screen(), nullptr);
    ASSERT_TRUE(competitorsShows(*page, "App 1"));
    // Before the ratings are read, the row may have no rating widget or one without a figure; both
    // are accepted.
    EXPECT_TRUE(rating() == nullptr || !rating()->starText())
        << "the store gave no figure of its own";

    // Waits for the stored readings to load; the widget must exist and show its figures after
    // that.
    testing::LoopbackModelWorld::await(model.reviews().loadRatings());
    ASSERT_NE(rating(), nullptr);
    EXPECT_EQ(rating()->starText(), QString::fromUtf8("★ 4.50"));
    EXPECT_EQ(rating()->moveText(), QString("+0.30 in 28 days"));
    EXPECT_EQ(rating()->help(), QString("United States: 4.50 from 120 ratings"));
}

} // namespace
} // namespace tallisk
