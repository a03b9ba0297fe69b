/*
 * Exercises the overview's panels one at a time, without the page around them: the setup
 * checklist, the country ladder, the rivals and the category charts. Small builders make the input
 * values, a panel is built from them, and the checks read its accessors, the texts in its widget
 * tree or the geometry after a render. Clicks end in recorders declared before the panel, so no
 * browser or other page opens and the callbacks stay valid while the panel lives. Where a choice
 * must be remembered, two panels share one preferences object in a temporary folder.
 */
#include "OverviewScreen/CategoryChartsPanel.h"
#include "DayPanels/CountryLadder.h"
#include "DayPanels/RivalsPanel.h"
#include "OverviewScreen/SetupPanel.h"

#include "Controls/TextLinkButton.h"
#include "Figures/ProgressBar.h"
#include "Links/UrlOpener.h"
#include "Platform/FilePreferences.h"
#include "Controls/FollowButton.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/OrdinalFigure.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/ToneLabel.h"
#include "PanelRows/WatchRow.h"
#include "Theme/WrappedText.h"
#include "Theme/ClampedText.h"
#include "Strings/Language.h"

#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using SetupChecklist::Kind;
using SetupChecklist::Step;

// A fixed day keeps the checklist and the chart traces independent of the clock: ten days earlier
// is 31 May 2026, so the first week is over by then.
const Day kPanelsToday{2026, 6, 10};

// The widgets of one type under `root` (the views have no meta-object of their own, so
// findChildren cannot tell them apart).
template <typename View> std::vector<View*> viewsIn(const QWidget& root)
{
    // The result follows the order of the widget tree, which lets the tests below match views to
    // their input by index. Hidden views are included.
    std::vector<View*> views;
    for (QWidget* child : root.findChildren<QWidget*>())
        if (auto* view = dynamic_cast<View*>(child)) views.push_back(view);
    return views;
}

// Every text that shows under `root`, in tree order.
QStringList overviewPanelTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child would show if the root did, so this also works for a
        // panel that is not on the screen itself.
        if (!child->isVisibleTo(&root)) continue;
        QString text;
        // The casts run in turn and a later match replaces an earlier one, so a child adds one
        // text at most. Widgets of other kinds leave the text empty and are passed over.
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child)) text = wrapped->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (!text.isEmpty()) texts.append(text);
    }
    return texts;
}

// The steps of an iPhone app with 3 keywords, no competitor, no console account and 10 days
// measured: only the first week is done.
std::vector<Step> newIPhoneApp(std::int64_t keywords = 3)
{
    // The keyword count is what the callers vary: 3 and 4 leave the keywords step open, 5 and 6
    // count as done. The hiding test depends on that border.
    return SetupChecklist::steps(Store::appStore, keywords, 0, StoreFigures::notConnected, false,
                                 kPanelsToday.adding(-10), kPanelsToday);
}

// Sets the kind and the done mark and leaves the rest of the step at its defaults. A store
// connection step also needs its figures, which the test fills in afterwards.
Step setupStep(Kind kind, bool done)
{
    Step step;
    step.kind = kind;
    step.done = done;
    return step;
}

// Logs which destination each setup action asked for, in click order. The callbacks capture this
// object's address, so it must outlive the panel they are given to and must not be moved
// meanwhile.
struct Opened {
    std::vector<std::string> pages;
    SetupPanel::Actions actions()
    {
        // The order has to match the members of SetupPanel::Actions, since the callbacks are told
        // apart by position alone: keywords, competitors, settings, traffic.
        return {[this] { pages.push_back("keywords"); }, [this] { pages.push_back("competitors"); },
                [this] { pages.push_back("settings"); }, [this] { pages.push_back("traffic"); }};
    }
};

