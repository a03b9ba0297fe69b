/*
 * The tests check the figures of a performance report and then run the whole harness against a
 * small window that keeps redrawing. PerfFigures turns frame times and process times into numbers
 * and French text; PerfRun plays a list of scenes chosen by environment values and writes one line
 * for each into a report file. runHarness starts such a run, waits for its quit hook and returns
 * the report's lines, which the tests compare by position. The first line is a header, so scenes
 * start at index 1.
 */
#include "Perf/PerfFigures.h"
#include "Perf/PerfRun.h"

#include "AppModel/AppModel.h"
#include "Support/TemporaryFolder.h"
#include "Work/ModelClock.h"

#include <QEventLoop>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tallisk {
namespace {

using PerfFigures::Frames;

// Stamps and the frame duration are in seconds, while the intervals and the longest frame are in
// milliseconds. hitches counts the slow frames left after one is forgiven, and dropped adds up the
// frames they cost.
struct FramesCase {
    const char* name;
    std::vector<double> stamps;
    double frameDuration;
    std::vector<long> intervals; // rounded to the millisecond
    double longest;
    std::size_t hitches;
    int dropped;
};

TEST(PerfFigures, oneLongFrameIsForgivenAndLaterOnesCountInBudgets)
{
    const double sixty = 1.0 / 60;
    for (const FramesCase& c : {
             FramesCase{
                 "smooth", {0.000, 0.016, 0.033, 0.100, 0.116}, sixty, {16, 17, 67, 16}, 67, 0, 0},
             FramesCase{"twoSlow", {0, 0.05, 0.1}, sixty, {50, 50}, 50, 1, 2},
             // 1/64 s frames: 23.4375 ms is exactly one and a half budgets, in binary too.
             FramesCase{
                 "exactlyOneAndAHalf", {0, 0.0234375, 0.125}, 1.0 / 64, {23, 102}, 101.5625, 0, 0},
             // 2.5 budgets rounds away from zero; 2.49 does not.
             FramesCase{"twoAndAHalf", {0, 0.125, 0.1640625}, 1.0 / 64, {125, 39}, 125, 1, 2},
             FramesCase{
                 "justUnder", {0, 0.125, 0.125 + 0.03890625}, 1.0 / 64, {125, 39}, 125, 1, 1},
             FramesCase{"noFrames", {0.5}, sixty, {}, 0, 0, 0},
         }) {
        const Frames frames = PerfFigures::frames(c.stamps, c.frameDuration);
        // Whole milliseconds keep the expected lists readable; the longest frame is compared
        // unrounded on its own.
        std::vector<long> rounded;
        for (const double interval : frames.intervals)
            rounded.push_back(std::lround(interval));
        EXPECT_EQ(rounded, c.intervals) << c.name;
        EXPECT_NEAR(frames.longest, c.longest, 1e-9) << c.name;
        EXPECT_EQ(frames.hitches.size(), c.hitches) << c.name;
        EXPECT_EQ(frames.dropped, c.dropped) << c.name;
    }
}

TEST(PerfFigures, linesAreTheReportsFrenchTextsWithPoints)
{
    // French number rules write a decimal comma, but the report must keep its point. The locale
    // belongs to the whole process, so it is set back to "C" before the test ends.
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    // A missing app name is written as a question mark. The frame time has one decimal: 1000 / 60
    // gives 16.7 and 1000 / 120 gives 8.3.
    EXPECT_TRUE(PerfFigures::header(std::nullopt, 1.0 / 60)
                    .ends_with(" \u00B7 ? \u00B7 une image toutes les 16.7 ms"));
    EXPECT_TRUE(PerfFigures::header("Tide Log", 1.0 / 120)
                    .ends_with(" \u00B7 Tide Log \u00B7 une image toutes les 8.3 ms"));
    EXPECT_TRUE(PerfFigures::header(std::nullopt, 1.0 / 60).starts_with("Ranquill "));

    const Frames frames = PerfFigures::frames({0, 0.05, 0.1}, 1.0 / 60);
    // Of the two 50 ms frames one is forgiven and the other is the single hitch, with 2 images
    // dropped. The processor time 12.4 is rounded to 12.
    EXPECT_EQ(PerfFigures::scenarioLine("Repos", frames, 12.4, std::nullopt),
              "Repos : image la plus longue 50 ms, puis 1 \u00E0-coups (2 images saut\u00E9es) "
              "\u00B7 CPU de l'app 12 ms");
    // The display server's part appears only when a time is given for it; 3.6 becomes 4.
    EXPECT_TRUE(PerfFigures::scenarioLine("Repos", frames, 12.4, 3.6)
                    .ends_with(" \u00B7 CPU de l'app 12 ms \u00B7 WindowServer 4 ms"));
    std::setlocale(LC_NUMERIC, "C");
    // Drops needless zeros. The entrance pictures carry the same short forms in their file names.
    EXPECT_EQ(PerfFigures::shortest(0.25), "0.25");
    EXPECT_EQ(PerfFigures::shortest(1.6), "1.6");
}

TEST(PerfFigures, processTimesComeFromTheStatLineAfterTheName)
{
    // The name may hold spaces and parentheses; user 120 and system 30 ticks at 100 a second.
    const std::string stat = "42 (Xvfb (x) 1) S 1 42 42 0 -1 4194560 100 0 0 0 120 30 0 0 20 0 1";
    // (120 + 30) ticks at 100 a second are 1.5 s, or 1500 ms. The name must be taken to end at the
    // last closing parenthesis, or the "(x)" inside it would shift the fields.
    EXPECT_EQ(PerfFigures::statMilliseconds(stat, 100), 1500.0);
    // A line that stops before the two times, or has no name in parentheses, gives no value
    // instead of zero.
    EXPECT_EQ(PerfFigures::statMilliseconds("42 (Xvfb) S 1 2", 100), std::nullopt);
    EXPECT_EQ(PerfFigures::statMilliseconds("no name here", 100), std::nullopt);
    EXPECT_EQ(PerfFigures::displayServerPID("offscreen", {{"DISPLAY", ":0"}}), std::nullopt);
    // A display with a host name belongs to another machine, so there is no local process to
    // measure.
    EXPECT_EQ(PerfFigures::displayServerPID("xcb", {{"DISPLAY", "remote.example:0"}}),
              std::nullopt);
    EXPECT_EQ(PerfFigures::processMilliseconds(std::nullopt), std::nullopt);
    EXPECT_GT(PerfFigures::cpuMilliseconds(), 0);
}

// Real waits, shortened: the run's seconds pass twenty times faster, while the window keeps
// drawing in real time.
class QuickClock final : public ModelClock {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override
    {
        // A second of the run takes 50 ms. The division is in whole milliseconds, so waits under
        // 20 ms become zero.
        co_await QCoro::sleepFor(duration / 20);
    }
    std::chrono::system_clock::time_point now() const override
    {
        // The time of day is not sped up, so it does not advance in step with the shortened
        // sleeps.
        return std::chrono::system_clock::now();
    }
};

// A main window with a menu bar whose page redraws itself every 10 ms.
class TickingWindow final : public QMainWindow {
public:
    TickingWindow()
    {
        // The first menu has a separator between its two actions, which the snapshot's menu line
        // must leave out.
        QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
        file->addAction(QStringLiteral("Export"));
        file->addSeparator();
        file->addAction(QStringLiteral("Quit"));
        menuBar()->addMenu(QStringLiteral("Edit"));
        setCentralWidget(new QWidget(this));
        // Large enough to be taken as the main window, unlike the 500 by 300 widget in later
        // tests. The store flow must also give this size back at the end.
        resize(900, 700);
        // update() asks for a repaint, which gives the harness frames to measure while nothing
        // else changes.
        connect(&m_ticks, &QTimer::timeout, this, [this] { centralWidget()->update(); });
        m_ticks.start(10);
    }

private:
    QTimer m_ticks;
};

// quit stays false when the time limit ended the wait, so tests check it before they read the
// lines.
struct Run {
    std::vector<std::string> lines;
    bool quit = false;
};

// Runs the harness over `model` until it quits, or for ten seconds of real time.
Run runHarness(AppModel& model, const std::filesystem::path& report, Environment environment)
{
    Run out;
    QEventLoop loop;
    PerfRun::Hooks hooks;
    hooks.clock = std::make_shared<QuickClock>();
    // The hook refers to the local result and loop, so it must not be called after this function
    // returns.
    hooks.quit = [&] {
        out.quit = true;
        loop.quit();
    };
    auto* run = new PerfRun(model, report, std::move(environment), std::move(hooks));
    run->start();
    // The loop is the timer's context object: if the run quits early, the loop is destroyed and
    // the timer never fires.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    // Deletions still waiting when the loop ends are carried out while the locals used by the
    // hooks exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::istringstream text(testing::fileBytes(report));
    // A line break at the end of the report adds no empty line, so the counts below are those of
    // written lines.
    for (std::string line; std::getline(text, line);)
        out.lines.push_back(line);
    return out;
}

TEST(PerfRun, storeFlowMeasuresEightSwitchesAfterTheIdleSceneAndQuits)
{
    testing::TemporaryFolder folder;
    AppModel model(AppModel::Services{});
    TickingWindow window;
    window.show();
    const auto run = runHarness(model, folder / "perf.txt", {{"TALLISK_PERF_ONLY", "store"}});
    ASSERT_TRUE(run.quit);
    // The header, the idle scene and eight switches make 10. Going to Google Play and back takes
    // two lines, so the fourth return is at index 9 and the model ends on the App Store.
    ASSERT_EQ(run.lines.size(), 10u);
    EXPECT_TRUE(run.lines[0].ends_with(" \u00B7 ? \u00B7 une image toutes les 16.7 ms"))
        << run.lines[0];
    EXPECT_TRUE(run.lines[1].starts_with("Repos : image la plus longue ")) << run.lines[1];
    EXPECT_TRUE(run.lines[2].starts_with("Passer \u00E0 Google Play (1) : "));
    EXPECT_TRUE(run.lines[9].starts_with("Revenir \u00E0 l'App Store (4) : "));
    EXPECT_EQ(model.store(), Store::appStore);
    // The page kept drawing: the idle scene saw frames.
    EXPECT_FALSE(run.lines[1].starts_with("Repos : image la plus longue 0 ms")) << run.lines[1];
    // The window is given its own frame back.
    EXPECT_EQ(window.size(), QSize(900, 700));
}

TEST(PerfRun, withoutAMainWindowTheReportSaysSoAlone)
{
    testing::TemporaryFolder folder;
    AppModel model(AppModel::Services{});
    QWidget narrow;
    narrow.resize(500, 300);
    narrow.show();
    const auto run = runHarness(model, folder / "perf.txt", {});
    EXPECT_TRUE(run.quit);
    // The sentence stands without a header, and the run still quits, so a caller is not left
    // waiting.
    EXPECT_EQ(run.lines, std::vector<std::string>{"Aucune fen\u00EAtre."});
}

TEST(PerfRun, aClosedMainWindowIsShownAgainButNeverANarrowOne)
{
    QWidget narrow;
    narrow.resize(500, 300);
    QMainWindow main;
    main.resize(900, 700);
    // The main window has not been shown yet, which for this call is the same as closed. The
    // narrow widget must stay hidden although it is also a top-level window.
    PerfRun::askForWindow();
    EXPECT_TRUE(main.isVisible());
    EXPECT_FALSE(narrow.isVisible());
    EXPECT_EQ(PerfRun::mainWindow(), &main);
}

TEST(PerfRun, snapshotPicturesTheWindowAndDescribesItsMenus)
{
    testing::TemporaryFolder folder;
    AppModel model(AppModel::Services{});
    TickingWindow window;
    window.show();
    // The proposal line comes first for "preparer"; a follow asked on the usual data folder is
    // skipped without a word.
    const auto run = runHarness(model, folder / "run.txt",
                                {{"TALLISK_PERF_ONLY", "snapshot"},
                                 {"TALLISK_PERF_PAGE", "preparer"},
                                 {"TALLISK_SNAPSHOT_SIZE", "1000x640"},
                                 {"TALLISK_SNAPSHOT_ACTION", "follow-top"}});
    ASSERT_TRUE(run.quit);
    // Header, proposal, picture, language, menu bar and first menu, in that order.
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_EQ(run.lines[1], "proposition : aucune \u00B7 ");
    // The report has to tell the truth about the picture either way, so its line is checked
    // against the file before the file itself is required.
    const bool pictured = std::filesystem::exists(folder / "run.png");
    EXPECT_EQ(run.lines[2], pictured ? "image : run.png" : "image impossible");
    EXPECT_TRUE(pictured);
    // The asked size is in window points, while the picture has device pixels: at a ratio of 2 it
    // would be 2000 by 1280.
    EXPECT_EQ(QImage(QString::fromStdString((folder / "run.png").string())).size(),
              QSize(1000, 640) * window.devicePixelRatio());
    EXPECT_TRUE(run.lines[3].starts_with("langue : en \u00B7 ")) << run.lines[3];
    EXPECT_EQ(run.lines[4], "menus : File | Edit");
    EXPECT_EQ(run.lines[5], "menu de l'app : Export | Quit");
}

TEST(PerfRun, fullFlowWithoutDataOpensTheUsMarketAndLeavesOutKeywordsAndStores)
{
    testing::TemporaryFolder folder;
    AppModel model(AppModel::Services{});
    TickingWindow window;
    window.show();
    // Any value but the two flows' exact names runs the full list.
    const auto run = runHarness(model, folder / "perf.txt", {{"TALLISK_PERF_ONLY", "Entrance"}});
    ASSERT_TRUE(run.quit);
    std::vector<std::string> names;
    for (const std::string& line : run.lines)
        names.push_back(line.substr(0, line.find(" : ")));
    names.erase(names.begin());
    // Opening a country and coming back is played three times. Scenes that need a keyword or
    // another store are absent.
    EXPECT_EQ(names, (std::vector<std::string>{"Repos", "D\u00E9filement de la page du jour",
                                               "Pointeur sur la grille", "Ouvrir un pays (1)",
                                               "Revenir au jour (1)", "Ouvrir un pays (2)",
                                               "Revenir au jour (2)", "Ouvrir un pays (3)",
                                               "Revenir au jour (3)", "Rafra\u00EEchissement"}));
}

TEST(PerfRun, entranceFlowPicturesTheSwitchAtFourTimesBesideTheReport)
{
    testing::TemporaryFolder folder;
    AppModel model(AppModel::Services{});
    TickingWindow window;
    window.show();
    // A report without an extension is its own stem.
    const auto run = runHarness(model, folder / "perf", {{"TALLISK_PERF_ONLY", "entrance"}});
    ASSERT_TRUE(run.quit);
    // Header, idle scene and four pictures. The flow switches the store once and does not return,
    // so the model ends on Google Play.
    ASSERT_EQ(run.lines.size(), 6u);
    EXPECT_TRUE(run.lines[1].starts_with("Repos : "));
    EXPECT_EQ(run.lines[2], "image \u00E0 0.25 s : perf.entrance-0.25.png");
    EXPECT_EQ(run.lines[5], "image \u00E0 1.6 s : perf.entrance-1.6.png");
    EXPECT_TRUE(std::filesystem::exists(folder / "perf.entrance-0.65.png"));
    EXPECT_EQ(model.store(), Store::googlePlay);
}

// Notes every pointer move it is shown, in its own coordinates.
class PointerTrail final : public QWidget {
public:
    // Without tracking, a widget receives pointer moves only while a button is held.
    PointerTrail() { setMouseTracking(true); }
    std::vector<int> heights;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        heights.push_back(event->position().toPoint().y());
    }
};

