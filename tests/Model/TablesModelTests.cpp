/*
 * Drives an AppModel through its test rig and checks copying a page's table, saving it as CSV,
 * exporting the history, taking back past days and reading a web archive. The copying tests set
 * products, page and read by hand, then look at the clipboard callback and the notice. Saving,
 * past days and archive reading end later, so their tests start the work, pump events until a
 * notice or a running flag settles, and then check the result. Callbacks and server answers have
 * to be in place before the work starts.
 */
#include "AppModel/AppModel.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/DataTable.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/ArchiveProgress.h"
#include "Records/HistoryStatus.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Model/Support/ActionModelRig.h"
#include "Model/Support/EventPump.h"
#include "Support/LoopbackServer.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <atomic>
#include <fstream>
#include <sstream>

namespace tallisk {
namespace {

using testing::ActionModelRig;
using testing::pumpUntil;

// The id 1 serves tests that build their reads by hand. The export test stores this app first and
// goes on with the id that the database hands back.
const TrackedApp kHabits{1, Store::appStore, "100", "Habits", true, std::nullopt};

std::string fileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as written, which the CSV checks compare byte for byte. A
    // file that cannot be opened gives an empty string, so it shows up as a failed comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Habits on its day page, with a today grid of `rows` keywords in the United States.
void showToday(AppModel& model, int rows)
{
    // The products come first because the page needs a product id, and that id is read back from
    // the model's grouped products.
    model.setProducts(groupProducts({kHabits}));
    model.setPage(Page::today(model.products().front().id));
    TodayModel today;
    today.app = kHabits;
    today.day = Day{2024, 5, 8};
    today.grid.columns = {"us"};
    for (int i = 0; i < rows; ++i) {
        GridRow row{i, "keyword " + std::to_string(i), {}};
        // Ranks start at 1 while the keywords count from 0: with `rows` = 1 the grid holds
        // "keyword 0" at rank 1, which is the line the copy test expects.
        row.cells["us"].status = ObservationStatus::measured(i + 1);
        today.grid.rows.push_back(row);
    }
    model.setTodayRead(today);
}

TEST(TablesModel, proposesAFileNameAFileManagerKeepsAndShows)
{
    // A slash and a middle dot each become a hyphen, and the spaces around them stay.
    EXPECT_EQ(AppModel::proposedFileName("Tides/Sea · App Store · 2024-05-08"),
              "Tides-Sea - App Store - 2024-05-08.csv");
    EXPECT_EQ(AppModel::proposedFileName("Ranquill · history · 2000-01-01 to 2024-05-08"),
              "Ranquill - history - 2000-01-01 to 2024-05-08.csv");
    // A colon is dropped rather than replaced, so no stray hyphen follows the word.
    EXPECT_EQ(AppModel::proposedFileName("Focus: Timer"), "Focus Timer.csv");
    // Leading dots go, since they would hide the file on Unix systems, and so do the tab and the
    // control character. No space takes the tab's place.
    EXPECT_EQ(AppModel::proposedFileName("..hidden\ttab\x01"), "hiddentab.csv");
}

TEST(TablesModel, copiesThePagesTableAndCountsItsRows)
{
    // Column titles and notices depend on the interface language, so it is held to English while
    // the exact texts are compared.
    const Strings::ScopedLanguage english(UILanguage::en);
    ActionModelRig rig({.withRuntime = false});
    std::vector<std::string> copied;
    rig.model->setClipboard([&](const std::string& text) { copied.push_back(text); });
    showToday(*rig.model, 1);

    ASSERT_TRUE(rig.model->hasTable());
    rig.model->copyTable();
    ASSERT_EQ(copied.size(), 1u);
    // Tabs part the cells and each line ends with a line feed, the header included. The column key
    // "us" is written out as the country's name.
    EXPECT_EQ(copied[0], "Keyword\tUnited States\nkeyword 0\t1\n");
    EXPECT_EQ(rig.model->notice(),
              "Table copied (1 row): paste it into Excel, Numbers or Google Sheets.");

    // A second read with three rows replaces the first, which checks the plural form of the notice
    // as well as the count.
    showToday(*rig.model, 3);
    rig.model->copyTable();
    EXPECT_EQ(rig.model->notice(),
              "Table copied (3 rows): paste it into Excel, Numbers or Google Sheets.");
}

TEST(TablesModel, pagesWithoutATableCopyNothing)
{
    ActionModelRig rig({.withRuntime = false});
    int copies = 0;
    rig.model->setClipboard([&](const std::string&) { copies += 1; });
    showToday(*rig.model, 2);
    // Another app's today grid is no table of this page.
    rig.model->setStore(Store::googlePlay);
    EXPECT_FALSE(rig.model->hasTable());
    // The launch plan can have a table, but no plan has been read here, so it belongs in this list
    // too.
    for (const auto& page : {Page::ideas(), Page::launchPlan(), Page::competitors(),
                             Page::settings(), Page::nextSteps()}) {
        rig.model->setPage(page);
        EXPECT_FALSE(rig.model->hasTable());
        rig.model->copyTable();
    }
    // Checked after the loop, so one count covers the copy attempts on all the pages above. The
    // missing notice shows that an attempt without a table stays silent.
    EXPECT_EQ(copies, 0);
    EXPECT_FALSE(rig.model->notice().has_value());
}

TEST(TablesModel, theLaunchPlanHasATableOnlyWithKeywordRows)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ActionModelRig rig({.withRuntime = false});
    std::vector<std::string> copied;
    rig.model->setClipboard([&](const std::string& text) { copied.push_back(text); });
    rig.model->setProducts(groupProducts({kHabits}));
    // The launch plan page carries no product id, unlike the today page, so the app is picked
    // through the last product ID.
    rig.model->setLastProductID(rig.model->products().front().id);
    rig.model->setPage(Page::launchPlan());
    LaunchPlanModel plan;
    plan.app = kHabits;
    plan.day = Day{2024, 5, 8};
    rig.model->setLaunchPlanRead(plan);
    // A plan for the right app is not enough: without keyword rows there is nothing to copy.
    EXPECT_FALSE(rig.model->hasTable());

