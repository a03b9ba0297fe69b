/*
 * Checks what the store history screen shows for a given model, and that the imported data reaches
 * that screen through the app model. One test walks the whole path, from rows saved in a database
 * to the page's labels. The others build a `StoreHistoryModel` by hand, pass it to a
 * `StoreHistoryScreen` and read the widget tree. The helpers at the top do that reading by text or
 * by view type. The last tests cover `DailyChart` alone, down to the pixels it draws.
 */
#include "StoreHistoryScreen/StoreHistoryScreen.h"

#include "AppModel/AppModel.h"
#include "Pages/PageSwitch.h"
#include "Controls/InkButton.h"
#include "Controls/TextLinkButton.h"
#include "ReadModels/StoreHistory.h"
#include "Records/ListingSnapshot.h"
#include "Records/SearchTrafficCount.h"
#include "ConnectionsGuide/ConnectionsGuideView.h"
#include "Snapshot/Snapshot.h"
#include "Storage/TalliskDatabase.h"
#include "StoreHistoryScreen/StoreHistoryPage.h"
#include "StoreHistoryScreen/TrafficViews.h"
#include "Strings/Language.h"
#include "Strings/StoreHistory.h"
#include "Theme/QtText.h"

#include "Model/Support/ModelDataFolder.h"
#include "Model/Support/VirtualModelClock.h"
#include "UI/Support/Render.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace tallisk {
namespace {

// Every text the widget shows, top to bottom, as the labels hold it.
QStringList historyLabelTexts(const QWidget& widget)
{
    // The order is that of Qt's child tree, not of positions on screen, and the index comparisons
    // in the tests below rest on it. Visibility is not asked, so a screen can be read without
    // being shown first.
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts.append(label->text());
    }
    return texts;
}

// How many views of one kind the widget holds (the traffic views carry no meta-object of their own,
// so Qt's own search cannot tell them apart).
template <typename View> int countOf(const QWidget& widget)
{
    int count = 0;
    // The cast also accepts classes derived from `View`. The widget passed in is not counted, only
    // what lies below it.
    for (const QWidget* child : widget.findChildren<QWidget*>())
        count += dynamic_cast<const View*>(child) != nullptr ? 1 : 0;
    return count;
}

// Matches a whole label, case included, not a part of one: "1,200" is found only if some label
// holds exactly that text.
bool shows(const QWidget& widget, std::string_view text)
{
    return historyLabelTexts(widget).contains(toQString(text));
}

// A panel's title shows in upper case.
bool showsTitle(const QWidget& widget, std::string_view title)
{
    // The expected title is raised to upper case too. An `EXPECT_FALSE` with plain `shows` would
    // prove nothing here, since the title in its own case is not what the label holds.
    return historyLabelTexts(widget).contains(toQString(title).toUpper());
}

// The app the hand-built models share. Only Google Play gets a package name as its store ID; the
// other stores, iPad included, get "100".
TrackedApp trafficApp(Store store, bool isMine)
{
    TrackedApp app;
    app.id = 1;
    app.store = store;
    app.storeID = store == Store::googlePlay ? "com.habits" : "100";
    app.name = "Habits: Daily Tracker";
    app.isMine = isMine;
    return app;
}

// An App Store history of the user's own app with an empty archive. The months are computed from
// the days, so the two agree unless a test overwrites one of them.
StoreHistoryModel appStoreHistory(std::optional<HistoryStatus> state,
                                  std::vector<SearchTrafficTotal> days)
{
    AppStoreTraffic traffic;
    traffic.state = std::move(state);
    traffic.days = std::move(days);
    traffic.months = StoreHistory::months(traffic.days);
    return {trafficApp(Store::appStore, true), traffic, {}};
}