// The pointer goes down 5 points a frame. From 775 it reaches 775 - 131 × 5 = 120 on the 132nd
// frame, then jumps to 780. The heights from 780 to 120 make 133 steps, so the 134th frame is back
// at 775.
TEST(PerfRun, pointerSweepWalksDownAndStartsAgainAfter133Frames)
{
    PointerTrail window;
    window.resize(1180, 900);
    window.show();
    const auto step = PerfRun::pointerSweeper(window);
    for (int frame = 0; frame < 134; ++frame)
        step();
    ASSERT_GE(window.heights.size(), 134u);
    // Heights above the bottom edge: 775 first, 120 on the 132nd frame, 780 on the 133rd.
    const auto last = window.heights.size() - 134;
    EXPECT_EQ(window.heights[last + 0], 900 - 775);
    EXPECT_EQ(window.heights[last + 131], 900 - 120);
    EXPECT_EQ(window.heights[last + 132], 900 - 780);
    EXPECT_EQ(window.heights[last + 133], 900 - 775);
}

TEST(PerfRun, snapshotReadsAndImportsAnExportOnlyOnACopyOfTheData)
{
    testing::TemporaryFolder folder;
    std::ofstream(folder / "export.csv") << "not an export\n";
    AppModel model(AppModel::Services{});
    TickingWindow window;
    window.show();
    Environment environment{{"TALLISK_PERF_ONLY", "snapshot"},
                            {"TALLISK_SNAPSHOT_ASTRO", (folder / "export.csv").string()},
                            {"TALLISK_SNAPSHOT_ACTION", "astro-import"},
                            {"TALLISK_DATA_DIR", ""}};
    // The environment is passed by value, so the map can be changed for the second run. In this
    // first run neither the reading nor the import leaves a line.
    const auto usual = runHarness(model, folder / "usual.txt", environment);
    ASSERT_EQ(usual.lines.size(), 5u);
    EXPECT_EQ(usual.lines[1], "image : usual.png");

    environment["TALLISK_DATA_DIR"] = (folder / "copy").string();
    const auto copy = runHarness(model, folder / "copy.txt", environment);
    // Without a database both steps answer the model's sentence; no competitors, no follow.
    ASSERT_EQ(copy.lines.size(), 7u);
    EXPECT_TRUE(copy.lines[1].starts_with("astro : ")) << copy.lines[1];
    EXPECT_NE(copy.lines[1], "astro : rien");
    EXPECT_TRUE(copy.lines[2].starts_with("import : ")) << copy.lines[2];
    EXPECT_TRUE(std::filesystem::exists(folder / "copy.during.png"));
    EXPECT_EQ(copy.lines[3], "image : copy.png");
}

