#pragma once

#include "Work/ActionOutcome.h"
#include "NextSteps/NextStep.h"
#include "NextSteps/NextStepDismissals.h"
#include "Pages/NextSteps/ToDoPage.h"
#include "ReadModels/DataTable.h"
#include "Records/Day.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace tallisk {

class ModelClock;
class PageContext;
class Preferences;
class TalliskDatabase;

// Where the put-aside steps are kept between launches: a text read once when the model is made
// and the whole record written back after every change.
struct DismissalStore {
    std::function<std::optional<std::string>()> read;
    std::function<void(const std::string&)> write;
    // The text is in a file: the model reads it on a worker with its first report, before which it
    // shows no step, rather than on the window's thread as it is made.
    bool readsFile = false;

    // The preferences shared with the agent, under "nextSteps.dismissed". Writes go to a worker
    // one after the other, in the order they were made, so the window never waits on the file.
    // `preferences` must outlive every write handed over.
    static DismissalStore preferences(std::shared_ptr<PageContext> holder,
                                      Preferences* preferences);
    // A text kept in memory; copies of one store share it.
    static DismissalStore memory(std::optional<std::string> start);
};

// The two writes through which the model carries out an answer. Both run on the main thread.
struct StepWrites {
    // Tracks the step's phrases; none when there was nothing to write.
    std::function<QCoro::Task<std::optional<ActionOutcome>>(NextStep)> track;
    // Takes back the trackings that the step's Track made.
    std::function<QCoro::Task<ActionOutcome>(NextStep)> untrack;
};

// The to-do page's model: the advisor's latest report, the steps the user put aside, the rows
// leaving or coming back after an answer, the one pending undo, the open rows and the countries
// chosen on cards. It lives on the main thread; the report is computed on a worker whenever the
// data mark or the day moved on, and the waits of the answers run on the model's clock.
//
// Views observe it through `changed(field)`: once per assignment that changed a field, once per
// change in place of a set, a map or the dismissal record.
class NextStepsModel : public QObject {
    Q_OBJECT

public:
    enum class Field {
        report,
        dismissals,
        problem,
        showsAll,
        tracked,
        departures,
        returning,
        undoable,
        expanded,
        chosen,
    };

    enum class Why { track, notNow };

    struct Departure {
        NextStep step; // as it was shown
        Why why = Why::track;
        bool folded = false;
        std::int64_t serial = 0;
        bool operator==(const Departure&) const = default;
    };
    struct Return {
        NextStep step;
        bool settled = false; // the tracking is taken back
        bool operator==(const Return&) const = default;
    };
    struct Undoable {
        std::string id;
        std::optional<std::int64_t> appID;
        std::string text;
        std::int64_t serial = 0;
        bool operator==(const Undoable&) const = default;
    };

    // The advisor's computation, ended by the quit's stop request; tests count or fail it.
    using Compute = std::function<NextStepsReport(const TalliskDatabase&, Day, std::stop_token)>;
    using Scope = std::function<std::optional<std::set<std::int64_t>>()>;

    struct Services {
        std::shared_ptr<PageContext> runtime; // none: refresh does nothing
        std::shared_ptr<ModelClock> clock;    // none: the system's clock
        DismissalStore store = DismissalStore::memory(std::nullopt);
        Compute compute; // empty: the advisor's own
    };

    static constexpr std::chrono::milliseconds foldDelay{900};
    static constexpr std::chrono::milliseconds noticeDelay{6000};

    // A model that does nothing until given services: no runtime, an empty memory store.
    NextStepsModel();
    explicit NextStepsModel(Services services, QObject* parent = nullptr);
    // A model around a fixed report, without database, for pictures and view tests.
    NextStepsModel(NextStepsReport preview, NextStepDismissals dismissals, DismissalStore store,
                   std::shared_ptr<ModelClock> clock = nullptr);
    ~NextStepsModel() override;

    const std::optional<NextStepsReport>& report() const { return m_report; }
    const NextStepDismissals& dismissals() const { return m_dismissals; }
    const std::optional<std::string>& problem() const { return m_problem; }
    bool showsAll() const { return m_showsAll; }
    void setShowsAll(bool value);
    const std::set<std::string>& tracked() const { return m_tracked; }
    const std::map<std::string, Departure>& departures() const { return m_departures; }
    const std::map<std::string, Return>& returning() const { return m_returning; }
    const std::optional<Undoable>& undoable() const { return m_undoable; }
    const std::set<std::string>& expanded() const { return m_expanded; }
    const std::map<std::string, std::string>& chosen() const { return m_chosen; }
    std::int64_t serial() const { return m_serial; }
    bool reading() const { return m_reading; }
    // The apps whose steps the page covers; a scope answering none covers every app.
    void setScope(Scope scope) { m_scope = std::move(scope); }
    // Gives a model made before the database opened (the sidebar asks for its count at once) the
    // runtime and the stored dismissals; a model that has a runtime keeps it.
    void attach(std::shared_ptr<PageContext> runtime, DismissalStore store);

