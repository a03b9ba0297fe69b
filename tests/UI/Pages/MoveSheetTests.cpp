/*
 * Drives the install sheet with keys and clicks and reads back its texts, geometry, focus ring and
 * outcome. The fixture joins three parts: the sheet, the AppModel that holds the offer and the
 * last message, and a fake measuring system that supplies the plan and records moves and
 * relaunches. The offer runs both ways, since closing the sheet ends it in the model and ending it
 * in the model closes the sheet. An install finishes later, through the event loop, so tests set
 * the plan first, start the install, and pump events until installing() is false before they read
 * the result.
 */
#include "MoveSheet/MoveSheet.h"

#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/FakeMeasuringSystem.h"
#include "Strings/Language.h"
#include "Strings/Move.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Working/WorkLabel.h"
#include "Working/PointingHand.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The event goes straight to the sheet, so no active window or focus is needed. sendEvent returns
// after the key is handled and does not take ownership, which is why the event can live on the
// stack.
void pressMoveSheetKey(MoveSheet& sheet, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&sheet, &press);
}

// The return test expects the relaunch of /home/ana/.local/lib/ranquill/ranquill, which is the
// second path here with "ranquill" added, so the two must change together.
const AppMove kMoveSheetMove{"/home/ana/Downloads/ranquill",
                             "/home/ana/.local/lib/ranquill",
                             false,
                             "app.ranquill",
                             "ranquill",
                             "/home/ana/.local/share/applications"};

// A copy running from the downloads folder, offered the install.
class MoveSheetOffer : public ::testing::Test {
protected:
    // The fake gets its placement and plan before the model receives it. A test that changes the
    // placement later hands the system over again.
    MoveSheetOffer()
    {
        system->where = AppPlacement::elsewhere("Downloads");
        system->setPlan(kMoveSheetMove);
        model.setMeasuringSystem(system);
        model.setOffersMove(true);
    }

    // The fixture keeps ownership. A second call builds the new sheet before the assignment
    // destroys the old one, and references from the earlier call dangle from then on.
    MoveSheet& openSheet()
    {
        sheet = std::make_unique<MoveSheet>(model);
        sheet->show();
        return *sheet;
    }

    // Shared with the model, so a test can still change the plan or read the recorded moves after
    // handing it over.
    std::shared_ptr<testing::FakeMeasuringSystem> system =
        std::make_shared<testing::FakeMeasuringSystem>();
    AppModel model{AppModel::Services{}};
    // Declared after the model so that it is destroyed first: the sheet's end still writes to the
    // model.
    std::unique_ptr<MoveSheet> sheet;
};

TEST_F(MoveSheetOffer, tellsWhereTheCopyRunsWithNoMessageYet)
{
    MoveSheet& shown = openSheet();
    EXPECT_EQ(shown.title().text(), QStringLiteral("Install Ranquill?"));
    EXPECT_EQ(shown.detail().text(),
              QStringLiteral("Ranquill is running from “Downloads”. It measures every day in the "
                             "background only once installed. Installed, it opens again by itself; "
                             "your data stays where it is."));
    EXPECT_EQ(shown.detail().tone(), Palette::graphite);
    EXPECT_FALSE(shown.message().isVisible());
    EXPECT_EQ(shown.notNowButton().text(), QStringLiteral("Not Now"));
    EXPECT_EQ(shown.installButton().text(), QStringLiteral("Install Ranquill"));
    EXPECT_EQ(shown.width(), MoveSheet::kWidth);
    // The buttons close the row at its end, the install button last.
    EXPECT_LT(shown.notNowButton().geometry().right(), shown.installButton().geometry().left());
    // QRect::right() is the last pixel inside, so a button ending 24 from the edge reports kWidth
    // - 25. The tolerance of 1 allows for that.
    EXPECT_NEAR(shown.installButton().geometry().right(), MoveSheet::kWidth - 24, 1);
}

