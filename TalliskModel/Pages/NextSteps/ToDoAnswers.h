#pragma once

#include "NextSteps/NextStep.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;

// What the to-do page's answers reach of the window model.
class ToDoOwner {
public:
    virtual ~ToDoOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual NextStepsModel& nextSteps() = 0;
    // Whether a Track of the step is under way, and marking it so (`trackingSteps`).
    virtual bool tracksStep(const std::string& stepID) const = 0;
    virtual void markTracking(const std::string& stepID, bool tracking) = 0;
    // Reads the tracked apps again after a write, counted as an action's refresh.
    virtual QCoro::Task<> refreshAfterAction() = 0;
    virtual QCoro::Task<> refresh() = 0;
    // A short confirmation, and a failure on the window's failure line.
    virtual void show(std::string message) = 0;
    virtual void fail(std::string message) = 0;
};

// The to-do page's answers that write: Track on a change row or a card, Not now, and the undo of
// the last answer. Each step's Track remembers the trackings it created, so that its undo takes
// back those and never one that was there before. It lives on the main thread, owned by the window
// model; work that writes runs on a worker and lands only while this object lives.
class ToDoAnswers final : public QObject {
public:
    explicit ToDoAnswers(ToDoOwner& owner, QObject* parent = nullptr);

    // Track on a change row: one write at a time per step, its outcome shown as a notice or
    // a failure.
    QCoro::Task<> track(NextStep step);
    // Tracks every target of the step in one transaction: all or nothing. None without targets.
    QCoro::Task<std::optional<ActionOutcome>> writeTrack(NextStep step);
    // Track on a better-keyword card; starts the answer and returns.
    void trackCard(const NextStep& step);
    void notNow(const NextStep& step);
    // Undoes the last to-do answer; starts the work and returns.
    void undo();
    StepWrites stepWrites();
    // Removes the trackings that the step's Track created, and no other.
    QCoro::Task<ActionOutcome> untrack(NextStep step);

private:
    ToDoOwner& m_owner;
    // The trackings each step's Track created (phrase ids of the step's app).
    std::map<std::string, std::vector<std::int64_t>> m_stepTrackings;
};

} // namespace tallisk
