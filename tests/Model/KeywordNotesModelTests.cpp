/*
 * Exercises the notes and tags of keyword concepts against a real database, including what happens
 * when reads and writes overlap. The model's operations are coroutines, so the tests start them
 * and pump the event loop until an answer arrives. A write marks its concept busy while it runs,
 * then updates the model's notes or leaves a failure sentence for that concept. The tests compare
 * the model's view with the stored rows, because the two must agree after a save, a slow refresh
 * and a failed write.
 */
#include "Pages/Keyword/KeywordNotesModel.h"

#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include "Model/Support/EventPump.h"
#include "Model/Support/ModelDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <semaphore>
#include <string>

namespace tallisk {
namespace {

using testing::pumpUntil;

// A notes model over a real data folder with two keywords of one app: "habit tracker" and
// "streaks", each a concept of its own.
struct NotesWorld {
    // Members initialise in the order they are declared, and this order matters: the app comes
    // from the data folder, the phrases need the app, and the model captures the folder.
    const Strings::ScopedLanguage english{UILanguage::en};
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    TrackedApp app = data->app(Store::appStore, "100", "Habits", true);
    Phrase tracker = data->track(app, "habit tracker", Market::appStore("us", "en"));
    Phrase streaks = data->track(app, "streaks", Market::appStore("us", "en"));
    // The lambda holds its own shared pointer to the folder, so the folder lives at least as long
    // as the model's page context source.
    KeywordNotesModel model{[data = data] { return std::static_pointer_cast<PageContext>(data); }};

    // Runs one operation of the model to its end and gives what it answered.
    template <typename Result> Result finished(QCoro::Task<Result> task)
    {
        std::optional<Result> answer;
        // The task and the output are parameters rather than captures: a coroutine copies its
        // parameters into its frame, while captures would stay in the lambda object and end with
        // it.
        auto run = [](QCoro::Task<Result> inner, std::optional<Result>& out) -> QCoro::Task<> {
            out = co_await std::move(inner);
        };
        // QCoro tasks start at once and run on after their Task object is gone, so the result can
        // be dropped here and the answer awaited by pumping events.
        static_cast<void>(run(std::move(task), answer));
        EXPECT_TRUE(pumpUntil([&] { return answer.has_value(); }));
        return *answer;
    }

    std::int64_t noteRows()
    {
        return data->db().read([](Connection& c) {
            Statement s{c, "SELECT count(*) AS n FROM concept_note"};
            // count(*) without grouping gives one row even for an empty table, so a single step is
            // enough.
            s.step();
            return s.int64("n");
        });
    }
};

TEST(KeywordNotesModel, savesANoteAndABlankNoteDeletesIt)
{
    NotesWorld world;
    EXPECT_TRUE(world.finished(world.model.save("why: brand", world.tracker.conceptID)));
    EXPECT_EQ(world.noteRows(), 1);
    EXPECT_EQ(world.model.notes().phraseNote(*world.tracker.id).note, "why: brand");
    EXPECT_TRUE(world.model.busy().empty());

    // A note of nothing but white space counts as no note: the row is deleted, not stored as an
    // empty text.
    EXPECT_TRUE(world.finished(world.model.save("  \n ", world.tracker.conceptID)));
    EXPECT_EQ(world.noteRows(), 0);
    EXPECT_FALSE(world.model.notes().phraseNote(*world.tracker.id).hasNote());
}

TEST(KeywordNotesModel, tagsAreCleanedAndKeepTheFirstWrittenFormIgnoringCase)
{
    NotesWorld world;
    // Outer spaces are cut and inner runs shrink to one, so this is kept as "Quick Win". The next
    // add, on another concept, takes over that stored spelling instead of its own lower-case one.
    EXPECT_TRUE(world.finished(world.model.add("  Quick   Win ", world.tracker.conceptID)));
    EXPECT_TRUE(world.finished(world.model.add("quick win", world.streaks.conceptID)));
    // Letters beyond ASCII fold too: one tag, in its first form.
    EXPECT_TRUE(world.finished(world.model.add("Été", world.tracker.conceptID)));
    EXPECT_TRUE(world.finished(world.model.add("éTÉ", world.streaks.conceptID)));

    const KeywordNotes& notes = world.model.notes();
    EXPECT_EQ(notes.conceptNote(world.tracker.conceptID).tags,
              (std::vector<std::string>{"Quick Win", "Été"}));
    EXPECT_EQ(notes.conceptNote(world.streaks.conceptID).tags,
              (std::vector<std::string>{"Quick Win", "Été"}));

    // finished() needs a task that gives a value, so this wrapper awaits the removal and then
    // answers true. The tag is given in capitals to show that removal ignores case as well.
    auto removed = [](KeywordNotesModel& model, std::int64_t conceptID) -> QCoro::Task<bool> {
        co_await model.remove("QUICK WIN", conceptID);
        co_return true;
    };
    world.finished(removed(world.model, world.tracker.conceptID));
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).tags,
              (std::vector<std::string>{"Été"}));
}