    plan.rows.push_back(LaunchKeyword{7, "habit tracker", "us"});
    rig.model->setLaunchPlanRead(plan);
    ASSERT_TRUE(rig.model->hasTable());
    rig.model->copyTable();
    ASSERT_EQ(copied.size(), 1u);
    // Compared with the table built from the same plan, so this checks which table is copied and
    // leaves its layout to DataTables.
    EXPECT_EQ(copied[0], DataTables::launchPlan(plan).tsv());
    EXPECT_EQ(rig.model->notice(),
              "Table copied (1 row): paste it into Excel, Numbers or Google Sheets.");
}

// Shared setup for saving tables. The save panel is a callback that notes the proposed name and
// answers with `chosen`: a test sets a path there to save, or leaves it empty to cancel the panel.
class TablesSaving : public ::testing::Test {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::TemporaryFolder folder;
    ActionModelRig rig{ActionModelRig::Options{.withRuntime = false}};
    std::vector<std::string> proposed;
    std::optional<std::string> chosen;

    void SetUp() override
    {
        rig.model->setSavePanel([this](const std::string& name) {
            proposed.push_back(name);
            return chosen;
        });
    }
    // The default QLocale belongs to the whole process, so it is put back to the C locale or a
    // test run later would inherit the French or American one.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    void saveAndSettle(DataTable table)
    {
        // A notice left by an earlier save would end the wait below at once, before the new file
        // is written, so it is cleared first.
        rig.model->setNotice(std::nullopt);
        static_cast<void>(rig.model->save(std::move(table)));
        // Either outcome ends the wait, and the test checks which one came. A failed ASSERT leaves
        // only this helper, so the calling test still runs on.
        ASSERT_TRUE(pumpUntil(
            [&] { return rig.model->notice().has_value() || rig.model->failure().has_value(); }));
    }
};

TEST_F(TablesSaving, writesTheLocalesSeparatorAndNamesTheFile)
{
    const DataTable table{"Habits · App Store", {"Keyword", "Rank"}, {{"cafe", "3"}}};
    // French writes decimals with a comma, so its CSV parts the cells with a semicolon. The
    // American locale further down gives commas for the same table.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    chosen = (folder.path() / "fr.csv").string();
    saveAndSettle(table);
    EXPECT_EQ(proposed, std::vector<std::string>{"Habits - App Store.csv"});
    // The file starts with the UTF-8 byte order mark and its lines end with CR LF, unlike the
    // copied text, which has plain line feeds.
    EXPECT_EQ(fileBytes(folder.path() / "fr.csv"), "\xEF\xBB\xBF"
                                                   "Keyword;Rank\r\ncafe;3\r\n");
    EXPECT_EQ(rig.model->notice(), "Saved: fr.csv");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    chosen = (folder.path() / "en.csv").string();
    saveAndSettle(table);
    EXPECT_EQ(fileBytes(folder.path() / "en.csv"), "\xEF\xBB\xBF"
                                                   "Keyword,Rank\r\ncafe,3\r\n");
}

TEST_F(TablesSaving, aCancelledPanelWritesNothingAndAFailedWriteSaysWhy)
{
    // `chosen` is still empty, so this is a cancelled panel. It is called without saveAndSettle
    // because neither a notice nor a failure follows, and the wait would run out.
    static_cast<void>(rig.model->save(DataTable{"T", {"A"}, {}}));
    EXPECT_EQ(proposed.size(), 1u);
    EXPECT_FALSE(rig.model->notice().has_value());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    // The folder "missing" is never created, so the file cannot be opened for writing. The error
    // must appear as a failure and leave the notice empty.
    chosen = (folder.path() / "missing" / "t.csv").string();
    saveAndSettle(DataTable{"T", {"A"}, {}});
    EXPECT_EQ(rig.model->failure(), "Couldn’t save: a file or folder is missing");
    EXPECT_FALSE(rig.model->notice().has_value());
}

TEST(TablesModel, exportsTheWholeHistoryThroughTheSavePanel)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::TemporaryFolder folder;
    {
        // Without a runtime there is no database, and the notice is there as soon as the call
        // returns, so no pumping is needed. The block ends this rig before the next one is built.
        ActionModelRig none({.withRuntime = false});
        static_cast<void>(none.model->exportHistory());
        EXPECT_EQ(none.model->notice(), "Database unavailable.");
    }
    ActionModelRig rig;
    auto& db = rig.db();
    const auto app = db.upsert(kHabits);
    const auto concept_ = db.addConcept("tide");
    const auto phrase = db.addPhrase(*concept_.id, Market::appStore("us", "en"), "tide");
    db.track(*app.id, *phrase.id, Day{2024, 5, 1});
    // The rank 6 with the bounds 4 and 9 becomes the last two cells of the exported row, "6" and
    // "4 to 9".
    db.record(RankObservation{Day{2024, 5, 6},
                              *app.id,
                              *phrase.id,
                              RankObservation::final,
                              ObservationStatus::measured(6, 4, 9),
                              3,
                              std::nullopt,
                              {},
                              "native",
                              std::nullopt,
                              std::nullopt});
    std::string proposed;
    rig.model->setSavePanel([&](const std::string& name) {
        proposed = name;
        return std::optional((folder.path() / "history.csv").string());
    });

