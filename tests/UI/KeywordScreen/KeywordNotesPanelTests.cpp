/*
 * Exercises the notes panel of one keyword as a user would: text goes into its editor and tag
 * field, its buttons are clicked, and the outcome is read from the panel, the model and the
 * database. PanelWorld ties these together: refreshed() brings the model up to date with the
 * database, and the panel shows what the model holds. Saves, tag changes and refreshes finish on
 * the event loop, so the tests wait with pumpUntil before they check results. A test that writes
 * notes or tags straight to the database has to call open() or refreshed() before it looks at the
 * panel.
 */
#include "KeywordScreen/KeywordNotesPanel.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "Records/KeywordNotes.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Strings/Notes.h"
#include "Tags/TagViews.h"
#include "Theme/QtText.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

using testing::pumpUntil;

// The notes panel of "habit tracker" over a real data folder; "streaks" is another keyword.
struct PanelWorld {
    // Stands first because members are built in order and destroyed in reverse: English is in
    // force before any other member exists and until the last of them is gone.
    const Strings::ScopedLanguage english{UILanguage::en};
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    TrackedApp app = data->app(Store::appStore, "100", "Habits", true);
    Phrase tracker = data->track(app, "habit tracker", Market::appStore("us", "en"));
    Phrase streaks = data->track(app, "streaks", Market::appStore("us", "en"));
    // The closure holds its own shared pointer to the data folder, so the folder lives at least as
    // long as the model's way to reach it.
    KeywordNotesModel model{[data = data] { return std::static_pointer_cast<PageContext>(data); }};
    // Null until open(). As the last member it is destroyed first, before the model it was built
    // on.
    std::unique_ptr<KeywordNotesPanel> panel;

    // Refreshes the model before the panel is built, so that the panel starts from the stored note
    // and tags. A second call replaces the panel, and references to the earlier one are then dead.
    // Only the keyword varies; the concept stays that of "habit tracker".
    void open(std::string keyword = "habit tracker")
    {
        refreshed();
        panel = std::make_unique<KeywordNotesPanel>(model, tracker.conceptID, std::move(keyword),
                                                    "habit tracker");
        panel->resize(400, 500);
        panel->show();
    }

    void refreshed()
    {
        bool done = false;
        auto run = [](KeywordNotesModel& notes, bool& out) -> QCoro::Task<> {
            co_await notes.refresh();
            out = true;
        };
        // A QCoro task starts at once and runs on after its handle is dropped, so nothing is
        // awaited here and the flag is what tells that the refresh has ended.
        static_cast<void>(run(model, done));
        EXPECT_TRUE(pumpUntil([&] { return done; }));
    }

    // Counts the notes of all concepts straight from the database, past the model, so a test sees
    // what was really stored.
    std::int64_t noteRows()
    {
        return data->db().read([](Connection& c) {
            Statement s{c, "SELECT count(*) AS n FROM concept_note"};
            // A count without grouping gives exactly one row, even for an empty table, so a single
            // step is enough.
            s.step();
            return s.int64("n");
        });
    }
};

TEST(KeywordNotesPanel, ctrlReturnSavesTheNoteAndSavedShowsUntilTheDraftChanges)
{
    PanelWorld world;
    world.open();
    KeywordNotesPanel& panel = *world.panel;
    EXPECT_FALSE(panel.actions().isVisibleTo(&panel));

    panel.editor().setFocus();
    panel.editor().setPlainText(QStringLiteral("why: brand"));
    EXPECT_TRUE(panel.saveButton().isVisibleTo(&panel));
    EXPECT_TRUE(panel.cancelButton().isVisibleTo(&panel));
    // The event goes directly to the editor and is handled before sendEvent returns, so it can
    // live on the stack and needs no active window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QApplication::sendEvent(&panel.editor(), &press);
    // The saved mark is the sign that the save has ended; the row count and the model are read
    // only after it.
    ASSERT_TRUE(pumpUntil([&] { return panel.savedMark().isVisibleTo(&panel); }));
    EXPECT_EQ(world.noteRows(), 1);
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).note, "why: brand");
    EXPECT_FALSE(panel.saveButton().isVisibleTo(&panel));

    // Typing while "Saved" shows brings the buttons back in its place.
    panel.editor().setPlainText(QStringLiteral("why: brand, and more"));
    EXPECT_FALSE(panel.savedMark().isVisibleTo(&panel));
    EXPECT_TRUE(panel.saveButton().isVisibleTo(&panel));
    // Cancelling goes back to the last saved text, "why: brand", not to an empty editor.
    panel.cancelButton().click();
    EXPECT_EQ(panel.draft(), "why: brand");
    // The mark goes by itself after 2.5 s.
    EXPECT_TRUE(pumpUntil([&] { return !panel.actions().isVisibleTo(&panel); }));

    // A note of blanks deletes the note.
    panel.editor().setPlainText(QStringLiteral("  \n "));
    panel.save();
    // Waiting for the panel to be idle as well keeps the world from being torn down in the middle
    // of a save.
    ASSERT_TRUE(pumpUntil([&] { return world.noteRows() == 0 && !panel.busy(); }));
}

