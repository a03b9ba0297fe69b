#pragma once

#include "Competitors/Rivals.h"
#include "Pages/Competitors/FollowRun.h"
#include "Records/FoundCompetitor.h"
#include "Records/RivalChange.h"
#include "Records/TrackedApp.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

class PageContext;

// What the competitors page's follow runs and history reach of the window model, which holds the
// run (`followRunning`, `stopsFollowRun`) and the follows in flight.
class FollowRunOwner {
public:
    virtual ~FollowRunOwner() = default;
    // None while the database could not be opened.
    virtual std::shared_ptr<PageContext> context() const = 0;
    virtual std::vector<TrackedApp> allApps() const = 0;
    virtual std::optional<TrackedApp> appOnScreen() const = 0;
    virtual const std::optional<FollowRun>& running() const = 0;
    // The run in progress, unless it was started for another app than the one on screen.
    virtual std::optional<FollowRun> shownRun() const = 0;
    virtual void setRunning(std::optional<FollowRun> run) = 0;
    // Changes the run under way in place: one notification.
    virtual void editRunning(const std::function<void(FollowRun&)>& edit) = 0;
    virtual bool stopsRun() const = 0;
    virtual void setStopsRun(bool stops) = 0;
    virtual const std::set<std::string>& followsInFlight() const = 0;
    // One follow of the run, reporting nothing itself.
    virtual QCoro::Task<FollowResult> follow(std::string storeID, Store store, std::string country,
                                             std::optional<TrackedApp> from) = 0;
    virtual QCoro::Task<> refresh() = 0;
    virtual void show(std::string message) = 0;
    virtual void fail(std::string message) = 0;
};

// The competitors page's follow of a whole list and its history of one competitor. It lives on
// the main thread, owned by the window model, and nothing lands once it is gone.
class FollowRunActions final : public QObject {
public:
    explicit FollowRunActions(FollowRunOwner& owner, QObject* parent = nullptr);

    // Follows each competitor in turn, with progress in the run; ends early on a stop, a lost
    // connection or a store asking to slow down, and reports once at the end.
    QCoro::Task<> follow(std::vector<FoundCompetitor> all, bool top);
    // Every listing change of one followed competitor; none without a database or when the read
    // fails.
    QCoro::Task<std::optional<std::vector<RivalChange>>> rivalHistory(TrackedApp app);
    // The sentence met most often, the first met on a tie; none for no sentence.
    static std::optional<std::string> mostFrequent(const std::vector<std::string>& sentences);

private:
    FollowRunOwner& m_owner;
};

} // namespace tallisk