    static_cast<void>(rig.model->exportHistory());
    ASSERT_TRUE(pumpUntil([&] { return rig.model->notice().has_value(); }));

    // Only the beginning is compared: the closing date is left open, and the whole name is printed
    // when the check fails.
    EXPECT_TRUE(proposed.starts_with("Ranquill - history - 2000-01-01 to ")) << proposed;
    const auto bytes = fileBytes(folder.path() / "history.csv");
    // Searching for the text rather than comparing the whole file leaves room for bytes ahead of
    // the header, such as the byte order mark that the saving tests expect.
    EXPECT_NE(bytes.find("Day,App,Store,Country,Keyword,Meaning,Rank,Day’s Spread\r\n"
                         "2024-05-06,Habits,App Store,United States,tide,tide,6,4 to 9\r\n"),
              std::string::npos)
        << bytes;
}

// Shared setup for taking back past days. The runtime's `pastDays` is replaced by a callback that
// counts its calls in `asked` and reports `brings` days as brought back, so a test decides whether
// a run finds anything.
class PastDays : public ::testing::Test {
protected:
    ActionModelRig rig;
    // Both numbers are atomic, so the callback may run on another thread than the test that reads
    // and sets them.
    std::atomic<int> asked{0};
    std::atomic<std::int64_t> brings{0};

    void SetUp() override
    {
        rig.runtime->pastDays = [this](Day) {
            asked += 1;
            return brings.load();
        };
    }

    // Asks for `rows` and waits for the taking back to end; the loads it started.
    std::int64_t take(int rows)
    {
        // Read before the request, so the difference returned below counts only loads begun since
        // then: 0 when no days came back, 1 when some did.
        const auto loads = rig.model->loadRun();
        rig.model->takeHistory(rows);
        EXPECT_TRUE(pumpUntil([&] { return !rig.model->historyRunning(); }));
        return rig.model->loadRun() - loads;
    }
};