TEST(KeywordNotesPanel, tagsAreAddedInTheirFirstFormAndOtherKeywordsTagsAreOffered)
{
    PanelWorld world;
    world.data->db().addTag("  Quick   Win ", world.streaks.conceptID);
    world.data->db().addTag("Brand", world.streaks.conceptID);
    world.open();
    KeywordNotesPanel& panel = *world.panel;
    // Outer blanks are gone and inner runs are one blank, so "  Quick   Win " is offered as "Quick
    // Win"; "Brand" comes first although it was added second.
    EXPECT_EQ(panel.suggestions(), (std::vector<std::string>{"Brand", "Quick Win"}));

    panel.tagField().setText(QStringLiteral("   "));
    EXPECT_FALSE(panel.addButton().isEnabled());
    panel.tagField().setText(QStringLiteral("qu"));
    // Typed text narrows the offers without regard to capitals: "qu" keeps "Quick Win" and drops
    // "Brand".
    EXPECT_EQ(panel.suggestions(), (std::vector<std::string>{"Quick Win"}));
    panel.tagField().setText(QStringLiteral("quick win"));
    EXPECT_TRUE(panel.addButton().isEnabled());
    panel.addButton().click();
    // While the add runs the button turns to its spinner and working text, and cannot be pressed.
    EXPECT_TRUE(panel.addLabel().busy());
    EXPECT_FALSE(panel.addLabel().spinner().isHidden());
    EXPECT_EQ(panel.addLabel().text().text(), QString::fromUtf8("Adding…"));
    EXPECT_FALSE(panel.addButton().isEnabled());
    ASSERT_TRUE(pumpUntil([&] { return panel.tagField().text().isEmpty(); }));
    EXPECT_FALSE(panel.addLabel().busy());
    // "quick win" was typed, but the keyword gets the form the tag already had.
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).tags,
              (std::vector<std::string>{"Quick Win"}));
    // A tag the keyword now carries is no longer offered to it.
    EXPECT_EQ(panel.suggestions(), (std::vector<std::string>{"Brand"}));

    // The chips the tags box lays out now (those of earlier states wait for their deletion).
    std::vector<TagChip*> chips;
    QLayout* flow = panel.tagsBox().layout();
    for (int i = 0; i < flow->count(); ++i) {
        // Items without a widget give null here, and the cast lets those through as null too, so
        // only chips are collected.
        if (auto* chip = dynamic_cast<TagChip*>(flow->itemAt(i)->widget())) chips.push_back(chip);
    }
    ASSERT_EQ(chips.size(), 1U);
    chips.front()->removeButton().click();
    ASSERT_TRUE(pumpUntil(
        [&] { return world.model.notes().conceptNote(world.tracker.conceptID).tags.empty(); }));
}

TEST(KeywordNotesPanel, anUneditedDraftFollowsTheStoredNoteAndAnEditedOneStays)
{
    PanelWorld world;
    world.data->db().setNote("first", world.tracker.conceptID, std::chrono::system_clock::now());
    world.open();
    KeywordNotesPanel& panel = *world.panel;
    EXPECT_EQ(panel.draft(), "first");

    world.data->db().setNote("second", world.tracker.conceptID, std::chrono::system_clock::now());
    world.refreshed();
    EXPECT_EQ(panel.draft(), "second");

    panel.editor().setPlainText(QStringLiteral("mine"));
    // The draft "mine" differs from the stored "second", so it counts as edited and the refresh
    // must not replace it with "third".
    world.data->db().setNote("third", world.tracker.conceptID, std::chrono::system_clock::now());
    world.refreshed();
    EXPECT_EQ(panel.draft(), "mine");
}

TEST(KeywordNotesPanel, theAddFieldOutlivesTheChipsMadeAgain)
{
    PanelWorld world;
    world.open();
    KeywordNotesPanel& panel = *world.panel;
    world.data->db().addTag("Brand", world.tracker.conceptID);
    world.refreshed();
    // Widgets given to deleteLater die only when this event is delivered. Forcing it now means
    // that a field or button scheduled along with the old chips would be gone before the lines
    // below use it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The chips went and came back; the field and its button stay the panel's own.
    panel.tagField().setText(QStringLiteral("quick win"));
    EXPECT_TRUE(panel.addButton().isEnabled());
    EXPECT_TRUE(panel.tagField().isVisibleTo(&panel));
}

TEST(KeywordNotesPanel, aFailedSaveKeepsTheDraftAndShowsTheSentence)
{
    PanelWorld world;
    world.open();
    KeywordNotesPanel& panel = *world.panel;
    // With the table gone the save meets a real database error. The drop comes after open(), whose
    // refresh would otherwise run without the table.
    world.data->db().write([](Connection& c) { Statement{c, "DROP TABLE concept_note"}.run(); });
    panel.editor().setPlainText(QStringLiteral("lost?"));
    panel.save();
    ASSERT_TRUE(pumpUntil([&] { return !panel.failure().isEmpty(); }));
    // Only the start is checked, since the text after the colon depends on the error.
    EXPECT_TRUE(panel.failure().startsWith(QStringLiteral("The note couldn’t be saved: ")));
    EXPECT_EQ(panel.draft(), "lost?");
    EXPECT_TRUE(panel.saveButton().isVisibleTo(&panel));
}

TEST(KeywordNotesPanel, theSharingLineSaysWhetherOtherCountriesShareTheNote)
{
    PanelWorld world;
    // Differs from "habit tracker" only in capitals and still counts as the same keyword; "habits"
    // below does not, and gets the line that names it.
    world.open("Habit Tracker");
    QStringList texts;
    for (const QLabel* label : world.panel->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(toQString(Strings::Notes::sharedEverywhere())));
    world.open("habits");
    texts.clear();
    for (const QLabel* label : world.panel->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(toQString(Strings::Notes::everyCountry("habits"))));
}

} // namespace
} // namespace tallisk
