/*
 * Keeps the notes and tags on show in step with the database while reads and writes overlap.
 * refresh and write send their work to a worker that ends with a numbered snapshot, and both pass
 * it to land, which decides whether it is shown. save, add and remove pack an operation for write,
 * which admits one per concept at a time. The workers share only the read counter with the model;
 * the notes, busy set and failures change after the result is back.
 */
#include "Pages/Keyword/KeywordNotesModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"
#include "Strings/Notes.h"
#include "Work/Worker.h"

#include <atomic>
#include <utility>

namespace tallisk {

// One snapshot and the number it was read as. Outside the anonymous namespace: the coroutine
// frames hold it.
struct NumberedNotes {
    // Starts at 1, as the counter is raised before it is read, so the first snapshot passes the
    // initial `m_shownRead` of 0.
    std::int64_t order = 0;
    KeywordNotes notes;
};

namespace {

using SharedRuntime = std::shared_ptr<PageContext>;
using Counter = std::shared_ptr<std::atomic<std::int64_t>>;

// The number is taken inside the read transaction, so a later number never holds an older
// snapshot than an earlier one (short of a write landing between the two, which the write's own
// read then shows).
NumberedNotes readNumbered(const TalliskDatabase& db, const Counter& reads,
                           const KeywordNotesModel::AfterRead& afterRead)
{
    NumberedNotes read = db.read([&](Connection& c) {
        NumberedNotes numbered;
        numbered.order = ++*reads;
        numbered.notes = TalliskDatabase::keywordNotes(c);
        return numbered;
    });
    // Runs after the transaction has ended: a read held up here keeps its number and its snapshot
    // while later ones overtake it.
    if (afterRead) afterRead();
    return read;
}

QCoro::Task<std::optional<NumberedNotes>> readOnWorker(const QObject* owner, SharedRuntime runtime,
                                                       Counter reads,
                                                       KeywordNotesModel::AfterRead afterRead)
{
    // Everything is captured by value, so a worker that outlives the model still has its counter
    // and context.
    return onWorker(owner, [runtime, reads, afterRead] {
        return readNumbered(runtime->core().db(), reads, afterRead);
    });
}

QCoro::Task<std::optional<NumberedNotes>>
writeOnWorker(const QObject* owner, SharedRuntime runtime, Counter reads,
              KeywordNotesModel::AfterRead afterRead,
              std::function<void(TalliskDatabase&)> operation)
{
    return onWorker(owner, [runtime, reads, afterRead, operation] {
        TalliskDatabase& db = runtime->core().db();
        // The write comes first on the same worker, so the snapshot read next includes it. If it
        // throws, no snapshot is read and the exception ends in the failure branch of write.
        operation(db);
        return readNumbered(db, reads, afterRead);
    });
}

// Built outside the coroutine, whose frame would otherwise hold the lambda's type.
std::function<void(TalliskDatabase&)> removing(std::string tag, std::int64_t conceptID)
{
    return [tag = std::move(tag), conceptID](TalliskDatabase& db) { db.removeTag(tag, conceptID); };
}

} // namespace

KeywordNotesModel::KeywordNotesModel(RuntimeSource runtime, QObject* parent)
    : QObject(parent), m_runtime(std::move(runtime)),
      m_reads(std::make_shared<std::atomic<std::int64_t>>(0))
{
}

std::unique_ptr<KeywordNotesModel> KeywordNotesModel::preview(KeywordNotes notes)
{
    auto model = std::make_unique<KeywordNotesModel>();
    // Set directly, without a signal, since nobody can observe the model yet.
    model->m_notes = std::move(notes);
    return model;
}

std::shared_ptr<PageContext> KeywordNotesModel::runtime() const
{
    return m_runtime ? m_runtime() : nullptr;
}

void KeywordNotesModel::land(std::int64_t order, KeywordNotes notes)
{
    // Say a refresh reads as number 4 and a save as number 5, and the save lands first:
    // `m_shownRead` is 5, so the refresh is dropped when it arrives.
    if (order < m_shownRead) return;
    // Raised even when the notes turn out equal, so that an older, different snapshot arriving
    // later is still refused.
    m_shownRead = order;
    if (notes == m_notes) return;
    m_notes = std::move(notes);
    Q_EMIT changed(Field::notes);
}

QCoro::Task<> KeywordNotesModel::refresh()
{
    const auto shared = runtime();
    if (!shared) co_return;
    std::optional<NumberedNotes> read;
    try {
        read = co_await readOnWorker(this, shared, m_reads, m_afterRead);
    } catch (const std::exception&) {
        // The notes shown stay: a failed re-read loses nothing.
        co_return;
    }
    if (!read) co_return; // the model is gone
    land(read->order, std::move(read->notes));
}

// The one path of every write. A refused write, without a runtime or with the concept busy,
// answers false and leaves no failure sentence.
QCoro::Task<bool> KeywordNotesModel::write(std::int64_t conceptID, Operation operation)
{
    const auto shared = runtime();
    if (!shared) co_return false;
    if (m_busy.contains(conceptID)) co_return false;
    // Marked before the wait, so a second write of the concept that starts meanwhile is turned
    // away.
    m_busy.insert(conceptID);
    Q_EMIT changed(Field::busy);
    std::optional<NumberedNotes> read;
    // Carried out of the catch so that success and failure share the steps below and both free the
    // concept.
    std::optional<std::string> failure;
    try {
        read = co_await writeOnWorker(this, shared, m_reads, m_afterRead, std::move(operation));
        // Must return before any member is touched, the busy set included.
        if (!read) co_return false; // the model is gone
    } catch (const std::exception& error) {
        failure = Strings::Notes::failed(Strings::Errors::plain(error));
    }
    if (failure) {
        // The notes shown stay as they were; only the sentence of this concept is replaced.
        m_failures[conceptID] = std::move(*failure);
        Q_EMIT changed(Field::failures);
    } else {
        land(read->order, std::move(read->notes));
        if (m_failures.erase(conceptID) > 0) Q_EMIT changed(Field::failures);
    }
    // Freed last: an observer that hears the concept is no longer busy already finds its notes or
    // failure up to date.
    m_busy.erase(conceptID);
    Q_EMIT changed(Field::busy);
    co_return !failure;
}

QCoro::Task<bool> KeywordNotesModel::save(std::string note, std::int64_t conceptID)
{
    return write(conceptID, [note = std::move(note), conceptID](TalliskDatabase& db) {
        // The time is taken when the worker runs the write, not when save is called.
        db.setNote(note, conceptID, std::chrono::system_clock::now());
    });
}

QCoro::Task<bool> KeywordNotesModel::add(std::string tag, std::int64_t conceptID)
{
    return write(conceptID, [tag = std::move(tag), conceptID](TalliskDatabase& db) {
        db.addTag(tag, conceptID);
    });
}

QCoro::Task<> KeywordNotesModel::remove(std::string tag, std::int64_t conceptID)
{
    // The answer is dropped, but a failed removal still leaves its sentence in `failures`.
    co_await write(conceptID, removing(std::move(tag), conceptID));
}

} // namespace tallisk
