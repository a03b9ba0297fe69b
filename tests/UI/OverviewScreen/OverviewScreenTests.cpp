/*
 * Builds the overview page from hand-made inputs and checks what it shows, how it lays itself out
 * and what its buttons open. Most tests take `fiveKeywords`, change the fields they care about and
 * pass the result to `overviewScreen`, whose callbacks write into an `OverviewOpened` that the
 * test reads afterwards. `render` lays the page out at a given size, after which `overviewTexts`
 * and `stepRows` read the widget tree. The recorder and the opener are handed over by reference,
 * so each test declares them before the screen and they outlive it. The two geometry tests at the
 * end construct the screen directly, because they need its scrolling form and real shown widgets.
 */
#include "OverviewScreen/OverviewScreen.h"

#include "Instruments/InstrumentText.h"
#include "Instruments/RankScaleView.h"
#include "Instruments/SegmentButton.h"
#include "Links/UrlOpener.h"
#include "DayPanels/CountryLadder.h"
#include "OverviewScreen/SetupPanel.h"
#include "Strings/Language.h"
#include "Strings/OverviewScale.h"
#include "Trends/DailyCanvas.h"
#include "Trends/TopTenDaysChart.h"
#include "Rows/OpenRow.h"
#include "Seals/StatusPill.h"
#include "Switches/StoreSwitch.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"

#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The instant in the seal of `fiveKeywords` spells out this same date on its own. Change both
// together, because a test expects the seal to say "today".
const Day kOverviewDay{2026, 6, 10};

// Does nothing with a link, so no test can launch a browser.
class OverviewNoOpener final : public UrlOpener {
public:
    void open(const QUrl&) override {}
};

// Collects the non-empty texts below `root`, keeping duplicates: some tests count how often a text
// appears, not just whether it does.
QStringList overviewTexts(const QWidget& root)
{
    QStringList texts;
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        // `isVisibleTo` asks whether the child would show if `root` did, so a root that is not on
        // screen still yields its texts, while anything inside a hidden panel is left out.
        if (!child->isVisibleTo(&root)) continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(child)) text = label->text();
        // The cast goes by the C++ type and so needs no Qt meta-object on `WrappedText`.
        if (const auto* wrapped = dynamic_cast<const WrappedText*>(child)) text = wrapped->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(child)) text = button->text();
        if (!text.isEmpty()) texts.append(text);
    }
    return texts;
}

// Counts the country ladders that are not hidden themselves. Unlike `overviewTexts`, it does not
// look at whether a parent is hidden.
int laddersIn(const QWidget& root)
{
    const auto all = root.findChildren<QWidget*>();
    return int(std::count_if(all.begin(), all.end(), [](QWidget* child) {
        return dynamic_cast<CountryLadder*>(child) != nullptr && !child->isHidden();
    }));
}

// Status and rank both come from the one optional, so they cannot disagree: a rank gives a
// measured status, and `std::nullopt` gives a not-ranked status with an empty rank.
KeywordRow rankedRow(std::int64_t phrase, std::string keyword, std::string country,
                     std::optional<std::int64_t> rank)
{
    KeywordRow row;
    row.phraseID = phrase;
    row.keyword = std::move(keyword);
    row.country = std::move(country);
    row.status = rank ? ObservationStatus::measured(*rank) : ObservationStatus::notRanked(250);
    row.rank = rank;
    return row;
}