TEST_F(PastDays, reloadsThePageOnlyWhenDaysCameBack)
{
    EXPECT_EQ(take(4), 0);
    EXPECT_EQ(asked, 1);
    brings = 3;
    // A new row count is needed here: 4 has already been asked for, and asking for it again would
    // not reach the callback.
    EXPECT_EQ(take(5), 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(PastDays, asksOncePerRowCountAndNeverTwiceAtOnce)
{
    rig.model->takeHistory(4);
    // While the first runs, no count starts another.
    rig.model->takeHistory(7);
    ASSERT_TRUE(pumpUntil([&] { return !rig.model->historyRunning(); }));
    // The count 4 was used up by the first run, so this adds no call and `asked` stays at 1.
    take(4);
    EXPECT_EQ(asked, 1);
    // The earlier request for 7 was dropped, not queued or marked as done, so 7 can still be asked
    // for now and brings the calls to 2.
    take(7);
    EXPECT_EQ(asked, 2);
}

TEST_F(PastDays, aCopyOfTheDataFolderNeverAsks)
{
    rig.runtime->shownEnvironment = {{"TALLISK_DATA_DIR", "/tmp/copy"}};
    rig.model->takeHistory(4);
    // The refusal comes before any run starts, so both values can be checked straight away without
    // pumping.
    EXPECT_FALSE(rig.model->historyRunning());
    EXPECT_EQ(asked, 0);
}

// Shared setup for archive reading: two Google Play apps stored in the rig's database and shown as
// products. The apps are kept as `upsert` returned them, because their new ids are needed to find
// statuses and progress later.
class ArchiveReading : public ::testing::Test {
protected:
    const Strings::ScopedLanguage english{UILanguage::en};
    ActionModelRig rig;
    TrackedApp tides;
    TrackedApp habits;

    void SetUp() override
    {
        auto& db = rig.db();
        tides = db.upsert(
            TrackedApp{std::nullopt, Store::googlePlay, "com.tides", "Tides", true, std::nullopt});
        habits = db.upsert(TrackedApp{std::nullopt, Store::googlePlay, "com.habits", "Habits", true,
                                      std::nullopt});
        rig.model->setProducts(groupProducts({tides, habits}));
        rig.model->setStore(Store::googlePlay);
    }

    // Puts the model on the store history page of `app`. The page names no app, so the last
    // product ID and the read both have to. `app` must be one of the products from SetUp, since
    // the search result is used without a check for the end.
    void showHistoryOf(const TrackedApp& app)
    {
        const auto product =
            std::find_if(rig.model->products().begin(), rig.model->products().end(),
                         [&](const Product& each) { return each.app(Store::googlePlay) == app; });
        rig.model->setLastProductID(product->id);
        rig.model->setPage(Page::storeHistory());
        StoreHistoryModel history;
        history.app = app;
        rig.model->setStoreHistoryRead(history);
    }
};

TEST_F(ArchiveReading, anAppTheArchiveNeverKeptEndsWithItsStatusAndNoMessage)
{
    // An empty JSON list from the capture index means that no page of the app was kept.
    rig.runtime->server().on("GET", "web.archive.org", "/cdx/search/cdx",
                             testing::LoopbackServer::Answer::text("[]"));
    showHistoryOf(tides);

    rig.model->readArchiveNow();
    // Checked before any pumping: the reading is visible as soon as the button is pressed, with
    // both counts at zero. The qualified name is needed because plain `ArchiveReading` is the
    // fixture here.
    EXPECT_EQ(rig.model->archiveReading(), (tallisk::ArchiveReading{*tides.id, 0, 0}));
    ASSERT_TRUE(pumpUntil([&] { return !rig.model->archiveRunning(); }));

    EXPECT_FALSE(rig.model->archiveReading().has_value());
    // Finding nothing leaves no outcome on the page. The result is kept as a status in the
    // database instead.
    EXPECT_FALSE(rig.model->archiveOutcome().has_value());
    const auto statuses = rig.db().historyStatuses(*tides.id);
    ASSERT_TRUE(statuses.contains(HistorySource::archive));
    EXPECT_EQ(statuses.at(HistorySource::archive), HistoryStatus::noCaptures());
}

TEST_F(ArchiveReading, aSecondPressNamesTheAppBeingReadFromAnotherAppsPage)
{
    // The lambda is called on the spot to build one answer. Its stall of 400 ms keeps the first
    // reading under way while the test presses again.
    rig.runtime->server().on("GET", "web.archive.org", "/cdx/search/cdx", [] {
        auto answer = testing::LoopbackServer::Answer::text("[]");
        answer.stall = std::chrono::milliseconds(400);
        return answer;
    }());
    showHistoryOf(tides);
    rig.model->readArchiveNow();
    ASSERT_TRUE(rig.model->archiveRunning());

    // Its own page already shows the reading.
    rig.model->readArchiveNow();
    EXPECT_FALSE(rig.model->notice().has_value());

    showHistoryOf(habits);
    rig.model->readArchiveNow();
    // The notice names Tides, the app being read, and not Habits, whose page is shown. The press
    // must not replace the reading either, as the next check confirms.
    EXPECT_EQ(rig.model->notice(), "The Internet Archive is still being read for Tides: one app at "
                                   "a time, at its pace. Try again once it ends.");
    EXPECT_EQ(rig.model->archiveReading()->appID, *tides.id);

    // Stopped and waited for, so that no reading is still running when the rig is taken down.
    rig.model->stopArchive();
    ASSERT_TRUE(pumpUntil([&] { return !rig.model->archiveRunning(); }));
}

TEST_F(ArchiveReading, aWholeReadingEndsWithEveryPageReadAndTheReadyStatus)
{
    using Answer = testing::LoopbackServer::Answer;
    auto& db = rig.db();
    // This test needs an App Store app, so it stores its own and sets products and store anew
    // instead of using the two from SetUp.
    const auto puddle = db.upsert(TrackedApp{std::nullopt, Store::appStore, "1234567890",
                                             "Puddle – Weather Diary", true, std::nullopt});
    // The key ends in the store ID, and the value is the same slug that stands in the page
    // addresses below.
    db.setSetting("history.slug.1234567890", "puddle-weather-diary");
    auto& server = rig.runtime->server();
    const auto apps = Answer::fixture("History/cdx-puddle-apps.json");
    const auto itunes = Answer::fixture("History/cdx-puddle-itunes.json");
    // Both index queries go to one path, so their answers share a route, with the one for
    // apps.apple.com first.
    server.on("GET", "web.archive.org", "/cdx/search/cdx", {apps, itunes});
    const std::string page = "/us/app/puddle-weather-diary/id1234567890";
    // The 14 digits are the capture's time, and `id_` asks the Wayback Machine for the page as it
    // was captured. The oldest capture lies under the iTunes host, the three later ones under
    // apps.apple.com.
    server.on("GET", "web.archive.org", "/web/20140607101112id_/http://itunes.apple.com" + page,
              Answer::fixture("History/itunes-2014.html"));
    server.on("GET", "web.archive.org", "/web/20210304112233id_/https://apps.apple.com" + page,
              Answer::fixture("History/appstore-2020.html"));
    server.on("GET", "web.archive.org", "/web/20230815194501id_/https://apps.apple.com" + page,
              Answer::fixture("History/appstore-2025-fr.html"));
    server.on("GET", "web.archive.org", "/web/20250102030405id_/https://apps.apple.com" + page,
              Answer::fixture("History/appstore-2025.html"));
    rig.model->setProducts(groupProducts({puddle}));
    rig.model->setStore(Store::appStore);
    rig.model->setLastProductID(rig.model->products().front().id);
    rig.model->setPage(Page::storeHistory());
    rig.model->setStoreHistoryRead(StoreHistoryModel{puddle, std::nullopt, {}});

    rig.model->readArchiveNow();
    ASSERT_TRUE(pumpUntil([&] { return !rig.model->archiveRunning(); }));

    const auto progress = db.archiveProgress(*puddle.id);
    // The total matches the four captures given routes above, one from iTunes and three from
    // apps.apple.com.
    ASSERT_EQ(progress.total, 4);
    ASSERT_TRUE(rig.model->archiveOutcome().has_value());
    EXPECT_EQ(rig.model->archiveOutcome()->appID, *puddle.id);
    EXPECT_EQ(rig.model->archiveOutcome()->outcome, (ActionOutcome{"All 4 pages read.", true}));
    EXPECT_EQ(db.historyStatuses(*puddle.id).at(HistorySource::archive).statusCase,
              HistoryStatus::Case::ready);
}

} // namespace
} // namespace tallisk