TEST(SetupPanel, countsTheStepsDoneAndListsWhatIsLeft)
{
    Opened opened;
    SetupPanel panel("100", Store::appStore, newIPhoneApp(), opened.actions(), nullptr);
    testing::render(panel, {720, 600}, Appearance::light);
    ASSERT_TRUE(panel.shows());
    EXPECT_TRUE(overviewPanelTexts(panel).contains("GET SET UP"))
        << overviewPanelTexts(panel).join("|").toStdString();
    EXPECT_EQ(panel.progressText(), "1 of 5 done");
    // The bar and the text above come from the same count: one step done of five is 1 / 5 = 0.2.
    // The done step becomes a chip, the other four become rows.
    EXPECT_DOUBLE_EQ(panel.bar()->value(), 0.2);
    EXPECT_EQ(panel.chips(), std::vector<QString>{"A week of measurements"});
    EXPECT_EQ(panel.pendingTitles(),
              (std::vector<QString>{"Track the words people search", "Follow the apps ahead of you",
                                    "Connect App Store Connect", "Connect Apple Ads"}));
    // Chips stand above the rows, so every row is ruled off.
    EXPECT_EQ(panel.rowRules(), (std::vector<bool>{true, true, true, true}));
    // Every pending row here has a button. The first week, whose row has none, is already done
    // after ten days; were it pending, this loop would call click on a null pointer.
    for (QAbstractButton* button : panel.rowButtons())
        button->click();
    // Connecting the store and connecting Apple Ads both lead to the settings, hence the same name
    // twice.
    EXPECT_EQ(opened.pages,
              (std::vector<std::string>{"keywords", "competitors", "settings", "settings"}));
}

TEST(SetupPanel, withNothingDoneHasNoChipsAndNoRuleUnderTheBar)
{
    // The steps are listed by hand so that none is done, which the checklist builder above cannot
    // give: its ten days always complete the first week.
    const std::vector<Step> steps{setupStep(Kind::keywords, false),
                                  setupStep(Kind::firstWeek, false)};
    SetupPanel panel("100", Store::googlePlay, steps, {}, nullptr);
    EXPECT_TRUE(panel.chips().empty());
    // With no chips above it the first row needs no rule to set it off, while the second is still
    // ruled off from the first.
    EXPECT_EQ(panel.rowRules(), (std::vector<bool>{false, true}));
    // The first week only comes with time: no button, and before any day its own sentence.
    EXPECT_EQ(panel.rowButtons().back(), nullptr);
    EXPECT_EQ(panel.detail(steps.back()),
              "Each day is measured by itself, from the first measurement.");
}

TEST(SetupPanel, takesNoRoomOnceEveryStepIsDone)
{
    SetupPanel panel("100", Store::appStore, {setupStep(Kind::keywords, true)}, {}, nullptr);
    EXPECT_FALSE(panel.shows());
    // An explicitly hidden widget is skipped by its parent's layout, so the finished panel leaves
    // no gap on the page.
    EXPECT_TRUE(panel.isHidden());
    // An empty list counts as finished too: with nothing pending there is nothing to show.
    EXPECT_FALSE(SetupPanel("100", Store::appStore, {}, {}, nullptr).shows());
}

// One state of the store connection and what its row must say and do: the title, the button's
// text, and the destination as Opened logs it.
struct StoreStepCase {
    const char* name;
    Store store;
    StoreFigures figures;
    const char* title;
    const char* button;
    const char* opens;
};

class SetupStoreStep : public ::testing::TestWithParam<StoreStepCase> {};

TEST_P(SetupStoreStep, namesTheConsoleOrWhatItStillLacks)
{
    const auto& c = GetParam();
    Opened opened;
    // The step stays undone in every case, so it is the store and the figures that decide the
    // wording.
    auto step = setupStep(Kind::storeConnection, false);
    step.figures = c.figures;
    SetupPanel panel("a", c.store, {step}, opened.actions(), nullptr);
    EXPECT_EQ(panel.pendingTitles(), std::vector<QString>{c.title});
    ASSERT_NE(panel.rowButtons().front(), nullptr);
    EXPECT_EQ(panel.rowButtons().front()->text(), c.button);
    panel.rowButtons().front()->click();
    EXPECT_EQ(opened.pages, std::vector<std::string>{c.opens});
}