// An App Store app ranked 2, 7, 30 and 120 on four keywords and unranked on a fifth, in the
// United States and France, measured completely at 07:05.
OverviewInputs fiveKeywords(std::int64_t appID)
{
    OverviewInputs inputs;
    // The same app goes into both halves of the inputs. A test that changes the app or its id in
    // one half leaves the other as it was.
    const TrackedApp app{appID, Store::appStore, "100", "Habits", true, std::nullopt};
    inputs.today.app = app;
    inputs.today.day = kOverviewDay;
    // Seven hours and five minutes past midnight UTC. The screens are built with
    // `Calendar::utc()`, so the seal reads 07:05 whatever the machine's time zone.
    inputs.today.seal.value =
        SealState::Complete{10,
                            std::chrono::sys_days{std::chrono::year{2026} / 6 / 10} +
                                std::chrono::hours{7} + std::chrono::minutes{5},
                            2, 0};
    inputs.today.headline = "Two keywords went up this week.";
    inputs.overview.app = app;
    inputs.overview.day = kOverviewDay;
    // These totals are set by hand and must match the rows below: five rows, three in "us" and two
    // in "fr".
    inputs.overview.keywords = 5;
    inputs.overview.countries = 2;
    // One row falls in each band of the scale: 2 in Top 3, 7 in 4 to 10, 30 in 11 to 50, 120 in 51
    // to 250, and the last in Not ranked. The segment test relies on this spread.
    inputs.overview.rows = {rankedRow(1, "habit", "us", 2), rankedRow(2, "habits", "us", 7),
                            rankedRow(3, "tracker", "fr", 30), rankedRow(4, "routine", "fr", 120),
                            rankedRow(5, "daily", "us", std::nullopt)};
    return inputs;
}

// Records what the page asked to open. Every call adds to it, so a test can tell one opening from
// two.
struct OverviewOpened {
    // The filter and the country of each request, in order; the country is empty when the page
    // passes none.
    std::vector<std::pair<KeywordFilter, std::optional<std::string>>> keywords;
    int steps = 0;
};

// Returns a screen without a parent, which the caller must own; the tests put it straight into a
// `unique_ptr`. `opened` is captured by reference and must live as long as the screen can call
// back.
OverviewScreen* overviewScreen(OverviewInputs inputs, OverviewOpened& opened,
                               OverviewNoOpener& opener, bool motion = false)
{
    OverviewActions actions;
    actions.openKeywords = [&opened](KeywordFilter filter, std::optional<std::string> country) {
        opened.keywords.emplace_back(filter, std::move(country));
    };
    actions.steps = [&opened] { ++opened.steps; };
    // The `false` before `motion` builds the page without its scroll area; the geometry tests pass
    // `true` there.
    return new OverviewScreen(std::move(inputs), std::move(actions), Calendar::utc(), std::nullopt,
                              nullptr, opener, false, motion);
}

// No country is chosen, so both the heading and the "See All" button count all five rows.
TEST(OverviewScreen, headsThePageWithTheDaysSealAndTheScaleOfEveryKeyword)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(fiveKeywords(11), opened, opener));
    testing::render(*screen, {1440, 900}, Appearance::light);
    const auto texts = overviewTexts(*screen);
    EXPECT_TRUE(texts.contains("Measured today at 07:05"));
    EXPECT_TRUE(texts.contains("WHERE YOUR 5 KEYWORDS STAND"));
    EXPECT_TRUE(texts.contains("Today. Rank 1 on the left; each line is one keyword."));
    EXPECT_TRUE(texts.contains("Two keywords went up this week."));
    EXPECT_TRUE(texts.contains("See All 5 Keywords"));
    ASSERT_NE(screen->scale(), nullptr);
    EXPECT_TRUE(screen->wide());
}

// Pins the exact switch: 980 is still wide and 979 is not. The same screen is laid out twice, so
// it must also react to a resize and not only decide when built.
TEST(OverviewScreen, aNarrowPageStacksItsRows)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(fiveKeywords(12), opened, opener));
    testing::render(*screen, {980, 900}, Appearance::light);
    EXPECT_TRUE(screen->wide());
    testing::render(*screen, {979, 900}, Appearance::light);
    EXPECT_FALSE(screen->wide());
}

// The first sight is remembered per app id across screens, so the order of construction matters
// here. Another test that showed id 21 with motion in the same process would break this one.
TEST(OverviewScreen, sweepsTheScaleInOnlyTheFirstTimeAnAppShowsWithMotion)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    // Without motion the screen reports no first sight and does not use it up either: the next
    // screen for id 21 still gets it.
    std::unique_ptr<OverviewScreen> still(overviewScreen(fiveKeywords(21), opened, opener, false));
    EXPECT_FALSE(still->firstSight());
    std::unique_ptr<OverviewScreen> first(overviewScreen(fiveKeywords(21), opened, opener, true));
    EXPECT_TRUE(first->firstSight());
    std::unique_ptr<OverviewScreen> again(overviewScreen(fiveKeywords(21), opened, opener, true));
    EXPECT_FALSE(again->firstSight());
    // An app without an id has nothing to be remembered by, so it gets no sweep even with motion
    // on and no earlier screen.
    auto noID = fiveKeywords(22);
    noID.overview.app.id.reset();
    std::unique_ptr<OverviewScreen> unsaved(overviewScreen(noID, opened, opener, true));
    EXPECT_FALSE(unsaved->firstSight());
}