// The traffic page on a data folder whose App Store search history was imported: the page area
// reaches the page once the load lands, and the page shows the imported months.
TEST(StoreHistoryPage, showsTheImportedHistoryOfTheAppOnScreen)
{
    // Fixes the language for the scope of the test: the expected strings are looked up in it, and
    // literals such as "Feb 2026" are English.
    const Strings::ScopedLanguage english(UILanguage::en);
    auto data = std::make_shared<testing::ModelDataFolder>();
    const TrackedApp habits = data->app(Store::appStore, "100", "Habits", true);
    const auto at = std::chrono::system_clock::time_point(std::chrono::seconds(1772445600));
    // One day in each of two months, so the page must come up with two month rows. January's total
    // is its single day, 1200, which the page writes as "1,200".
    for (const auto& [text, impressions] :
         {std::pair{"2026-01-30", 1200}, std::pair{"2026-02-02", 34}}) {
        const Day day = *Day::parse(text);
        data->db().saveSearchTraffic(
            *habits.id, AppleReport::engagement,
            {{day, "US", SearchTrafficCount::Metric::impressions, impressions}}, std::set<Day>{day},
            day);
    }
    // The day given here as "2026-02-02" comes back below in the status line as "2 Feb 2026".
    data->db().setHistoryStatus(*habits.id, HistorySource::appStoreSearch,
                                HistoryStatus::ready("2026-02-02"), at);
    // A single archived listing has nothing to differ from, which is why the page is expected to
    // say `noChange()` at the end.
    data->db().saveArchivedListing(*habits.id, "20260105101010", "https://apps.apple.com/app/id100",
                                   ListingSnapshot{{{ListingField::name, "Habits"}}});
    AppModel::Services services;
    services.runtime = data;
    services.clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(std::move(services));
    // Runs the event loop until the refresh coroutine has finished. The app must be in the model
    // before its history page is asked for.
    QCoro::waitFor(model.refresh());
    testing::settleModel();

    PageSwitch area(model);
    model.setPage(Page::storeHistory());
    testing::settleModel();
    // The cast gives null if the area shows some other page, and the assertions then stop the test
    // before a null pointer is used.
    const auto* page = dynamic_cast<const StoreHistoryPage*>(area.shown());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->screen(), nullptr);
    EXPECT_EQ(page->screen()->model().app.id, habits.id);
    EXPECT_TRUE(shows(*page, Strings::StoreHistory::readUpTo("2 Feb 2026")));
    EXPECT_TRUE(shows(*page, "Feb 2026"));
    EXPECT_TRUE(shows(*page, "Jan 2026"));
    EXPECT_TRUE(shows(*page, "1,200"));
    EXPECT_TRUE(shows(*page, Strings::StoreHistory::noChange()));
}

TEST(StoreHistoryScreen, showsACompetitorsArchiveAloneUnderItsLead)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // No traffic at all, as opposed to traffic without days: neither store's search panel may
    // appear, only the archive's.
    StoreHistoryModel model{trafficApp(Store::iPad, false), std::nullopt, {}};
    const StoreHistoryScreen screen(model, false);
    // The app is named "Habits: Daily Tracker", and the heading is expected to keep only the part
    // before the colon, in upper case.
    EXPECT_TRUE(shows(screen, "APP STORE · IPAD · HABITS"));
    EXPECT_TRUE(shows(screen, Strings::StoreHistory::competitorLead()));
    EXPECT_FALSE(showsTitle(screen, Strings::StoreHistory::appStoreSearch()));
    EXPECT_FALSE(showsTitle(screen, Strings::StoreHistory::playListing()));
    EXPECT_TRUE(showsTitle(screen, Strings::StoreHistory::listingChanges()));
}

TEST(StoreHistoryScreen, showsTheChartAndTablesOnlyOnceThereAreDays)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Months without days: no chart, table or note.
    StoreHistoryModel monthsOnly = appStoreHistory(std::nullopt, {});
    // Overwrites the computed months, leaving the days empty. This shows that the days decide
    // whether the chart and table appear: a month alone brings up neither.
    std::get<AppStoreTraffic>(*monthsOnly.traffic).months = {{"2026-01", 5, 1, 0}};
    const StoreHistoryScreen bare(monthsOnly, false);
    EXPECT_TRUE(shows(bare, Strings::StoreHistory::notYet()));
    EXPECT_EQ(countOf<DailyChart>(bare), 0);
    EXPECT_EQ(countOf<MonthTable>(bare), 0);
    EXPECT_FALSE(shows(bare, Strings::StoreHistory::noKeywordsFromApple()));

    // The days lie on both sides of a month's end and so make two months. January's total is its
    // one day, 12345, shown as "12,345"; February's day of zeros still counts as a day.
    const StoreHistoryScreen full(
        appStoreHistory(HistoryStatus::ready("2026-02-01"),
                        {{Day{2026, 1, 31}, 12345, 3, 1}, {Day{2026, 2, 1}, 0, 0, 0}}),
        false);
    ASSERT_EQ(countOf<DailyChart>(full), 1);
    EXPECT_EQ(countOf<MonthTable>(full), 1);
    EXPECT_TRUE(shows(full, "12,345"));
    EXPECT_TRUE(shows(full, Strings::StoreHistory::noKeywordsFromApple()));
    // Newest month first.
    const QStringList texts = historyLabelTexts(full);
    EXPECT_LT(texts.indexOf(QStringLiteral("Feb 2026")), texts.indexOf(QStringLiteral("Jan 2026")));
}