// The missing Play permission is the one case that leads to the traffic page; the other three open
// the settings. iPad gets the App Store's wording, as it shares that console.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupStoreStep,
    ::testing::Values(StoreStepCase{"playPermission", Store::googlePlay,
                                    StoreFigures::permissionMissing,
                                    "Let Ranquill Read Google's Reports", "See Traffic", "traffic"},
                      StoreStepCase{"adminRole", Store::appStore, StoreFigures::roleMissing,
                                    "Give Your Key the Admin Role", "Open Settings", "settings"},
                      StoreStepCase{"iPadNotConnected", Store::iPad, StoreFigures::notConnected,
                                    "Connect App Store Connect", "Open Settings", "settings"},
                      StoreStepCase{"playNotConnected", Store::googlePlay,
                                    StoreFigures::notConnected, "Connect the Play Console",
                                    "Open Settings", "settings"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetupPanel, hidingRemembersTheAppUntilAStepDoneThenComesUndone)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    // Another app is hidden beforehand, which shows that hiding adds to the stored list and does
    // not replace it: "200" becomes "200,100".
    preferences.setString(SetupHideList::kHiddenKey, "200");
    const auto steps = newIPhoneApp(5); // keywords and first week done
    SetupPanel panel("100", Store::appStore, steps, {}, &preferences);
    ASSERT_TRUE(panel.shows());
    panel.hideButton()->click();
    EXPECT_FALSE(panel.shows());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(preferences.string(SetupHideList::kHiddenKey), "200,100");

    // A new panel reads the choice back from the preferences, as happens when the page is built
    // again.
    EXPECT_FALSE(SetupPanel("100", Store::appStore, steps, {}, &preferences).shows());
    // Another app's panel stays.
    EXPECT_TRUE(SetupPanel("300", Store::appStore, steps, {}, &preferences).shows());
    // A step still pending at hiding that stays pending changes nothing; one done then and
    // undone now brings the panel back.
    EXPECT_FALSE(SetupPanel("100", Store::appStore, newIPhoneApp(6), {}, &preferences).shows());
    // With 5 keywords the step was done at hiding; with 4 it is open again. The panel returns
    // although "100" was put on the hidden list, so being listed is not enough to keep it away.
    EXPECT_TRUE(SetupPanel("100", Store::appStore, newIPhoneApp(4), {}, &preferences).shows());
}

// A stored text, the keys read out of it, and the text that hiding "A" must leave behind.
struct HideListCase {
    const char* name;
    const char* stored;
    std::vector<std::string> keys;
    const char* afterHidingA;
};

class SetupHideListText : public ::testing::TestWithParam<HideListCase> {};

