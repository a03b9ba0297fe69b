#include "LaunchPlanScreen/LaunchPlanCells.h"
#include "LaunchPlanScreen/LaunchPlanEditors.h"
#include "LaunchPlanScreen/LaunchPlanScreen.h"
#include "PlanAppSheet/PlanAppSheet.h"

#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/TextLinkButton.h"
#include "Planning/PlanAppForm.h"
#include "Theme/Palette.h"
#include "Theme/ToneLabel.h"
#include "Working/OutcomeLine.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tallisk {
namespace {

QStringList shownTexts(const QWidget& widget)
{
    QStringList texts;
    for (const auto* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

LaunchPlanModel planWith(int rows)
{
    LaunchPlanModel model;
    model.app = TrackedApp{3, Store::googlePlay, "draft-5f3a9c1e", "Fit Life", true, std::nullopt};
    model.keywords = rows;
    model.countries = {"us"};
    for (int i = 0; i < rows; ++i) {
        LaunchKeyword row;
        row.phraseID = i + 1;
        row.keyword = "keyword " + std::to_string(i + 1);
        row.country = "us";
        model.rows.push_back(row);
    }
    return model;
}

LaunchPlanActions recording(std::vector<LaunchStepLine::Action>& performed,
                            std::vector<std::string>& saved)
{
    LaunchPlanActions actions;
    actions.perform = [&performed](LaunchStepLine::Action action) { performed.push_back(action); };
    actions.saveBrief = [&saved](std::string text) -> QCoro::Task<ActionOutcome> {
        saved.push_back(text);
        co_return ActionOutcome{"Couldn’t save: the disk is full.", false};
    };
    actions.link = [](std::string) -> QCoro::Task<ActionOutcome> {
        co_return ActionOutcome{"Paste an App Store or Google Play link, an App Store ID or a "
                                "package name.",
                                false};
    };
    return actions;
}

TEST(LaunchPlanScreen, showsTheStepsAndSixKeywordRowsUntilShowAll)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    LaunchPlanScreen screen(planWith(7), recording(performed, saved), false);
    screen.resize(1200, 900);
    screen.show();
    const auto texts = shownTexts(screen);
    EXPECT_TRUE(texts.contains("Fit Life"));
    EXPECT_TRUE(texts.contains("0 of 4 done") || texts.contains("1 of 4 done"));
    ASSERT_EQ(screen.steps().size(), 4u);
    EXPECT_EQ(screen.table()->shownRows(), 6);
    ASSERT_NE(screen.toggle(), nullptr);
    EXPECT_EQ(screen.toggle()->text(), "Show All 7");
    screen.toggle()->click();
    EXPECT_EQ(screen.table()->shownRows(), 7);
    EXPECT_EQ(screen.toggle()->text(), "Show Less");

    // Keywords and the listing hand their action on; the first open step is emphasised.
    screen.steps()[1]->button()->click();
    screen.steps()[2]->button()->click();
    EXPECT_EQ(performed,
              (std::vector<LaunchStepLine::Action>{LaunchStepLine::Action::findMore,
                                                   LaunchStepLine::Action::writeListing}));
    EXPECT_NE(dynamic_cast<InkButton*>(screen.steps()[0]->button()), nullptr);
}

TEST(LaunchPlanScreen, sixRowsNeedNoToggleAndNoRowsShowTheNote)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    LaunchPlanScreen six(planWith(6), recording(performed, saved), false);
    EXPECT_EQ(six.toggle(), nullptr);
    EXPECT_EQ(six.table()->shownRows(), 6);
    LaunchPlanScreen none(planWith(0), recording(performed, saved), false);
    EXPECT_EQ(none.table(), nullptr);
    EXPECT_NE(none.emptyNote(), nullptr);
}

TEST(LaunchPlanScreen, aLinkedAppOffersNoLinkButton)
{
    std::vector<LaunchStepLine::Action> performed;
    std::vector<std::string> saved;
    auto plan = planWith(1);
    plan.app.storeID = "com.fit.life";
    LaunchPlanScreen screen(plan, recording(performed, saved), false);
    EXPECT_EQ(screen.steps()[3]->button(), nullptr);
}

TEST(LaunchPlanCells, theMarkerStaysOnTheTrack)
{
    const QSizeF size(84, 12);
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(0, size).left(), 0);
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(1, size).left(), 82);
    EXPECT_DOUBLE_EQ(DorrelTrack::marker(1.5, size).left(), 82);

    EXPECT_EQ(DorrelCell(std::nullopt, false).hatch()->width(), 84);
    EXPECT_EQ(DorrelCell(std::nullopt, true).hatch()->width(), 24);
    LaunchDorrel dorrel{42, 0.42, "~42", std::nullopt, "help", Hue::signal};
    EXPECT_NE(DorrelCell(dorrel, false).track(), nullptr);
    EXPECT_EQ(DorrelCell(dorrel, true).track(), nullptr);

    LaunchKeywordLine line;
    line.small = "ratings not read yet";
    EXPECT_EQ(SmallAppsCell(line, Store::googlePlay, false).toolTip(), "ratings not read yet");
    line.smallIDs = {"a", "b", "c"};
    EXPECT_EQ(SmallAppsCell(line, Store::googlePlay, true).icons().size(), 3u);
}