// "Not Now" is the design system's secondary button beside the ink one: as tall, and both hold
// their labels whole, with their padding, in either language.
TEST_F(MoveSheetOffer, bothButtonsHoldTheirLabelsInEitherLanguage)
{
    for (const UILanguage language : {UILanguage::en, UILanguage::fr}) {
        // Set before the sheet is made, so that the labels measured below are in this language.
        const Strings::ScopedLanguage scoped(language);
        MoveSheet& shown = openSheet();
        QCoreApplication::processEvents();
        // The casts give both entries one pointer type, which the braced list needs.
        for (const QAbstractButton* button :
             {static_cast<const QAbstractButton*>(&shown.notNowButton()),
              static_cast<const QAbstractButton*>(&shown.installButton())}) {
            SCOPED_TRACE(button->text().toStdString());
            const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // The 32 is room beyond the text itself: a label 60 wide needs a button at least 92
            // wide.
            EXPECT_GE(button->width(), text + 32);
            // The row ends at the right, so labels too long for the sheet would push this left
            // edge into the margin.
            EXPECT_GE(button->geometry().left(), 24);
        }
        EXPECT_EQ(shown.notNowButton().height(), shown.installButton().height());
    }
}

TEST_F(MoveSheetOffer, aCopyThatCouldNotBeLocatedIsToldPlainly)
{
    system->where = AppPlacement::unbundled();
    model.setMeasuringSystem(system);
    // Only the start is compared, because that is where the place is told; the first test checks a
    // whole text.
    EXPECT_TRUE(openSheet().detail().text().startsWith(
        QStringLiteral("Ranquill is running from a copy that isn’t installed. It measures")));
}