// Takes the list apart and writes it back without any panel. Hiding works on the parsed keys, so
// stray commas vanish when the text is written and a key already present is not added twice:
// ",B,,A," holds B and A, and hiding A gives "B,A".
TEST_P(SetupHideListText, dropsEmptyPiecesAndMatchesWholeKeysOnly)
{
    const auto& c = GetParam();
    EXPECT_EQ(SetupHideList::keys(c.stored), c.keys);
    EXPECT_EQ(SetupHideList::hiding(c.stored, "A"), c.afterHidingA);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupHideListText,
    ::testing::Values(HideListCase{"empty", "", {}, "A"},
                      HideListCase{"otherApp", "B", {"B"}, "B,A"},
                      HideListCase{"emptyPieces", ",B,,A,", {"B", "A"}, "B,A"},
                      // "A2" and "xA" are other apps' keys: A is not hidden by them.
                      HideListCase{"lookalikes", "A2,xA", {"A2", "xA"}, "A2,xA,A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The split gives the odd country to the first column: five become three and two, read as us, fr,
// de and then jp, it. A single country leaves the second column empty but still present, so both
// can be indexed without a check.
TEST(CountryLadder, runsDownTheFirstColumnThenTheSecond)
{
    std::vector<CountryBands> five;
    for (const char* code : {"us", "fr", "de", "jp", "it"})
        five.push_back({code, {}});
    const auto columns = CountryLadder::columns(five);
    ASSERT_EQ(columns[0].size(), 3u);
    ASSERT_EQ(columns[1].size(), 2u);
    EXPECT_EQ(columns[0][2].country, "de");
    EXPECT_EQ(columns[1][0].country, "jp");
    EXPECT_EQ(CountryLadder::columns({five.front()})[1].size(), 0u);
}

TEST(CountryLadder, countsEveryTrackedKeywordAndOpensTheCountry)
{
    Bands mixed;
    // The total includes keywords that could not be measured: 2 in the top 10, 1 corrected and 1
    // without a measure make the "/4" below. The empty bands give "/0", and that country still has
    // its line.
    mixed.top10 = 2;
    mixed.corrected = 1;
    mixed.noMeasure = 1;
    std::vector<std::string> opened;
    CountryLadder ladder({{"fr", mixed}, {"us", Bands{}}},
                         [&](const std::string& code) { opened.push_back(code); });
    testing::render(ladder, {720, 200}, Appearance::light);
    const auto texts = overviewPanelTexts(ladder);
    EXPECT_TRUE(texts.contains("BY COUNTRY"));
    EXPECT_TRUE(texts.contains("/4"));
    EXPECT_TRUE(texts.contains("/0"));
    ASSERT_EQ(ladder.lines().size(), 2u);
    EXPECT_EQ(ladder.lines()[0]->toolTip().contains("France: 2 of 4 keywords in the top 10"), true);
    const auto counts = viewsIn<ToneLabel>(*ladder.lines()[0]);
    const auto top = std::find_if(counts.begin(), counts.end(),
                                  [](const ToneLabel* label) { return label->text() == "2"; });
    // The label has to be found before it is read, since find_if gives the end iterator when no
    // count says "2".
    ASSERT_NE(top, counts.end());
    EXPECT_EQ((*top)->tone(), Palette::signal);
    ladder.lines()[1]->click();
    EXPECT_EQ(opened, std::vector<std::string>{"us"});
}

// Keeps the address as text where a real opener would launch a browser. A test can then check the
// exact page, and also that a click opened nothing.
class RecordingOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override { opened.push_back(url.toString()); }
    std::vector<QString> opened;
};

// Builds a rival without a store face, for tests where only the id, the number of keywords it
// leads on and its countries matter. The id is copied into the name, so it is not moved.
Rival rivalNamed(std::string storeID, std::int64_t ahead, std::vector<std::string> countries = {})
{
    return Rival{storeID, "App " + storeID, std::nullopt, ahead, 2, std::move(countries)};
}

// A rival on a store and the page expected for it; no value means that no address may be built at
// all.
struct PageCase {
    const char* name;
    Store store;
    Rival rival;
    std::optional<QString> page;
};

class RivalPage : public ::testing::TestWithParam<PageCase> {};

// The address is compared as text inside an optional, so a refused page and a wrong page both show
// up as plain mismatches.
TEST_P(RivalPage, isBuiltOnlyFromStoreShapedIdsAndCountries)
{
    const auto page = RivalsPanel::page(GetParam().store, GetParam().rival);
    EXPECT_EQ(page ? std::optional(page->toString()) : std::nullopt, GetParam().page);
}

// The first country names the storefront, "de" out of "de, fr"; without one the App Store falls
// back to "us". A malformed country gets no such fallback and yields no page. Ids are pasted into
// the address, so their shape is checked first: "com.foo&gl=US" would otherwise carry a parameter
// of its own, and "1/../2" would change the path.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalPage,
    ::testing::Values(
        PageCase{"playUpperCasesTheCountry", Store::googlePlay, rivalNamed("com.foo", 1, {"fr"}),
                 QString("https://play.google.com/store/apps/details?id=com.foo&gl=FR")},
        PageCase{"appStoreWithoutCountry", Store::appStore, rivalNamed("123", 1),
                 QString("https://apps.apple.com/us/app/id123")},
        PageCase{"iPadLikeIPhone", Store::iPad, rivalNamed("123", 1, {"de", "fr"}),
                 QString("https://apps.apple.com/de/app/id123")},
        PageCase{"appStoreLetters", Store::appStore, rivalNamed("12a", 1), std::nullopt},
        PageCase{"playQuery", Store::googlePlay, rivalNamed("com.foo&gl=US", 1), std::nullopt},
        PageCase{"playPath", Store::mac, rivalNamed("1/../2", 1), std::nullopt},
        PageCase{"badCountry", Store::appStore, rivalNamed("123", 1, {"f/"}), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RivalsPanel, opensTheStorePageThroughTheOpener)
{
    RecordingOpener opener;
    // The second id holds a slash, so no page can be built for it. Its card is still there and can
    // be clicked, but the opener must hear of the first rival only.
    RivalsPanel panel({rivalNamed("com.foo", 1, {"fr"}), rivalNamed("bad/id", 1)},
                      Store::googlePlay, {}, {}, {}, nullptr, opener);
    testing::render(panel, {720, 300}, Appearance::light);
    ASSERT_EQ(panel.links().size(), 2u);
    panel.links()[0]->click();
    panel.links()[1]->click();
    EXPECT_EQ(opener.opened,
              std::vector<QString>{"https://play.google.com/store/apps/details?id=com.foo&gl=FR"});
    EXPECT_TRUE(overviewPanelTexts(panel).contains("keyword ahead"));
}

TEST(RivalsPanel, foldsToThreeUntilShownAllForEveryPage)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    RecordingOpener opener;
    std::vector<Rival> five;
    // The counts fall from 5 to 1, so the list arrives with the rival ahead on most keywords
    // first.
    for (int i = 1; i <= 5; ++i)
        five.push_back(rivalNamed(std::to_string(i), 6 - i));
    RivalsPanel panel(five, Store::appStore, {}, {}, {}, &preferences, opener);
    EXPECT_EQ(panel.shownRivals().size(), 3u);
    ASSERT_NE(panel.heading().toggleButton(), nullptr);
    EXPECT_EQ(panel.heading().toggleButton()->text(), "Show All 5");
    panel.heading().toggleButton()->click();
    EXPECT_EQ(panel.shownRivals().size(), 5u);
    EXPECT_EQ(panel.heading().toggleButton()->text(), "Show Less");
    // The other page's panel opens expanded too.
    RivalsPanel other(five, Store::appStore, {}, {}, {}, &preferences, opener);
    EXPECT_EQ(other.links().size(), 5u);
    // The reveal delay has stopped growing by index 3, so the fifth card waits no longer than the
    // fourth.
    EXPECT_DOUBLE_EQ(RivalsPanel::revealDelay(4), RivalsPanel::revealDelay(3));
}

TEST(RivalsPanel, withNoOneAheadShowsTheTrophyRowAlone)
{
    RecordingOpener opener;
    RivalsPanel panel({}, Store::appStore, {}, {}, {}, nullptr, opener);
    EXPECT_EQ(panel.heading().toggleButton(), nullptr);
    // Blanks alone count as no detail, hence the trim.
    EXPECT_TRUE(panel.heading().detail().text().trimmed().isEmpty());
    EXPECT_EQ(viewsIn<WatchRow>(panel).size(), 1u);
    EXPECT_TRUE(panel.links().empty());
}

TEST(RivalsPanel, followButtonsFollowTheHostsState)
{
    RecordingOpener opener;
    std::vector<std::string> followed;
    FollowState state;
    // Three ways for a button to get its state: rival 1 is in the followed list passed to the
    // panel, rival 2 was added since, and rival 3 is still being added.
    state.added = {"2"};
    state.adding = {"3"};
    state.running = true;
    RivalsPanel panel(
        {rivalNamed("1", 3), rivalNamed("2", 2), rivalNamed("3", 1)}, Store::appStore, {"1"}, state,
        [&](const Rival& r) { followed.push_back(r.storeID); }, nullptr, opener);
    const auto& buttons = panel.followButtons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0]->following());
    EXPECT_TRUE(buttons[1]->following());
    EXPECT_TRUE(buttons[2]->adding());
    // Clearing both the list and the state must reach buttons that already exist. Rival 1 can be
    // followed again, and its click reports its id to the callback.
    panel.setFollow({}, {});
    EXPECT_FALSE(buttons[0]->following());
    buttons[0]->click();
    EXPECT_EQ(followed, std::vector<std::string>{"1"});
}