TEST(LaunchPlanEditors, aBriefCountsTrimmedCharactersAndAFailedSaveStaysOpen)
{
    std::vector<std::string> sent;
    bool closed = false;
    BriefEditor editor(
        "",
        [&sent](std::string text) -> QCoro::Task<ActionOutcome> {
            sent.push_back(text);
            co_return ActionOutcome{"Couldn’t save: the disk is full.", false};
        },
        [&closed] { closed = true; });
    editor.editor().setPlainText("  abc \n");
    EXPECT_EQ(editor.counter().text(), "3/500");
    EXPECT_TRUE(editor.saveButton().isEnabled());
    editor.editor().setPlainText(" \n ");
    EXPECT_FALSE(editor.saveButton().isEnabled());
    editor.editor().setPlainText(QString(501, u'x'));
    EXPECT_EQ(editor.counter().text(), "501/500");
    EXPECT_EQ(editor.counter().tone(), Palette::loss);
    EXPECT_FALSE(editor.saveButton().isEnabled());
    editor.editor().setPlainText(QString(500, u'x') + "  ");
    EXPECT_TRUE(editor.saveButton().isEnabled());
    editor.save();
    QApplication::processEvents();
    EXPECT_EQ(sent, (std::vector<std::string>{std::string(500, 'x') + "  "}));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(editor.outcome()->succeeded);
    EXPECT_FALSE(editor.findChildren<OutcomeLine*>().empty());
}

TEST(LaunchPlanEditors, blankLinkTextStartsNothing)
{
    int calls = 0;
    LinkField field(
        [&calls](std::string) -> QCoro::Task<ActionOutcome> {
            ++calls;
            co_return ActionOutcome{"com.fit.life is now linked.", true};
        },
        [] {});
    field.field().setText("   ");
    EXPECT_FALSE(field.linkButton().isEnabled());
    field.run();
    EXPECT_EQ(calls, 0);
    field.field().setText("com.fit.life");
    field.run();
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(field.outcome()->succeeded);
}

TEST(PlanAppSheet, createIsDisabledWithTheRefusalAsItsHelpAndAFailureShowsInTheFooter)
{
    auto form = std::make_shared<PlanAppForm>(PlanPrefill{"Fit", {}, Store::appStore, {}},
                                              std::string("US"));
    int creates = 0;
    bool cancelled = false;
    PlanAppSheet sheet(
        form,
        [&creates]() -> QCoro::Task<ActionOutcome> {
            ++creates;
            co_return ActionOutcome{"Couldn’t add it: the database is locked.", false};
        },
        [&cancelled] { cancelled = true; });
    EXPECT_FALSE(sheet.createButton().isEnabled());
    EXPECT_EQ(sheet.createButton().toolTip(),
              "Say what the app does: the agent writes the listing from it.");

    sheet.briefField().setPlainText(QString(501, u'x'));
    EXPECT_EQ(sheet.counter().text(), "501/500");
    EXPECT_EQ(sheet.counter().tone(), Palette::loss);
    EXPECT_FALSE(sheet.createButton().isEnabled());
    sheet.briefField().setPlainText(QString(500, u'x'));
    EXPECT_TRUE(sheet.createButton().isEnabled());

    sheet.storeChips()[1]->click();
    EXPECT_EQ(form->store(), Store::googlePlay);
    ASSERT_EQ(sheet.countryChips().size(), 1u);
    sheet.countryChips()[0]->click();
    EXPECT_EQ(sheet.createButton().toolTip(), "Choose at least one country.");
    form->toggle("fr");

    // A create under way is the only guard against a second one.
    form->setCreating(true);
    sheet.run();
    EXPECT_EQ(creates, 0);
    form->setCreating(false);
    sheet.run();
    QApplication::processEvents();
    EXPECT_EQ(creates, 1);
    EXPECT_FALSE(form->creating());
    EXPECT_EQ(form->refused(), "Couldn’t add it: the database is locked.");
    EXPECT_NE(sheet.outcomeLine(), nullptr);
    sheet.cancelButton().click();
    EXPECT_TRUE(cancelled);
}

} // namespace
} // namespace tallisk