TEST_F(MoveSheetOffer, escapeAnswersNotNowAndClosingByAnyMeansEndsTheOffer)
{
    pressMoveSheetKey(openSheet(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(model.offersMove());
    EXPECT_TRUE(system->moves().empty());

    // Each closing ended the offer, so it has to be made again before the next sheet opens.
    model.setOffersMove(true);
    openSheet().close();
    EXPECT_FALSE(model.offersMove());

    model.setOffersMove(true);
    openSheet();
    // Destroying the sheet without closing it must end the offer as well.
    sheet.reset();
    EXPECT_FALSE(model.offersMove());

    // And the model ending the offer closes the sheet.
    model.setOffersMove(true);
    openSheet();
    model.setOffersMove(false);
    EXPECT_FALSE(sheet->isVisible());
}

// The keyboard's way between the two buttons shows: Tab, Tab and Shift+Tab each ring the button
// they reach, so no frame of the three is the same and Space never presses a button unseen.
TEST_F(MoveSheetOffer, theFocusTheKeysMoveIsRingedOnEachButton)
{
    MoveSheet& shown = openSheet();
    // Qt gives keyboard focus only to widgets in the active window, so the sheet has to be active
    // before the first Tab.
    QApplication::setActiveWindow(&shown);
    QApplication::processEvents();
    // The pixel on the ring's top line above a button's middle.
    const auto ringPixel = [&shown](const QWidget& button) {
        // For a button 100 wide at (200, 150) this is (250, 148), just outside the button. Reading
        // it from the sheet's image takes one image pixel for each widget pixel.
        const QPoint at = button.mapTo(&shown, QPoint(button.width() / 2, 0)) - QPoint(0, 2);
        return shown.grab().toImage().pixelColor(at);
    };
    // Read before any key is pressed, while neither button is ringed. The check below lets this
    // one colour serve as the reference for both.
    const QColor paper = ringPixel(shown.notNowButton());
    ASSERT_EQ(paper, ringPixel(shown.installButton()));
    std::vector<QImage> frames;
    std::vector<const QWidget*> reached;
    for (const auto modifiers : {Qt::NoModifier, Qt::NoModifier, Qt::ShiftModifier}) {
        // Before the first Tab there may be no focused widget, so the sheet itself takes the key.
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : &shown;
        QTest::keyClick(focused, Qt::Key_Tab, modifiers);
        QApplication::processEvents();
        reached.push_back(QApplication::focusWidget());
        frames.push_back(shown.grab().toImage());
        const QWidget* other = reached.back() == &shown.installButton()
                                   ? static_cast<const QWidget*>(&shown.notNowButton())
                                   : &shown.installButton();
        // Lightness runs from 0 to 255, so on paper of 250 the ring must be darker than 190. A
        // faint change of shade does not pass.
        EXPECT_LT(ringPixel(*reached.back()).lightness(), paper.lightness() - 60);
        EXPECT_EQ(ringPixel(*other), paper);
    }
    EXPECT_NE(reached[0], reached[1]);
    // Shift+Tab takes back the second Tab, so the first and third presses reach the same button
    // and frames are compared with their neighbours only.
    EXPECT_EQ(reached[0], reached[2]);
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[1], frames[2]);
}

TEST_F(MoveSheetOffer, returnInstallsAndStartsTheInstalledCopy)
{
    pressMoveSheetKey(openSheet(), Qt::Key_Return);
    // Checked before any events are pumped, so the sheet must show its work from the key press
    // itself.
    EXPECT_TRUE(sheet->installing());
    EXPECT_FALSE(sheet->installButton().isEnabled());
    // The copy takes a while: the button shows its work meanwhile.
    EXPECT_TRUE(sheet->installLabel().busy());
    ASSERT_TRUE(testing::pumpUntil([&] { return !sheet->installing(); }));
    EXPECT_FALSE(sheet->installLabel().busy());
    EXPECT_EQ(system->moves(), std::vector<AppMove>{kMoveSheetMove});
    EXPECT_EQ(system->relaunched(),
              std::vector<std::filesystem::path>{"/home/ana/.local/lib/ranquill/ranquill"});
    EXPECT_FALSE(sheet->message().isVisible());
}

TEST_F(MoveSheetOffer, aRefusalOrAFailureStaysUnderTheDetailUntilTheNextTry)
{
    // The refusal carries the whole path, while the message expected below names only its last
    // part, "ranquill".
    system->setPlan(AppMove::Refusal{AppMove::AnotherAppIsThere{"/home/ana/.local/lib/ranquill"}});
    MoveSheet& shown = openSheet();
    // The height without a message, kept to show that the sheet grows when one appears.
    const int closedHeight = shown.height();
    shown.installButton().click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !shown.installing(); }));
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(model.offersMove());
    EXPECT_TRUE(shown.message().isVisible());
    EXPECT_EQ(shown.message().text(), toQString(Strings::Move::anotherAppIsThere("ranquill")));
    EXPECT_EQ(shown.message().tone(), Palette::amberInk);
    EXPECT_GT(shown.height(), closedHeight);
    EXPECT_GT(shown.message().geometry().top(), shown.detail().geometry().bottom());
    // A refused plan must stop the install before anything is moved.
    EXPECT_TRUE(system->moves().empty());

    // The second try gets past the plan and fails in the move itself.
    system->setPlan(kMoveSheetMove);
    system->setMoveFailure("No space left on device");
    shown.installButton().click();
    // The earlier message goes as soon as the new try starts.
    EXPECT_FALSE(shown.message().isVisible());
    ASSERT_TRUE(testing::pumpUntil([&] { return !shown.installing(); }));
    // An assertion, because the message is dereferenced below and an empty optional there would be
    // undefined behaviour.
    ASSERT_TRUE(model.moveMessage().has_value());
    EXPECT_TRUE(shown.message().text().startsWith(QStringLiteral("Couldn’t install Ranquill (")));
    EXPECT_EQ(shown.message().text(), toQString(*model.moveMessage()));

    // The third try clears the move failure first, so that it gets as far as the refused relaunch.
    // The sheet then stays open with the request to open the app by hand.
    system->setMoveFailure(std::nullopt);
    system->setRelaunchRefused(true);
    shown.installButton().click();
    ASSERT_TRUE(testing::pumpUntil([&] { return !shown.installing(); }));
    EXPECT_EQ(shown.message().text(), toQString(Strings::Move::openItYourself()));
    EXPECT_TRUE(shown.isVisible());
}

} // namespace
} // namespace tallisk