// `choose("fr")` leaves the rows ranked 30 and 120, so the heading must say 2 although
// `inputs.overview.keywords` still holds 5.
TEST(OverviewScreen, choosingACountryNarrowsTheScaleAndTheKeywordsItOpens)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(fiveKeywords(31), opened, opener));
    screen->choose("fr");
    testing::render(*screen, {1440, 900}, Appearance::light);
    const auto texts = overviewTexts(*screen);
    EXPECT_TRUE(texts.contains("WHERE YOUR 2 KEYWORDS STAND"));
    // The scope sentence does not name the chosen country: the menu does.
    EXPECT_TRUE(texts.contains("Today. Rank 1 on the left; each line is one keyword."));
}

TEST(OverviewScreen, theScaleSegmentsOpenTheirBandInTheKeywords)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(fiveKeywords(32), opened, opener));
    testing::render(*screen, {1440, 900}, Appearance::light);
    std::vector<std::string> bands;
    for (const auto& segment : screen->scale()->scaleLayout().segments)
        bands.push_back(segment.title);
    // The order matters as much as the titles, since the button is picked by its index below: 1 is
    // "4 to 10", which holds only the keyword ranked 7.
    EXPECT_EQ(bands, (std::vector<std::string>{"Top 3", "4 to 10", "11 to 50", "51 to 250",
                                               "Not ranked"}));
    ASSERT_EQ(screen->scale()->segmentButtons().size(), 5U);
    SegmentButton& second = *screen->scale()->segmentButtons()[1];
    // The expected text goes through `plainToolTip` too, so the comparison holds whatever form
    // that function gives a tooltip.
    EXPECT_EQ(second.toolTip(), plainToolTip("4 to 10: 1 keyword. Opens it in Keywords."));
    // `click()` runs the connected handler before it returns, so the recorder can be read at once,
    // without turning the event loop.
    second.click();
    ASSERT_EQ(opened.keywords.size(), 1U);
    EXPECT_EQ(opened.keywords[0].first, KeywordFilter::segment(RankSegment::fourToTen));
    EXPECT_EQ(opened.keywords[0].second, std::nullopt);
}

// Makes `count` steps that differ only by their word, with ids "competitorWord|word0",
// "competitorWord|word1" and so on. `stepRows` finds the rows by that prefix, so the two must
// change together.
std::vector<NextStep> competitorWordSteps(const TrackedApp& app, int count)
{
    std::vector<NextStep> steps;
    for (int index = 0; index < count; ++index) {
        const std::string word = "word" + std::to_string(index);
        steps.emplace_back("competitorWord|" + word, NextStep::Kind::competitorWord, app, word,
                           std::vector<std::string>{"us"});
    }
    return steps;
}

// Finds the rows of the competitor-word steps only; a row for another kind of step is not counted.
std::vector<OpenRow*> stepRows(const QWidget& root)
{
    // What a rebuild discarded goes once the event loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<OpenRow*> rows;
    // A row carries its step's id as object name, which tells the step rows from other `OpenRow`
    // widgets on the page.
    for (auto* row : testing::typedChildren<OpenRow>(root))
        if (row->objectName().startsWith("competitorWord|")) rows.push_back(row);
    return rows;
}

// One number of steps and what the panel must show for it.
struct OverviewStepsCase {
    const char* name;
    int steps;
    std::size_t rows;
    bool detail;
    // The test reads only whether this holds a value; the text it looks for is built from `steps`.
    std::optional<QString> toggle;
};

class OverviewNextSteps : public ::testing::TestWithParam<OverviewStepsCase> {};

