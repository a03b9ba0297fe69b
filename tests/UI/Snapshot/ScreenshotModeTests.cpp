/*
 * Checks the screenshot mode from its text parsing up to whole runs on real widgets. The first
 * tests call the number, size and settings parsers directly; the later ones hand an environment to
 * ScreenshotMode::startIfAsked, mostly through ModeRun, and read back the picture, the report
 * beside it and the state of the widgets. The mode looks among the windows the process has on
 * screen, so a run needs its windows shown before it starts. The forced appearance outlives its
 * run, so the test that asks for dark puts light back at the end.
 */
#include "Snapshot/ScreenshotMode.h"

#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"

#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(ScreenshotMode, numbersAreWholeCLocaleValues)
{
    struct Case {
        const char* text;
        std::optional<double> number;
    };
    // The whole text has to be the number: "12s" gives nothing rather than 12, and a space at
    // either end is refused too. "inf" and "nan" are refused although the C parsers accept them.
    // One leading plus is allowed, but "+-5" shows that a second sign may not follow it.
    for (const Case& c :
         {Case{"12", 12}, Case{"2.5", 2.5}, Case{"-40", -40}, Case{"1e1", 10}, Case{"+5", 5},
          Case{"0", 0}, Case{" 5", std::nullopt}, Case{"5 ", std::nullopt},
          Case{"12s", std::nullopt}, Case{"2,5", std::nullopt}, Case{"", std::nullopt},
          Case{"top", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt},
          Case{"+-5", std::nullopt}}) {
        EXPECT_EQ(harnessNumber(c.text), c.number) << c.text;
    }
}

TEST(ScreenshotMode, aSizeIsExactlyTwoNumbersBetweenLowerCaseCrosses)
{
    const SnapshotSize size{1440, 900};
    // Pieces between the crosses that are empty or not numbers are dropped before counting, so
    // "abcx1440x900" still leaves exactly 1440 and 900.
    for (const char* text : {"1440x900", "1440xx900", "abcx1440x900", "x1440x900x"}) {
        EXPECT_EQ(snapshotSize(text), size) << text;
    }
    // A capital X does not split, so "1440X900" stays one piece that is no number. In "1440 x 900"
    // the pieces keep their spaces and both fail to parse, while "1440x900x2" leaves three
    // numbers, one too many.
    for (const char* text : {"1440X900", "1440 x 900", "1440", "1440x900x2", ""}) {
        EXPECT_EQ(snapshotSize(text), std::nullopt) << text;
    }
}

TEST(ScreenshotMode, settingsReadTheEnvironmentExactly)
{
    // The picture path is what turns the settings on; a delay alone gives none at all.
    EXPECT_EQ(ScreenshotSettings::from({{"TALLISK_SNAPSHOT_DELAY", "1"}}), std::nullopt);

    // Only the path is set here, so these are the defaults. The report's name is the full picture
    // name with .txt added, not the .png replaced.
    const auto plain = ScreenshotSettings::from({{"TALLISK_SNAPSHOT", "shot.png"}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->delay, 12);
    EXPECT_EQ(plain->appearance, std::nullopt);
    EXPECT_EQ(plain->report(), "shot.png.txt");
    EXPECT_FALSE(plain->quit);

    const auto full = ScreenshotSettings::from({{"TALLISK_SNAPSHOT", "/tmp/a.png"},
                                                {"TALLISK_SNAPSHOT_DELAY", "2.5"},
                                                {"TALLISK_APPEARANCE", "dark"},
                                                {"TALLISK_SNAPSHOT_SIZE", "1440x900"},
                                                {"TALLISK_SNAPSHOT_SCROLL", "0"},
                                                {"TALLISK_SNAPSHOT_ACTION", "copy"},
                                                {"TALLISK_SNAPSHOT_PAGE", "concurrents"},
                                                {"TALLISK_SNAPSHOT_QUIT", "1"}});
    ASSERT_TRUE(full);
    EXPECT_EQ(full->page, "concurrents");
    EXPECT_EQ(plain->page, std::nullopt);
    EXPECT_EQ(full->delay, 2.5);
    EXPECT_EQ(full->appearance, Appearance::dark);
    EXPECT_EQ(full->size, (SnapshotSize{1440, 900}));
    // An offset of 0 is a request to scroll to the top and must stay distinct from no offset,
    // which is nullopt as in the loose case below.
    EXPECT_EQ(full->scroll, 0.0);
    EXPECT_TRUE(full->copyTable);
    EXPECT_TRUE(full->quit);

    // Each malformed value falls back on its own and the settings as a whole survive. The words
    // are case-sensitive, and the quit flag has to be exactly "1", so "01" does not count. An
    // appearance that is set but not recognised becomes light, whereas one that is not set stays
    // nullopt.
    const auto loose = ScreenshotSettings::from({{"TALLISK_SNAPSHOT", "a.png"},
                                                 {"TALLISK_SNAPSHOT_DELAY", "12s"},
                                                 {"TALLISK_APPEARANCE", "Dark"},
                                                 {"TALLISK_SNAPSHOT_SIZE", "1440X900"},
                                                 {"TALLISK_SNAPSHOT_SCROLL", "top"},
                                                 {"TALLISK_SNAPSHOT_ACTION", "Copy"},
                                                 {"TALLISK_SNAPSHOT_QUIT", "01"}});
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->delay, 12);
    EXPECT_EQ(loose->appearance, Appearance::light);
    EXPECT_EQ(loose->size, std::nullopt);
    EXPECT_EQ(loose->scroll, std::nullopt);
    EXPECT_FALSE(loose->copyTable);
    EXPECT_FALSE(loose->quit);
}