TEST(StoreHistoryScreen, aPlayAppWithoutNamedTermsSaysGoogleGroupsThem)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    GooglePlayTraffic traffic;
    // `terms` stays empty, which is what brings up the note that the terms are grouped.
    traffic.days = {{Day{2026, 2, 1}, 40, 4}};
    traffic.months = StoreHistory::months(traffic.days);
    const StoreHistoryScreen withoutTerms(
        StoreHistoryModel{trafficApp(Store::googlePlay, true), traffic, {}}, false);
    EXPECT_TRUE(shows(withoutTerms, Strings::StoreHistory::termsGrouped()));
    EXPECT_EQ(countOf<TermTable>(withoutTerms), 0);

    // "habit" would come first if sorted by the larger number or by the alphabet, so either sort
    // would break the order checked below. The search compares whole labels, so "habit" does not
    // match "zen habit".
    traffic.terms = {{"zen habit", 3, 1}, {"habit", 30, 2}};
    const StoreHistoryScreen withTerms(
        StoreHistoryModel{trafficApp(Store::googlePlay, true), traffic, {}}, false);
    EXPECT_FALSE(shows(withTerms, Strings::StoreHistory::termsGrouped()));
    const QStringList texts = historyLabelTexts(withTerms);
    // In the order given, not re-sorted by visitors.
    EXPECT_LT(texts.indexOf(QStringLiteral("zen habit")), texts.indexOf(QStringLiteral("habit")));
}

// One status and the dot's colour for it. An empty `status` means that the source has no recorded
// state. `name` becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct StateCase {
    const char* name;
    std::optional<HistoryStatus> status;
    Tone tone;
};

class StoreHistoryState : public ::testing::TestWithParam<StateCase> {};

TEST_P(StoreHistoryState, coloursTheDotOfEachSourceState)
{
    // `stateTone` is static, so the mapping is checked without building a screen.
    EXPECT_EQ(StoreHistoryScreen::stateTone(GetParam().status), GetParam().tone);
}

// Green-light `gain` goes to `ready` alone, amber to a failure or a missing connection, role or
// permission, and graphite to the rest. The compiler does not notice a status left out of this
// list, so a new one needs its own row.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreHistoryState,
    ::testing::Values(StateCase{"none", std::nullopt, Palette::graphite},
                      StateCase{"ready", HistoryStatus::ready(std::nullopt), Palette::gain},
                      StateCase{"failed", HistoryStatus::failed("offline"), Palette::amber},
                      StateCase{"notConnected", HistoryStatus::notConnected(), Palette::amber},
                      StateCase{"roleMissing", HistoryStatus::roleMissing(), Palette::amber},
                      StateCase{"permissionMissing", HistoryStatus::permissionMissing(),
                                Palette::amber},
                      StateCase{"preparing", HistoryStatus::preparing(), Palette::graphite},
                      StateCase{"reading", HistoryStatus::reading(), Palette::graphite},
                      StateCase{"noCaptures", HistoryStatus::noCaptures(), Palette::graphite}),
    [](const auto& info) { return std::string(info.param.name); });

// The traffic's and the archive's states are set apart from each other, so a case can show which
// of them brings up the link. An empty `guide` means that no link is expected.
struct GuideLinkCase {
    const char* name;
    Store store;
    std::optional<HistoryStatus> traffic;
    std::optional<HistoryStatus> archive;
    std::optional<ConnectionGuide::Service> guide;
};

class StoreHistoryGuideLink : public ::testing::TestWithParam<GuideLinkCase> {};

TEST_P(StoreHistoryGuideLink, opensTheConnectionGuideOnlyWhereTheUserMustConnect)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto& c = GetParam();
    const TrackedApp app = trafficApp(c.store, true);
    StoreHistoryModel model{app, std::nullopt, {}};
    // The kind of traffic must match the app's store. Only its state is filled in; its days,
    // months and terms stay empty.
    if (c.store == Store::googlePlay)
        model.traffic = GooglePlayTraffic{c.traffic, {}, {}, {}};
    else
        model.traffic = AppStoreTraffic{c.traffic, {}, {}};
    model.archive.state = c.archive;
    QWidget window;
    // The window owns the screen as its child and deletes it at the end of the test, so nothing
    // here deletes it.
    auto* screen = new StoreHistoryScreen(model, true, std::nullopt, &window);
    window.resize(1366, 768);
    window.show();

    std::vector<TextLinkButton*> links;
    // Other text links may be on the screen, so the link is picked by its English wording.
    for (auto* link : testing::childrenOf<TextLinkButton>(*screen))
        if (link->text() == "How to Connect") links.push_back(link);
    ASSERT_EQ(links.size(), c.guide ? 1u : 0u);
    // Without an expected guide `links` is empty, and `front()` on it would be undefined.
    if (!c.guide) return;
    links.front()->click();
    ASSERT_NE(screen->guide(), nullptr);
    EXPECT_TRUE(screen->guide()->isVisible());
    EXPECT_EQ(screen->guide()->window(), screen->guide()) << "a sheet of its own over the window";
    const auto* guide = testing::childOf<ConnectionsGuideView>(*screen->guide());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->service(), *c.guide);

    // Done closes it; a new press opens it afresh.
    guide->doneButton().click();
    // Deferred deletes wait for an event loop, and none is running under the test body, so they
    // are delivered by hand. The view behind `guide` may be gone afterwards; only the link and the
    // screen are used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->guide(), nullptr);
    links.front()->click();
    EXPECT_NE(screen->guide(), nullptr);
}