// At most three rows show, whatever the number of steps. The empty message appears only at zero,
// and "See All" only once some steps are left out.
TEST_P(OverviewNextSteps, listTheFirstThreeAndLeadToTheToDoPage)
{
    auto inputs = fiveKeywords(33);
    inputs.steps = competitorWordSteps(inputs.today.app, GetParam().steps);
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(inputs, opened, opener));
    testing::render(*screen, {1440, 900}, Appearance::light);
    const auto texts = overviewTexts(*screen);
    const auto rows = stepRows(*screen);
    EXPECT_EQ(rows.size(), GetParam().rows);
    EXPECT_EQ(texts.contains("read from your measurements"), GetParam().detail);
    EXPECT_EQ(texts.contains("Nothing to change for now: Ranquill suggests changes as soon as "
                             "your measurements show one."),
              GetParam().steps == 0);
    // The text is searched for in every case, so with three steps this proves that "See All (3)"
    // is absent.
    EXPECT_EQ(texts.contains("See All (" + QString::number(GetParam().steps) + ")"),
              GetParam().toggle.has_value());
    if (!rows.empty()) {
        // Each row carries the heading itself, so it must appear as often as there are rows, not
        // once for the panel.
        EXPECT_EQ(texts.count(QString::fromUtf8("YOUR COMPETITORS’ WORDS")),
                  qsizetype(GetParam().rows));
        // A click on a row leads to the to-do page through the `steps` action, and must do so
        // exactly once.
        rows.back()->click();
        EXPECT_EQ(opened.steps, 1);
    }
}

// Three is the edge case: the list is full but nothing is left out, so there is no toggle. Five
// gives the same three rows and the toggle with the full count.
INSTANTIATE_TEST_SUITE_P(Cases, OverviewNextSteps,
                         ::testing::Values(OverviewStepsCase{"none", 0, 0, false, std::nullopt},
                                           OverviewStepsCase{"three", 3, 3, true, std::nullopt},
                                           OverviewStepsCase{"five", 5, 3, true,
                                                             QString("See All (5)")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The id is built from the app's id, so the same words for two apps make two distinct steps, such
// as "local|35" and "local|36". An app without an id gives "local|0".
NextStep localWordsStep(const TrackedApp& app, std::vector<std::string> words)
{
    NextStep step("local|" + std::to_string(app.id.value_or(0)), NextStep::Kind::localWords, app,
                  std::nullopt, {"de"});
    LocalWordsReading reading;
    // `words` is this function's own copy, so moving out of it leaves the caller's list whole for
    // the next step.
    for (auto& word : words)
        reading.words.push_back({std::move(word), "concept", {"en"}, false, {"de", "at"}, {1}});
    step.localWords = reading;
    return step;
}

// The product's App Store and Google Play apps get the same local words: two steps that read
// alike are still two steps, each with its row, and the count behind "See All" counts both, so
// four steps give three rows and the toggle.
TEST(OverviewScreen, stepsThatReadAlikeKeepARowAndACountEach)
{
    auto inputs = fiveKeywords(35);
    TrackedApp play = inputs.today.app;
    // The step id comes from this number; with the same id as the App Store app, both rows would
    // have one name.
    play.id = 36;
    play.store = Store::googlePlay;
    const std::vector<std::string> words{"bill reminders", "budget", "expenses"};
    // The two local steps come first and two competitor steps follow. Three of the four get a row,
    // so "competitorWord|word1" is the one left out.
    inputs.steps = {localWordsStep(inputs.today.app, words), localWordsStep(play, words)};
    auto more = competitorWordSteps(inputs.today.app, 2);
    inputs.steps.insert(inputs.steps.end(), more.begin(), more.end());
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(inputs, opened, opener));
    testing::render(*screen, {1440, 900}, Appearance::light);
    const auto texts = overviewTexts(*screen);
    EXPECT_EQ(texts.count(QString::fromUtf8(
                  "Use the local words for “bill reminders” and 2 other keywords")),
              2);
    EXPECT_TRUE(texts.contains("See All (4)"));
    std::vector<QString> shown;
    // `stepRows` would miss the local rows, so each row is matched against the ids of all four
    // steps instead.
    for (const auto* row : testing::typedChildren<OpenRow>(*screen)) {
        const bool step =
            std::any_of(inputs.steps.begin(), inputs.steps.end(), [row](const NextStep& each) {
                return row->objectName() == toQString(each.id);
            });
        if (step) shown.push_back(row->objectName());
    }
    // Sorting makes the comparison independent of the order in which the widgets are found.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<QString>{"competitorWord|word0", "local|35", "local|36"}));
}

// A new to-do report changes the steps' panel and leaves the rest of the page as it was built:
// the scale and the country chosen stay.
TEST(OverviewScreen, newStepsChangeOnlyTheirPanelInPlace)
{
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(fiveKeywords(34), opened, opener));
    testing::render(*screen, {1440, 900}, Appearance::light);
    screen->choose("fr");
    // Taken after `choose`, so a rebuild caused by the choice cannot matter. The pointer is kept
    // for its identity: the same address after `setSteps` shows that the scale was not replaced.
    RankScaleView* scale = screen->scale();
    ASSERT_TRUE(stepRows(*screen).empty());

    screen->setSteps(competitorWordSteps(screen->app(), 5));
    testing::render(*screen, {1440, 900}, Appearance::light);
    EXPECT_EQ(stepRows(*screen).size(), 3u);
    EXPECT_TRUE(overviewTexts(*screen).contains("See All (5)"));
    EXPECT_EQ(screen->scale(), scale);
    EXPECT_EQ(screen->country(), std::optional<std::string>("fr"));

    // An empty list must take the rows away again, not leave the last ones standing.
    screen->setSteps({});
    testing::render(*screen, {1440, 900}, Appearance::light);
    EXPECT_TRUE(stepRows(*screen).empty());
}

// The three inputs that decide the state of the store figures, and the state expected from them.
struct OverviewFiguresCase {
    const char* name;
    bool downloads;
    bool accountSaved;
    // Empty means that no traffic reading exists yet, which is different from one that failed.
    std::optional<HistoryStatus> traffic;
    StoreFigures figures;
};

class OverviewStoreFigures : public ::testing::TestWithParam<OverviewFiguresCase> {};

// The state is read straight after construction; it needs no layout.
TEST_P(OverviewStoreFigures, followDownloadsThenTheAccountThenTheTrafficReading)
{
    auto inputs = fiveKeywords(41);
    if (GetParam().downloads) inputs.overview.downloads = StoreDownloads{10, 5, kOverviewDay};
    inputs.accountSaved = GetParam().accountSaved;
    inputs.overview.trafficStatus = GetParam().traffic;
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(inputs, opened, opener));
    EXPECT_EQ(screen->storeFigures(), GetParam().figures);
}