TEST(PerfRun, pageScrollStepTurnsAtEachEndOfTheLargestScrollingArea)
{
    QWidget window;
    window.resize(800, 600);
    // This area has far more to scroll than the other but is smaller itself, so it shows that the
    // choice goes by the area's size and not by the length of its content.
    auto* small = new QScrollArea(&window);
    small->setGeometry(0, 0, 200, 100);
    auto* smallPage = new QWidget;
    smallPage->setFixedSize(180, 400);
    small->setWidget(smallPage);
    auto* page = new QScrollArea(&window);
    // No frame and no horizontal bar leave the full 600 points to the content, so a document of
    // 610 can scroll by exactly 10.
    page->setFrameShape(QFrame::NoFrame);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->setGeometry(200, 0, 600, 600);
    auto* document = new QWidget;
    document->setFixedSize(580, 610);
    page->setWidget(document);
    window.show();
    ASSERT_EQ(page->verticalScrollBar()->maximum(), 10);
    EXPECT_EQ(PerfRun::pageScrollView(window), page);

    // A step of 22 is longer than the whole range of 10, so each call stops at an end and the next
    // one turns round: 10, 0, 10, 0.
    const auto step = PerfRun::scroller(window, 22);
    std::vector<int> offsets;
    for (int frame = 0; frame < 4; ++frame) {
        step();
        offsets.push_back(page->verticalScrollBar()->value());
    }
    EXPECT_EQ(offsets, (std::vector<int>{10, 0, 10, 0}));
    EXPECT_EQ(small->verticalScrollBar()->value(), 0);

    // A document at most one point taller than its area does not scroll the page.
    document->setFixedSize(580, 601);
    EXPECT_NE(PerfRun::pageScrollView(window), page);
}

} // namespace
} // namespace tallisk