// The first four cases name the guide of the app's own store. The last two expect no link: a
// failed or preparing import is not a matter of connecting, and an archive marked `notConnected`
// does not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreHistoryGuideLink,
    ::testing::Values(
        GuideLinkCase{"appStoreNotConnected", Store::appStore, HistoryStatus::notConnected(),
                      std::nullopt, ConnectionGuide::Service::appStoreConnect},
        GuideLinkCase{"appStoreRoleMissing", Store::appStore, HistoryStatus::roleMissing(),
                      std::nullopt, ConnectionGuide::Service::appStoreConnect},
        GuideLinkCase{"playPermissionMissing", Store::googlePlay,
                      HistoryStatus::permissionMissing(), std::nullopt,
                      ConnectionGuide::Service::googlePlay},
        GuideLinkCase{"playNotConnected", Store::googlePlay, HistoryStatus::notConnected(),
                      std::nullopt, ConnectionGuide::Service::googlePlay},
        GuideLinkCase{"importedOrFailed", Store::appStore, HistoryStatus::failed("offline"),
                      HistoryStatus::ready(std::nullopt), std::nullopt},
        GuideLinkCase{"theArchiveNeedsNoConnection", Store::appStore, HistoryStatus::preparing(),
                      HistoryStatus::notConnected(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreHistoryScreen, countsTheArchivesPagesAndListsItsChangesNewestFirst)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // The archive starts half read, with 10 of 40 pages examined, and the test changes this one
    // model step by step. Each screen is built anew after a change.
    StoreHistoryModel model{trafficApp(Store::appStore, false), std::nullopt, {}};
    model.archive.captures = 3;
    model.archive.first = Day{2025, 11, 1};
    model.archive.examined = 10;
    model.archive.total = 40;
    // While pages are left, the detail gives the 40 pages kept. Once all are examined and changes
    // are listed, it gives the 3 captures and the first day instead.
    EXPECT_EQ(StoreHistoryScreen::archiveDetail(model.archive),
              Strings::StoreHistory::pagesKept(40));
    // Pages left, with the read button only when the caller can read.
    const StoreHistoryScreen offscreen(model, false);
    EXPECT_TRUE(shows(offscreen, Strings::StoreHistory::pagesLeft(10, 40)));
    EXPECT_TRUE(shows(offscreen, Strings::StoreHistory::noChangeSoFar(3)));
    // Without `ArchiveControls` the screen has no button of any kind.
    EXPECT_TRUE(offscreen.findChildren<QAbstractButton*>().isEmpty());
    // The callback holds a reference to this counter, so it is declared before the controls and
    // the screen and outlives them.
    int reads = 0;
    ArchiveControls controls;
    controls.read = [&reads] { ++reads; };
    const StoreHistoryScreen window(model, false, controls);
    const auto buttons = window.findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    // The help names the pages still to read: 40 in total less 10 examined is 30.
    EXPECT_EQ(buttons.front()->toolTip(),
              plainToolTip(toQString(Strings::StoreHistory::readTheRestHelp(30))));
    buttons.front()->click();
    EXPECT_EQ(reads, 1);
    // While reading, the spinner row stands in for the pages left.
    controls.reading = ArchiveControls::Reading{12, 40};
    const StoreHistoryScreen reading(model, false, controls);
    // The 12 comes from the controls, while the model still says 10: during a read the running
    // count wins over the stored one.
    EXPECT_TRUE(shows(reading, Strings::StoreHistory::readingPages(12, 40)));
    EXPECT_FALSE(shows(reading, Strings::StoreHistory::pagesLeft(10, 40)));

    model.archive.examined = 40;
    // Given oldest first, so the screen has to turn the order round. The first change has no
    // earlier value, which is what "FIRST SEEN" stands for.
    model.archive.changes = {{"20251101093000", ListingField::name, std::nullopt, "Old name"},
                             {"2026", ListingField::subtitle, "Before", "After"}};
    EXPECT_EQ(StoreHistoryScreen::archiveDetail(model.archive),
              Strings::StoreHistory::archiveDetail(3, "1 Nov 2025"));
    const StoreHistoryScreen read(model, false);
    const QStringList texts = historyLabelTexts(read);
    // The newest change on top; an unreadable capture time shows as it stands.
    EXPECT_LT(texts.indexOf(QStringLiteral("2026")), texts.indexOf(QStringLiteral("1 Nov 2025")));
    EXPECT_TRUE(texts.contains(QStringLiteral("FIRST SEEN")));
    EXPECT_FALSE(shows(read, Strings::StoreHistory::pagesLeft(40, 40)));
}

TEST(DailyChart, placesEachDayAtNoonUTC)
{
    const DailyChart::Point point{Day{2026, 3, 29}, 0};
    // Both sides are compared in UTC, so the machine's own time zone does not matter.
    EXPECT_EQ(point.date().toUTC(), QDateTime(QDate(2026, 3, 29), QTime(12, 0), QTimeZone::utc()));
}

// How many pixels of the column at `x` between `top` and `bottom` are drawn close to `ink` (less
// than half-way to `ground`): the line, not the faint area or the grid.
int inkPixelsInColumn(const QImage& image, int x, int top, int bottom, const QColor& ink,
                      const QColor& ground)
{
    // The sum of the differences in red, green and blue, from 0 for equal colours to 765 for black
    // against white.
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
    };
    int count = 0;
    // Rows outside the image are cut off and `bottom` itself is left out, but `x` is used as given
    // and must lie inside. With ink and ground 600 apart, a pixel 299 from the ink counts and one
    // 300 away does not.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        count += 2 * distance(image.pixelColor(x, y), ink) < distance(ground, ink) ? 1 : 0;
    return count;
}