// Each case sets up a rival reason that must lose. Downloads give `known` despite a missing
// account and a failed reading, and a missing account gives `notConnected` despite the failed
// reading. Only with an account and no reading is the state `waiting`.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverviewStoreFigures,
    ::testing::Values(
        OverviewFiguresCase{"downloadsWin", true, false, HistoryStatus::failed("offline"),
                            StoreFigures::known},
        OverviewFiguresCase{"noAccount", false, false, HistoryStatus::failed("offline"),
                            StoreFigures::notConnected},
        OverviewFiguresCase{"noReadingYet", false, true, std::nullopt, StoreFigures::waiting}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OverviewScreen, findsThePhraseOfAKeywordInACountry)
{
    auto inputs = fiveKeywords(51);
    // Repeats "habit" in "us" under phrase 9. The lookup must return phrase 1, the first row that
    // matches, and a match needs both the keyword and the country: "habit" in "fr" finds nothing.
    inputs.overview.rows.push_back(rankedRow(9, "habit", "us", 3));
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> screen(overviewScreen(inputs, opened, opener));
    EXPECT_EQ(screen->phraseID("habit", "us"), 1);
    EXPECT_EQ(screen->phraseID("habit", "fr"), std::nullopt);
}

// The ladder follows `today.countries`; `overview.countries` stays 2 for both screens. Each screen
// receives its own copy of the inputs, so adding "fr" later does not touch the first one.
TEST(OverviewScreen, laddersTheCountriesOnlyFromTwoOn)
{
    auto inputs = fiveKeywords(61);
    inputs.today.countries = {{"us", {}}};
    OverviewOpened opened;
    OverviewNoOpener opener;
    std::unique_ptr<OverviewScreen> one(overviewScreen(inputs, opened, opener));
    EXPECT_EQ(laddersIn(*one), 0);
    inputs.today.countries.push_back({"fr", {}});
    std::unique_ptr<OverviewScreen> two(overviewScreen(inputs, opened, opener));
    EXPECT_EQ(laddersIn(*two), 1);
}