// A long name wraps into the two lines its card gives it, or ends with "…" on the second, whole in
// the card's tooltip: never a line cut through, never over the rating below it. The widths run
// over every page width from the window's narrowest to a wide screen, in both languages.
TEST(RivalsPanel, longNamesWrapOrEndWithAnEllipsisAtEveryWidth)
{
    const testing::ScopedReduceMotion still(true);
    RecordingOpener opener;
    const std::vector<Rival> rivals{
        {"1", "Coinwise: Budget & Expenses", AppFace{std::nullopt, 4.8, 212000}, 14, 1, {"us"}},
        {"2",
         "Penny Pilot – Budget Planner, Expense Tracker, Savings Goals & Bill Reminders for "
         "the Whole Family",
         AppFace{std::nullopt, 4.6, 9821},
         3,
         2,
         {"fr"}},
        {"3", "Habitify", AppFace{std::nullopt, 4.7, 12}, 1, 4, {"us"}}};
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped(language);
        // Built inside the language scope, so its texts are made in that language, and then kept
        // through all the widths: the names have to wrap afresh each time the panel is resized.
        RivalsPanel panel(rivals, Store::appStore, {}, {}, {}, nullptr, opener);
        bool someCut = false;
        for (int width = 600; width <= 1200; width += 8) {
            SCOPED_TRACE(width);
            testing::render(panel, {width, 600}, Appearance::light);
            const auto names = viewsIn<ClampedText>(panel);
            // The names, the rivals and the links are matched by index below, so a count that is
            // off must stop the test here.
            ASSERT_EQ(names.size(), rivals.size());
            for (std::size_t i = 0; i < names.size(); ++i) {
                const ClampedText& name = *names[i];
                const QString shown = name.shownText();
                SCOPED_TRACE(shown.toStdString());
                const int lines = name.lineCount(name.width());
                EXPECT_LE(lines, RivalsPanel::kNameLines);
                // Tall enough for every line it shows.
                EXPECT_GE(name.height(), name.heightForWidth(name.width()));
                if (name.cut()) {
                    someCut = true;
                    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
                    // The tooltip holds the name escaped for HTML, so the "&" in the long name is
                    // looked for as "&amp;".
                    EXPECT_TRUE(panel.links()[i]->toolTip().contains(name.text().toHtmlEscaped()));
                } else {
                    EXPECT_EQ(shown, name.text());
                }
                // The rating starts under the name's last line, inside the card.
                const QWidget* texts = name.parentWidget();
                // Only direct children of the name's parent are compared. They share its
                // coordinates, so their y values can be set against the name's without mapping.
                for (const QWidget* below :
                     texts->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                    if (below == &name || below->isHidden()) continue;
                    EXPECT_GT(below->height(), 0);
                    // Measured from the height the text needs at this width, not from the height
                    // the label was given.
                    EXPECT_GE(below->y(), name.y() + name.heightForWidth(name.width()));
                    EXPECT_LE(below->y() + below->height(), texts->height());
                }
            }
        }
        // The longest name is too long for two lines at the narrower widths.
        EXPECT_TRUE(someCut);
    }
}