// Days without a total are no points: the line and its area run straight on across them, with no
// band of bare ground in the chart.
TEST(DailyChart, runsTheLineAndItsAreaOnAcrossMissingDays)
{
    // Ten days without a count between two measured runs.
    std::vector<DailyChart::Point> points;
    // Seven points, indices 0 to 6, with values rising from 500 to 560. The second run starts at
    // index 7 with 555, so the line across the gap is almost level.
    for (int day = 10; day <= 16; ++day)
        points.push_back({Day{2026, 10, day}, 400 + 10 * day});
    for (int day = 27; day <= 31; ++day)
        points.push_back({Day{2026, 10, day}, 420 + 5 * day});

    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        DailyChart chart(points, QStringLiteral("Search Impressions"));
        chart.setPalette(qtPalette(appearance));
        // The same size as the rendering below, so that the positions the chart gives fit the
        // picture, which has one pixel per point.
        chart.resize(700, 200);
        chart.show();
        // The chart lays its plot out from posted layout requests.
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        const QImage image = testing::render(chart, QSize(700, 200), appearance);
        const QColor ink = resolve(Palette::ink, chart);
        const QColor ground = qtPalette(appearance).color(QPalette::Window);
        // The two ends of the gap: 16 October at index 6 and 27 October at index 7. Changing the
        // runs above means changing these indices.
        const QPointF lastBefore = chart.positionOf(points[6]);
        const QPointF firstAfter = chart.positionOf(points[7]);
        ASSERT_GT(firstAfter.x() - lastBefore.x(), 100) << "the gap spans ten days";
        for (const double share : {0.25, 0.5, 0.75}) {
            // A point on the straight line between the two ends; at 0.5 it is exactly midway.
            const QPointF on = lastBefore + share * (firstAfter - lastBefore);
            const int x = static_cast<int>(on.x());
            // Looks at seven rows, from three above the expected height to three below, which
            // leaves room for rounding and for the line's thickness.
            EXPECT_GT(inkPixelsInColumn(image, x, static_cast<int>(on.y()) - 3,
                                        static_cast<int>(on.y()) + 4, ink, ground),
                      0)
                << "the line at " << share;
            // Twenty rows under the line only the area can colour the ground. It is faint, so a
            // difference of more than 3 on a single channel is enough.
            const QColor below = image.pixelColor(x, static_cast<int>(on.y()) + 20);
            EXPECT_FALSE(testing::near(below, ground, 3)) << "the area at " << share;
        }
    }
}

} // namespace
} // namespace tallisk