// The overview of `fiveKeywords` with thirty days in the top ten, two of them never measured and
// a listing change on the last: the top-ten chart carries all its notes.
OverviewInputs withHatchedDays(OverviewInputs inputs)
{
    OverviewTrends trends;
    trends.appID = inputs.overview.app.id.value_or(1);
    TopTenDays& days = trends.days;
    days.appID = trends.appID;
    days.today = kOverviewDay;
    // Both ends count, so 29 days back from June 10 gives thirty days, starting on May 12.
    days.firstMeasured = kOverviewDay.adding(-29);
    // Days 10 and 11 get no tally at all, which is how an unmeasured day is expressed. Counted
    // from May 12 as day 0, they are May 22 and May 23.
    for (std::int64_t i = 0; i < 30; ++i)
        if (i != 10 && i != 11)
            days.tallies[kOverviewDay.adding(i - 29)]["us"] = DayTally{3, 1, 3, 3, 3, 3};
    // Dated June 9, the day before `kOverviewDay`. This change and the gap above account for the
    // two notes that the layout test expects.
    days.changes = {
        ChartEvent{kOverviewDay.adding(-1), std::nullopt, {ListingField::subtitle}, {"us"}}};
    inputs.trends = trends;
    return inputs;
}

TEST(OverviewScreen, theScaleCaptionAndTheTopTenNotesStandClearInTheWindowsSizes)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        // Set before the screen is built and held for the whole pass, because the expected note is
        // also looked up in the current language.
        const Strings::ScopedLanguage scoped{language};
        // The page beside the sidebar in windows of 1120×728, 1366×768 and 1440×900.
        for (const QSize page : {QSize(864, 680), QSize(1110, 720), QSize(1184, 852)}) {
            OverviewNoOpener opener;
            // Scrolling, as the window holds it.
            auto screen = std::make_unique<OverviewScreen>(
                withHatchedDays(fiveKeywords(1)), OverviewActions{}, Calendar::utc(), std::nullopt,
                nullptr, opener, true, false);
            // Real geometry is needed here: the size is set, the window shown and the pending
            // events handled before any position is read.
            screen->resize(page);
            screen->show();
            QApplication::processEvents();
            // Added to the failure messages, since the same checks run for every page width.
            const std::string at = std::to_string(page.width());

            const RankScaleView* scale = nullptr;
            for (const QWidget* child : screen->findChildren<QWidget*>())
                if (const auto* found = dynamic_cast<const RankScaleView*>(child)) scale = found;
            ASSERT_NE(scale, nullptr);
            const QWidget& ruler = scale->ruler();
            // The caption is drawn, not a widget, so its rectangle is computed from the ruler's
            // laid-out width and then moved into the screen's coordinates, where it can be
            // compared with the labels.
            const QRectF caption =
                RankScaleView::scaleCaptionRect(ScaleGeometry{double(ruler.width())})
                    .translated(ruler.mapTo(screen.get(), QPoint()));
            // The caption must end inside the ruler with the clearance to spare, or whatever
            // follows the ruler would crowd it.
            EXPECT_LE(caption.bottom() + RankScaleView::kCaptionClearance,
                      ruler.mapTo(screen.get(), QPoint()).y() + ruler.height())
                << at;
            // Rectangles that only touch do not intersect in Qt, so a label may border on the
            // caption but not overlap it.
            for (const SegmentButton* button : scale->segmentButtons())
                for (const QLabel* label : button->findChildren<QLabel*>())
                    EXPECT_FALSE(caption.intersects(
                        QRectF(label->mapTo(screen.get(), QPoint()), label->size())))
                        << at << " " << label->text().toStdString();

            const TopTenDaysChart* chart = nullptr;
            for (const QWidget* child : screen->findChildren<QWidget*>())
                if (const auto* found = dynamic_cast<const TopTenDaysChart*>(child)) chart = found;
            ASSERT_NE(chart, nullptr);
            ASSERT_EQ(chart->notes().size(), 2) << at;
            EXPECT_TRUE(chart->notes().front().contains(
                upperInLanguage(Strings::OverviewScale::hatched())));
            // The lower edge of the plot in screen coordinates; no label of the chart may start
            // above it.
            const int plotBottom =
                chart->canvas()->mapTo(screen.get(), QPoint()).y() + chart->canvas()->height();
            for (const QLabel* label : chart->findChildren<QLabel*>()) {
                const std::string text = label->text().toStdString();
                const QWidget* notes = label->parentWidget();
                EXPECT_TRUE(notes->rect().contains(label->geometry())) << at << " " << text;
                EXPECT_TRUE(chart->rect().contains(notes->geometry())) << at << " " << text;
                EXPECT_GE(label->mapTo(screen.get(), QPoint()).y(), plotBottom)
                    << at << " " << text;
                // The height of a wrapped label depends on the width it was given, so its size
                // hint will not do. A label lower than the height it needs would cut its text off.
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << at << " " << text;
            }
        }
    }
}

