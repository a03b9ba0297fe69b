#pragma once

#include "Records/KeywordNotes.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tallisk {

class PageContext;
class TalliskDatabase;

// The window's notes and tags per keyword concept (one keyword across every country it is tracked
// in): the last snapshot read from the database, the concepts with a write on its way and the
// sentence of each concept's last failed write. It lives on the main thread; every read and write
// of the database runs on a worker and lands back here.
//
// Reads are numbered as they take their snapshot, and a snapshot older than the one shown is
// dropped: a slow refresh that ends after a save never puts the old note back. At most one write
// per concept is on its way; a second one is refused, not queued.
//
// Views observe it through `changed(field)`, sent once per change of a field.
class KeywordNotesModel : public QObject {
    Q_OBJECT

public:
    enum class Field { notes, busy, failures };

    // The window's runtime when there is one; an empty function, or one answering none, leaves
    // every operation doing nothing.
    using RuntimeSource = std::function<std::shared_ptr<PageContext>()>;
    // Runs on the worker right after a snapshot is read, before it travels back: a test holds a
    // read there to make it slow. Empty in the program.
    using AfterRead = std::function<void()>;

    explicit KeywordNotesModel(RuntimeSource runtime = {}, QObject* parent = nullptr);
    // A model without runtime holding fixed notes, for pictures and view tests: every write
    // answers false.
    static std::unique_ptr<KeywordNotesModel> preview(KeywordNotes notes);

    const KeywordNotes& notes() const { return m_notes; }
    const std::set<std::int64_t>& busy() const { return m_busy; }
    // The failure sentence of each concept whose last write failed.
    const std::map<std::int64_t, std::string>& failures() const { return m_failures; }

    void setAfterRead(AfterRead afterRead) { m_afterRead = std::move(afterRead); }

    // Reads every note and tag again; a failure keeps the snapshot held and is not reported.
    virtual QCoro::Task<> refresh();
    // Writes the concept's note, stamped now; a note of white space only deletes it. True when the
    // write and the read after it succeeded.
    QCoro::Task<bool> save(std::string note, std::int64_t conceptID);
    // Adds a tag to the concept, in the written form already in use ignoring case.
    QCoro::Task<bool> add(std::string tag, std::int64_t conceptID);
    // Removes every written form of the tag from the concept.
    QCoro::Task<> remove(std::string tag, std::int64_t conceptID);

Q_SIGNALS:
    void changed(tallisk::KeywordNotesModel::Field field);

private:
    using Operation = std::function<void(TalliskDatabase& db)>;

    QCoro::Task<bool> write(std::int64_t conceptID, Operation operation);
    std::shared_ptr<PageContext> runtime() const;
    // Shows a snapshot read as number `order`, unless a later one is shown already.
    void land(std::int64_t order, KeywordNotes notes);

    KeywordNotes m_notes;
    std::set<std::int64_t> m_busy;
    std::map<std::int64_t, std::string> m_failures;

    RuntimeSource m_runtime;
    AfterRead m_afterRead;
    // Numbers the snapshots in the order they are read; shared with the workers.
    std::shared_ptr<std::atomic<std::int64_t>> m_reads;
    std::int64_t m_shownRead = 0;
};

} // namespace tallisk