TEST(KeywordNotesModel, aSecondWriteOfTheSameConceptIsRefusedWhileTheFirstRuns)
{
    NotesWorld world;
    std::optional<bool> first;
    std::optional<bool> second;
    std::optional<bool> other;
    auto keep = [](QCoro::Task<bool> task, std::optional<bool>& out) -> QCoro::Task<> {
        out = co_await std::move(task);
    };
    static_cast<void>(keep(world.model.save("one", world.tracker.conceptID), first));
    static_cast<void>(keep(world.model.save("two", world.tracker.conceptID), second));
    static_cast<void>(keep(world.model.save("three", world.streaks.conceptID), other));
    // No event has been pumped yet. The refusal is known already because save runs up to its busy
    // check as soon as it is called.
    EXPECT_EQ(second, false);
    // Busy is kept per concept: the write on the second concept goes ahead beside the first, and
    // the refused one leaves no trace.
    EXPECT_EQ(world.model.busy(),
              (std::set<std::int64_t>{world.tracker.conceptID, world.streaks.conceptID}));

    ASSERT_TRUE(pumpUntil([&] { return first && other; }));
    EXPECT_TRUE(*first);
    EXPECT_TRUE(*other);
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).note, "one");
    EXPECT_EQ(world.model.notes().conceptNote(world.streaks.conceptID).note, "three");
    EXPECT_TRUE(world.model.busy().empty());
}

// A refresh reads the notes before a save and is held on its way back until the save has landed:
// its older snapshot must not put the old note back.
TEST(KeywordNotesModel, aSaveRacingASlowReadKeepsTheSavedNote)
{
    NotesWorld world;
    ASSERT_TRUE(world.finished(world.model.save("old", world.tracker.conceptID)));

    // The hook has to run off the test's thread: it blocks here while pumpUntil goes on and sees
    // the count, which is also why the count is atomic.
    std::binary_semaphore held{0};
    std::atomic<int> reads{0};
    world.model.setAfterRead([&] {
        // Only the first read waits. The semaphore is released once, so a later read that also
        // waited would never come back.
        if (++reads == 1) held.acquire();
    });
    bool refreshed = false;
    auto refresh = [](KeywordNotesModel& model, bool& done) -> QCoro::Task<> {
        co_await model.refresh();
        done = true;
    };
    static_cast<void>(refresh(world.model, refreshed));
    ASSERT_TRUE(pumpUntil([&] { return reads.load() == 1; }));

    // The save runs to its end while the refresh is still held, so the model has "new" before the
    // snapshot with "old" arrives.
    EXPECT_TRUE(world.finished(world.model.save("new", world.tracker.conceptID)));
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).note, "new");

    held.release();
    ASSERT_TRUE(pumpUntil([&] { return refreshed; }));
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).note, "new");

    // The next refresh reads afresh and shows what is stored.
    world.data->db().setNote("from elsewhere", world.tracker.conceptID,
                             std::chrono::system_clock::now());
    // Without this reset the flag would still be true from the first refresh, and the pump would
    // return before the second one had finished.
    refreshed = false;
    static_cast<void>(refresh(world.model, refreshed));
    ASSERT_TRUE(pumpUntil([&] { return refreshed; }));
    EXPECT_EQ(world.model.notes().conceptNote(world.tracker.conceptID).note, "from elsewhere");
}

TEST(KeywordNotesModel, aFailedWriteLeavesItsSentenceUntilTheNextWriteSucceeds)
{
    NotesWorld world;
    ASSERT_TRUE(world.finished(world.model.add("brand", world.tracker.conceptID)));
    // The copy holds a tag, so the comparison after the failed save also shows that existing notes
    // were kept, not just that nothing was added.
    const KeywordNotes before = world.model.notes();
    constexpr std::int64_t kUnknown = 9'999; // no such concept: the database refuses the note

    EXPECT_FALSE(world.finished(world.model.save("lost", kUnknown)));
    ASSERT_TRUE(world.model.failures().contains(kUnknown));
    EXPECT_TRUE(world.model.failures().at(kUnknown).starts_with("The note couldn’t be saved: "));
    EXPECT_EQ(world.model.notes(), before);
    EXPECT_TRUE(world.model.busy().empty());

    // Creating the concept under the same id lets the save that failed before go through, and that
    // success is what removes the failure sentence.
    world.data->db().write([](Connection& c) {
        Statement s{c, "INSERT INTO concept (id, label) VALUES (?, 'later')"};
        s.bind(1, kUnknown);
        s.run();
    });
    EXPECT_TRUE(world.finished(world.model.save("kept", kUnknown)));
    EXPECT_TRUE(world.model.failures().empty());
}

TEST(KeywordNotesModel, withoutADatabaseNothingIsWrittenOrReported)
{
    KeywordNotes fixed;
    fixed.byConcept[1].note = "shown";
    const auto preview = KeywordNotesModel::preview(fixed);
    bool answered = false;
    auto run = [](KeywordNotesModel& model, bool& out) -> QCoro::Task<> {
        // EXPECT is used here because ASSERT leaves with a plain return, which a coroutine doesn't
        // allow. Without a database both writes answer false, but record no failure.
        EXPECT_FALSE(co_await model.save("x", 1));
        EXPECT_FALSE(co_await model.add("x", 1));
        co_await model.refresh();
        out = true;
    };
    static_cast<void>(run(*preview, answered));
    ASSERT_TRUE(pumpUntil([&] { return answered; }));
    EXPECT_EQ(preview->notes(), fixed);
    EXPECT_TRUE(preview->failures().empty());
    EXPECT_TRUE(preview->busy().empty());
}

} // namespace
} // namespace tallisk