// Builds a country's chart line. Without a rank the app is not on the chart, and the listed count
// tells how deep the chart was read: 100 gives "Not in top 100", 0 gives a dash. A day without a
// status keeps its dated place in the trace, so gaps are not closed up.
ChartLine chartLineOf(std::string country, std::optional<std::int64_t> rank, std::int64_t listed,
                      std::vector<std::optional<ObservationStatus>> days = {})
{
    ChartLine line;
    line.country = std::move(country);
    line.rank = rank;
    line.listed = listed;
    line.day = kPanelsToday;
    for (std::size_t i = 0; i < days.size(); ++i)
        line.trace.push_back({kPanelsToday.adding(std::int64_t(i)), days[i]});
    return line;
}

// Starts a card with no best line and no countries; tests add what they need. The genre is the one
// whose name the expected texts print as Health & Fitness.
CategoryChartsCard cardIn(CategoryChartsCard::State state, Store store = Store::appStore)
{
    CategoryChartsCard card;
    card.appID = 1;
    card.state = state;
    card.store = store;
    card.genre = 6013;
    return card;
}

TEST(CategoryChartsPanel, storesWithoutChartsSayWhyAndNeverShowTheTable)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    // The table is stored as open and the Mac card even has a ranked country, so only the state of
    // the card can be what keeps the table away.
    preferences.setBoolean(CategoryChartsPanel::kOpenKey, true);
    // Mac and Google Play share this state; the store decides which sentence explains the missing
    // charts.
    auto mac = cardIn(CategoryChartsCard::State::googlePlay, Store::mac);
    mac.countries.push_back({"us", chartLineOf("us", 3, 100), std::nullopt});
    CategoryChartsPanel onMac(mac, &preferences);
    EXPECT_EQ(onMac.titleText(), "Category Charts");
    EXPECT_FALSE(onMac.scopeText());
    EXPECT_EQ(onMac.toggle(), nullptr);
    EXPECT_EQ(onMac.table(), nullptr);
    EXPECT_TRUE(onMac.quietText().startsWith("Apple doesn't publish the Mac App Store"));
    CategoryChartsPanel onPlay(cardIn(CategoryChartsCard::State::googlePlay, Store::googlePlay),
                               &preferences);
    EXPECT_TRUE(onPlay.quietText().startsWith("Google Play doesn't publish"));
    CategoryChartsPanel waiting(cardIn(CategoryChartsCard::State::waiting), &preferences);
    EXPECT_TRUE(waiting.quietText().startsWith("Read once a day after the measurement"));
}