    // Computes the report again when the data or the day changed since the one installed.
    virtual QCoro::Task<> refresh();
    void install(NextStepsReport report);
    // The installed report's day; without one, today in the runtime's calendar.
    Day day() const;
    // Puts the step aside from today.
    void dismiss(const NextStep& step);

    // -- What the page lists, computed afresh at each read.
    // The steps of the product on screen, in the report's order.
    std::vector<NextStep> mine() const;
    std::vector<NextStep> hidden() const;
    std::vector<NextStep> open() const;
    std::int64_t count() const { return static_cast<std::int64_t>(open().size()); }
    // The open steps, only the first ten until the user asks for all.
    std::vector<NextStep> shown() const;
    // When the first put-aside step shows again.
    std::optional<Day> firstBack() const;
    // The copy and export table of the open steps.
    std::optional<DataTable> table() const;
    // Steps tracked a moment ago whose rows have not folded yet.
    std::set<std::string> leaving() const;
    // One app's steps as the page draws them while answers play out, in the advisor's order.
    std::vector<NextStep> visible(std::int64_t appID) const;
    // The sidebar's to-do count.
    std::int64_t pageCount(std::optional<std::int64_t> appID) const;
    void showHiddenAgain(std::optional<std::int64_t> appID);
    void showHiddenAgain();

    // -- The page of the app on screen. `others`: the product's other apps; `working`: the steps
    // whose tracking write runs.
    ToDoPage page(const std::optional<TrackedApp>& app, const std::vector<TrackedApp>& others,
                  const std::set<std::string>& working) const;
    // The changes section's empty panel for the report.
    static ToDoEmpty empty(const NextStepsReport& report);

    // -- The answers.
    // Track on a better-keyword card: the card shows as tracked, folds after `foldAfter`, and a
    // successful write raises the undo notice. Answers the write's outcome; none for a second
    // press while the step is leaving.
    QCoro::Task<std::optional<ActionOutcome>> track(NextStep step, StepWrites writes,
                                                    std::chrono::milliseconds foldAfter);
    void notNow(const NextStep& step);
    // Takes back the answer the notice names; answers the untrack outcome of a Track.
    QCoro::Task<std::optional<ActionOutcome>> undo(StepWrites writes);
    void markTracked(const NextStep& step);
    void toggle(const std::string& rowID);
    void choose(const std::string& country, const std::string& cardID);
    void fold(const std::string& id, std::int64_t press);
    void say(const std::string& id, std::optional<std::int64_t> appID, std::string text);

Q_SIGNALS:
    void changed(tallisk::NextStepsModel::Field field);

private:
    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    template <typename T, typename Edit> void edit(T& stored, Field field, Edit&& change)
    {
        std::forward<Edit>(change)(stored);
        Q_EMIT changed(field);
    }
    void prune();
    void bringBack(const std::vector<std::string>& ids);
    void writeDismissals();
    QCoro::Task<> foldLater(std::string id, std::int64_t press, std::chrono::milliseconds after);
    QCoro::Task<> clearNoticeLater(std::int64_t serial);

    std::optional<NextStepsReport> m_report;
    NextStepDismissals m_dismissals;
    std::optional<std::string> m_problem;
    bool m_showsAll = false;
    std::set<std::string> m_tracked;
    std::map<std::string, Departure> m_departures;
    std::map<std::string, Return> m_returning;
    std::optional<Undoable> m_undoable;
    std::set<std::string> m_expanded;
    std::map<std::string, std::string> m_chosen;
    std::int64_t m_serial = 0;

    std::shared_ptr<PageContext> m_runtime;
    std::shared_ptr<ModelClock> m_clock;
    DismissalStore m_store;
    // The store's file is still to be read: the next refresh reads it.
    bool m_dismissalsUnread = false;
    Compute m_compute;
    Scope m_scope;
    std::optional<std::string> m_readFrom;
    bool m_reading = false;
    // Refreshes are numbered as they start; a report whose refresh started before the installed
    // one's is older and is dropped.
    std::int64_t m_refreshes = 0;
    std::int64_t m_installedRefresh = 0;
};

} // namespace tallisk