// While measuring, the long measuring pill and the store switch stay inside the page at the
// window's common widths, in both languages: the instruments go under the app's name and wrap
// rather than widening the page past its scroll view.
TEST(OverviewScreen, theHeaderFitsThePageWhileMeasuring)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage scoped{language};
        // The page beside the sidebar in windows of 1120×728 and 1366×768.
        for (const QSize page : {QSize(864, 680), QSize(1110, 720)}) {
            auto inputs = fiveKeywords(1);
            // A partial seal puts the header in its measuring state, the one with the long pill.
            inputs.today.seal.value = SealState::Partial{3, 0};
            inputs.overview.downloads = StoreDownloads{123456, 98765, kOverviewDay};
            inputs.stores = {Store::appStore, Store::googlePlay};
            OverviewActions actions;
            actions.chooseStore = [](Store) {};
            OverviewNoOpener opener;
            auto screen = std::make_unique<OverviewScreen>(std::move(inputs), std::move(actions),
                                                           Calendar::utc(), std::nullopt, nullptr,
                                                           opener, true, false);
            screen->resize(page);
            screen->show();
            QApplication::processEvents();
            const std::string at = std::to_string(page.width());
            const auto* scroll = screen->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            const QWidget& viewport = *scroll->viewport();
            // Content wider than the viewport would have to scroll sideways, even if each widget
            // checked below happened to fit.
            EXPECT_LE(scroll->widget()->width(), viewport.width()) << at;
            // Checks the horizontal extent only, since the page may scroll down. `QRect::right()`
            // is left plus width minus one, so a widget flush with the edge passes: left 700 and
            // width 164 in a viewport of 864 give 863.
            const auto inside = [&](const QWidget& widget) {
                // `mapTo` requires the viewport to be an ancestor of the widget, so this works
                // only for widgets inside the scroll area.
                const QRect shown(widget.mapTo(&viewport, QPoint()), widget.size());
                return shown.left() >= 0 && shown.right() < viewport.width();
            };
            // The header's widgets have no meta-object of their own to be found by.
            const StatusPill* pill = nullptr;
            const StoreSwitch* storeSwitch = nullptr;
            // Counted so that the check inside the loop cannot pass merely because no segment was
            // found.
            int segments = 0;
            for (const QWidget* child : screen->findChildren<QWidget*>()) {
                // A hidden widget takes no part in the layout, so its geometry says nothing about
                // the page.
                if (child->isHidden()) continue;
                if (const auto* found = dynamic_cast<const StatusPill*>(child)) pill = found;
                if (const auto* found = dynamic_cast<const StoreSwitch*>(child))
                    storeSwitch = found;
                if (dynamic_cast<const SegmentButton*>(child) != nullptr) {
                    ++segments;
                    EXPECT_TRUE(inside(*child)) << at;
                }
            }
            EXPECT_GT(segments, 0);
            ASSERT_NE(pill, nullptr);
            EXPECT_TRUE(inside(*pill)) << at;
            // Staying inside is not enough: a pill squeezed below its size hint would fit the page
            // but not its text.
            EXPECT_GE(pill->width(), pill->sizeHint().width()) << at;
            ASSERT_NE(storeSwitch, nullptr);
            EXPECT_TRUE(inside(*storeSwitch)) << at;
        }
    }
}

} // namespace
} // namespace tallisk