TEST(CategoryChartsPanel, notInAnyChartCountsTheCountries)
{
    auto card = cardIn(CategoryChartsCard::State::read);
    card.countries.push_back({"us", std::nullopt, std::nullopt});
    CategoryChartsPanel one(card, nullptr);
    EXPECT_EQ(one.titleText(), "Category Charts");
    EXPECT_EQ(one.quietText(), "Not in the Health & Fitness charts of your country.");
    // With one country the sentence says "your country"; from two on it gives the number.
    card.countries.push_back({"fr", std::nullopt, std::nullopt});
    EXPECT_EQ(CategoryChartsPanel(card, nullptr).quietText(),
              "Not in the Health & Fitness charts of your 2 countries.");
}

TEST(CategoryChartsPanel, featuresTheBestLineAndOpensTheCountryTable)
{
    const auto measured = [](std::int64_t rank) {
        return std::optional(ObservationStatus::measured(rank));
    };
    auto card = cardIn(CategoryChartsCard::State::read);
    const ChartLine best = chartLineOf("fr", 10, 100, {measured(12), std::nullopt, measured(10)});
    card.best = best;
    card.countries.push_back({"fr", best, chartLineOf("fr", std::nullopt, 100)});
    // The second row covers both ways to a dash: no line at all, and a line whose chart listed
    // nothing.
    card.countries.push_back({"us", std::nullopt, chartLineOf("us", std::nullopt, 0)});
    CategoryChartsPanel panel(card, nullptr);
    testing::render(panel, {720, 500}, Appearance::light);
    EXPECT_EQ(panel.titleText(), "Health & Fitness, Top Free");
    EXPECT_EQ(panel.scopeText(), "France, 28 days");
    ASSERT_NE(panel.canvas(), nullptr);
    EXPECT_TRUE(panel.showsHatchingNote());
    EXPECT_EQ(panel.table(), nullptr);
    ASSERT_NE(panel.toggle(), nullptr);
    EXPECT_EQ(panel.toggle()->text(), "Show All 2");
    panel.toggle()->click();
    ASSERT_NE(panel.table(), nullptr);
    QStringList readings;
    for (const ChartCell* cell : viewsIn<ChartCell>(*panel.table()))
        readings.append(cell->reading());
    // Two cells for each country, row by row: France is 10th on one chart and absent from the 100
    // read on the other, the United States has no reading on either.
    EXPECT_EQ(readings, (QStringList{"#10", "Not in top 100", "—", "—"}));
}