// A run of the mode with no fixed waits, on whatever windows the test shows; returns once the
// run has quit, or after a second of real time.
struct ModeRun {
    // Set by the quit hook alone, so it tells a run that asked to quit from one whose loop was
    // ended by the mode's destruction or by the timer.
    bool quit = false;
    bool copied = false;

    // The assertion in here leaves only this function, not the calling test, which then goes on
    // with both flags still false.
    void start(Environment environment)
    {
        QEventLoop loop;
        ScreenshotHooks hooks{[this] { copied = true; },
                              [this, &loop] {
                                  quit = true;
                                  loop.quit();
                              }};
        ScreenshotMode* mode =
            ScreenshotMode::startIfAsked(environment, hooks, ScreenshotWaits{{}, {}, {}});
        ASSERT_NE(mode, nullptr);
        // Ends the wait early for runs that finish without quitting. The connection can be made
        // only once startIfAsked has returned, so the mode has to do its work from the event loop:
        // if it finished inside the call, the pointer would already be stale here.
        QObject::connect(mode, &QObject::destroyed, &loop, &QEventLoop::quit);
        // The loop is also the timer's context, so a timer still pending when start returns is
        // dropped with it.
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

TEST(ScreenshotMode, picturesTheMainWindowAndReportsItsTree)
{
    testing::TemporaryFolder folder;
    // Shown first but only 400 points wide, so the run has to choose by width and not simply take
    // the first window.
    QWidget narrow;
    narrow.resize(400, 300);
    narrow.show();
    QWidget window;
    window.setPalette(qtPalette(Appearance::light));
    window.setAutoFillBackground(true);
    window.resize(800, 500);
    auto* area = new QScrollArea(&window);
    area->setGeometry(0, 0, 800, 500);
    auto* page = new QWidget;
    // The page is 2000 points high in an area of 500, which leaves at least 1500 to scroll, so the
    // offset of 300 asked below is reached without clamping.
    page->setFixedSize(780, 2000);
    area->setWidget(page);
    window.show();

    const auto picture = folder / "shot.png";
    ModeRun run;
    run.start({{"TALLISK_SNAPSHOT", picture.string()},
               {"TALLISK_SNAPSHOT_DELAY", "0"},
               {"TALLISK_SNAPSHOT_SCROLL", "300"},
               {"TALLISK_SNAPSHOT_ACTION", "copy"},
               {"TALLISK_SNAPSHOT_QUIT", "1"}});
    EXPECT_TRUE(run.quit);
    EXPECT_TRUE(run.copied);
    EXPECT_EQ(area->verticalScrollBar()->value(), 300);

    const QImage image(QString::fromStdString(picture.string()));
    // Sizes of widgets are in points and those of the picture in device pixels: at a ratio of 2
    // this expects 1600x1000.
    EXPECT_EQ(image.size(), QSize(800, 500) * window.devicePixelRatio());
    const std::string report = testing::fileBytes(folder / "shot.png.txt");
    // The first line says how the picture was taken, and the widget tree follows, two spaces
    // deeper for each level. Only the start is compared, because the lines after it list the
    // scroll area's inner widgets.
    EXPECT_TRUE(report.starts_with("capture: screen\nQWidget 800x500\n  QScrollArea 800x500"))
        << report;
    EXPECT_NE(report.back(), '\n');
}

TEST(ScreenshotMode, withOnlyNarrowWindowsItWritesNothingAndDoesNotQuit)
{
    testing::TemporaryFolder folder;
    // With the offscreen platform's frame of 2 points a side, the frame is 600 wide: not wider.
    QWidget narrow;
    narrow.resize(596, 300);
    narrow.show();
    ModeRun run;
    run.start({{"TALLISK_SNAPSHOT", (folder / "shot.png").string()},
               {"TALLISK_SNAPSHOT_DELAY", "-3"},
               {"TALLISK_SNAPSHOT_QUIT", "1"}});
    // Quitting was asked with "1", so this shows that the hook is passed over when no window is
    // wide enough.
    EXPECT_FALSE(run.quit);
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png.txt"));
}

TEST(ScreenshotMode, aMissingFolderLosesBothFilesButStillQuits)
{
    testing::TemporaryFolder folder;
    QWidget window;
    window.resize(700, 300);
    window.show();
    ModeRun run;
    // The folder "missing" is never created, by the test or by the mode, so neither file can be
    // written. The quit must still come, or a caller waiting for the program to end would wait for
    // ever.
    run.start({{"TALLISK_SNAPSHOT", (folder / "missing" / "shot.png").string()},
               {"TALLISK_SNAPSHOT_DELAY", "0"},
               {"TALLISK_SNAPSHOT_QUIT", "1"}});
    EXPECT_TRUE(run.quit);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(ScreenshotMode, sizesTheWindowAndForcesTheAppearance)
{
    testing::TemporaryFolder folder;
    // At 700 points the window is wide enough to be chosen before it is resized. It gets no
    // palette of its own, so the dark pixel checked below has to come from the forced appearance.
    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(700, 300);
    window.show();
    ModeRun run;
    run.start({{"TALLISK_SNAPSHOT", (folder / "shot.png").string()},
               {"TALLISK_SNAPSHOT_DELAY", "0"},
               {"TALLISK_SNAPSHOT_SIZE", "900x400"},
               {"TALLISK_APPEARANCE", "dark"}});
    EXPECT_FALSE(run.quit);
    // The picture is the size asked: the window manager's frame is never in it.
    EXPECT_EQ(window.size(), QSize(900, 400));
    const QImage image(QString::fromStdString((folder / "shot.png").string()));
    EXPECT_EQ(image.size(), QSize(900, 400) * window.devicePixelRatio());
    EXPECT_EQ(image.pixelColor(450, 200), testing::hex(0x111418));
    // The appearance reaches beyond this window; left dark, it would break the last test, which
    // expects a new widget to be light.
    applyAppearance(Appearance::light);
}

// A popup is a window of its own: it is laid over the window's picture where it stands.
TEST(ScreenshotMode, picturesThePopupOpenOverTheWindow)
{
    testing::TemporaryFolder folder;
    QWidget window;
    window.setPalette(qtPalette(Appearance::light));
    window.setAutoFillBackground(true);
    window.setGeometry(100, 100, 700, 400);
    window.show();
    QWidget popup(&window, Qt::Popup);
    QPalette red = popup.palette();
    red.setColor(QPalette::Window, QColor(0xE0, 0x20, 0x20));
    popup.setPalette(red);
    popup.setAutoFillBackground(true);
    // A popup is placed in screen coordinates, so the window's own position is added to put it 300
    // across and 50 down inside the window.
    popup.setGeometry(window.geometry().left() + 300, window.geometry().top() + 50, 200, 120);
    popup.show();

    ModeRun run;
    run.start({{"TALLISK_SNAPSHOT", (folder / "shot.png").string()},
               {"TALLISK_SNAPSHOT_DELAY", "0"},
               {"TALLISK_SNAPSHOT_QUIT", "1"}});
    ASSERT_TRUE(run.quit);
    const QImage image(QString::fromStdString((folder / "shot.png").string()));
    ASSERT_EQ(image.size(), QSize(700, 400) * window.devicePixelRatio());
    const qreal scale = window.devicePixelRatio();
    // The popup covers 300 to 500 across and 50 to 170 down, so (400, 110) is its centre, and
    // (100, 300) lies clear of it on the window's own background.
    EXPECT_EQ(image.pixelColor(QPoint(400, 110) * scale), QColor(0xE0, 0x20, 0x20));
    EXPECT_EQ(image.pixelColor(QPoint(100, 300) * scale),
              Palette::paper.resolve(Appearance::light));
}

// A sheet wider than 600 points is a top-level window too: the picture is still the main window,
// with the sheet laid over it, whichever the list of windows names first.
TEST(ScreenshotMode, picturesTheMainWindowUnderAWideSheet)
{
    testing::TemporaryFolder folder;
    QWidget window;
    window.setPalette(qtPalette(Appearance::light));
    window.setAutoFillBackground(true);
    window.setGeometry(100, 100, 900, 500);
    QDialog sheet(&window, Qt::Sheet);
    QPalette red = sheet.palette();
    red.setColor(QPalette::Window, QColor(0xE0, 0x20, 0x20));
    sheet.setPalette(red);
    sheet.setAutoFillBackground(true);
    sheet.setGeometry(window.geometry().left() + 100, window.geometry().top() + 40, 700, 300);
    // Shown before the window and raised after it, so neither the order of showing nor the
    // stacking favours the window. At 700 points wide the sheet passes the width limit as well.
    sheet.show();
    window.show();
    sheet.raise();

    ModeRun run;
    run.start({{"TALLISK_SNAPSHOT", (folder / "shot.png").string()},
               {"TALLISK_SNAPSHOT_DELAY", "0"},
               {"TALLISK_SNAPSHOT_QUIT", "1"}});
    ASSERT_TRUE(run.quit);
    EXPECT_EQ(ScreenshotMode::captureWindow(), &window);
    const QImage image(QString::fromStdString((folder / "shot.png").string()));
    const qreal scale = window.devicePixelRatio();
    ASSERT_EQ(image.size(), QSize(900, 500) * scale);
    // In the window's coordinates the sheet covers 100 to 800 across and 40 to 340 down: the first
    // point is inside it, the second to the left and below.
    EXPECT_EQ(image.pixelColor(QPoint(450, 200) * scale), QColor(0xE0, 0x20, 0x20));
    EXPECT_EQ(image.pixelColor(QPoint(50, 450) * scale), Palette::paper.resolve(Appearance::light));
}

// With a page asked, the delay counts from when the page is on screen, however long the start
// takes: the picture never shows the page the window opened on.
TEST(ScreenshotMode, withAPageAskedWaitsForThePageBeforeTheDelay)
{
    testing::TemporaryFolder folder;
    QWidget window;
    window.resize(700, 300);
    window.show();
    const auto picture = folder / "shot.png";
    // Started without ModeRun because the test has to step in between two waits. No quit is asked,
    // so the hooks can stay empty.
    ScreenshotMode* mode = ScreenshotMode::startIfAsked({{"TALLISK_SNAPSHOT", picture.string()},
                                                         {"TALLISK_SNAPSHOT_DELAY", "0"},
                                                         {"TALLISK_SNAPSHOT_PAGE", "motscles"}},
                                                        {}, ScreenshotWaits{{}, {}, {}});
    ASSERT_NE(mode, nullptr);
    // Becomes null when the mode is destroyed, which lets the end of the test check for that
    // without touching the raw pointer.
    QPointer<ScreenshotMode> running = mode;
    QEventLoop loop;
    // With a zero delay and zero waits, 300 ms is ample for a run that ignored the page to have
    // written its picture.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(std::filesystem::exists(picture)) << "pictured before the page came";

    mode->pageApplied();
    QObject::connect(mode, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(std::filesystem::exists(picture));
    // Nothing here deletes the mode, so it has to destroy itself once its run is over.
    EXPECT_TRUE(running.isNull());
}

TEST(ScreenshotMode, isOffWithoutAPicturePath)
{
    // Without a picture path the appearance is not applied either, which the new widget below
    // confirms.
    EXPECT_EQ(ScreenshotMode::startIfAsked({{"TALLISK_APPEARANCE", "dark"}}), nullptr);
    QWidget widget;
    EXPECT_EQ(appearanceOf(widget), Appearance::light);
}

} // namespace
} // namespace tallisk