// The featured rank, then its week's move 8 points after it on the same baseline, in every
// language: the move is never drawn under the figure.
TEST(CategoryChartsPanel, setsTheMoveAfterTheRankOnItsBaseline)
{
    auto card = cardIn(CategoryChartsCard::State::read);
    ChartLine best = chartLineOf("fr", 3, 100, {ObservationStatus::measured(3)});
    // A positive change is a climb, so 8 must read "up 8 places".
    best.change = 8;
    card.best = best;
    card.countries.push_back({"fr", best, std::nullopt});
    CategoryChartsPanel panel(card, nullptr);
    testing::render(panel, {720, 500}, Appearance::light);
    const auto figures = viewsIn<OrdinalFigure>(panel);
    ASSERT_EQ(figures.size(), 1u);
    const OrdinalFigure& rank = *figures.front();
    const ToneLabel* move = nullptr;
    for (const ToneLabel* label : viewsIn<ToneLabel>(panel)) {
        if (label->text() == "up 8 places") move = label;
    }
    ASSERT_NE(move, nullptr);
    // The figure and the move may sit in different parents, so both are mapped to the panel before
    // they are compared.
    const QRect rankFrame(rank.mapTo(&panel, QPoint(0, 0)), rank.size());
    const QRect moveFrame(move->mapTo(&panel, QPoint(0, 0)), move->size());
    EXPECT_EQ(rankFrame.width(), rank.sizeHint().width());
    // QRect::right() is the last pixel inside the frame, so one more gives the first pixel after
    // it, and then come the 8 points of space. A figure at 10 that is 30 wide ends at 39, which
    // puts the move at 48.
    EXPECT_EQ(moveFrame.left(), rankFrame.right() + 1 + 8);
    const double rankBaseline = rankFrame.top() + rank.baseline();
    const double moveBaseline = moveFrame.top() + BaselineRow::labelBaseline(*move, move->height());
    // One pixel of tolerance allows for rounding when widgets are placed on whole pixels.
    EXPECT_NEAR(rankBaseline, moveBaseline, 1);
}

TEST(CategoryCanvas, mapsWithAtLeastAUnitScale)
{
    // The expected points fit a left inset of 28 and a plot 32 narrower than the canvas but at
    // least 1 wide. At width 20 that gives 28 + 1 = 29, at 232 it gives 28 + 0.5 * 200 = 128.
    // Without the lower bound the narrow canvas would draw backwards. Vertically, 8 is kept free
    // at both ends: 8 + 88 = 96.
    EXPECT_EQ(CategoryCanvas::map({1, 0}, 20, 104), QPointF(29, 8));
    EXPECT_EQ(CategoryCanvas::map({0.5, 1}, 232, 104), QPointF(128, 96));
}

} // namespace
} // namespace tallisk
