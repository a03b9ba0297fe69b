/*
 * Moves the running copy of the app to its planned destination and starts it from there. A worker
 * plans and performs the move and answers with one of three outcomes: the move done, a refusal or
 * an error sentence. The model then turns a refusal or error into a message, or relaunches the
 * moved copy.
 */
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
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Strings/Errors.h"
#include "Strings/Move.h"
#include "Work/Worker.h"

#include <exception>
#include <variant>

namespace tallisk {

namespace {

// The plan and the copy both work on the file system: away from the window's thread. Answers the
// move done, the refusal, or the sentence of the error.
QCoro::Task<std::optional<std::variant<AppMove, AppMove::Refusal, std::string>>>
installThisCopy(const QObject* owner, std::shared_ptr<MeasuringSystem> system)
{
    // The system is captured by shared pointer, so it stays alive until the worker has finished
    // with it.
    return onWorker(owner, [system]() -> std::variant<AppMove, AppMove::Refusal, std::string> {
        try {
            auto plan = system->planMove();
            // A refusal ends the work before anything is moved.
            if (const auto* refusal = std::get_if<AppMove::Refusal>(&plan)) return *refusal;
            const auto& move = std::get<AppMove>(plan);
            system->performMove(move);
            return move;
        } catch (...) {
            // Errors of the plan and of the move both become a sentence here, so the caller
            // handles them as an ordinary outcome.
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace

QCoro::Task<> AppModel::moveToApplications()
{
    // Clears the message of an earlier try, so an old failure does not stand beside a new attempt.
    setMoveMessage(std::nullopt);
    if (!m_measuringSystem) co_return;
    auto system = m_measuringSystem;

    const auto done = co_await installThisCopy(this, system);
    // With no answer there is nothing to report, and the model is not touched again.
    if (!done) co_return;

    if (const auto* reason = std::get_if<std::string>(&*done)) {
        setMoveMessage(Strings::Move::failed(*reason));
        co_return;
    }
    if (const auto* refusal = std::get_if<AppMove::Refusal>(&*done)) {
        if (const auto* other = std::get_if<AppMove::AnotherAppIsThere>(refusal))
            setMoveMessage(
                Strings::Move::anotherAppIsThere(other->destination.filename().string()));
        else
            setMoveMessage(std::string(Strings::Move::nowhereToWrite()));
        co_return;
    }
    const auto& move = std::get<AppMove>(*done);
    try {
        // The program's path is relative to the destination. The move is already done at this
        // point, so a failed start only asks the user to open the app themselves.
        system->relaunch(move.destination / move.program);
    } catch (const std::exception&) {
        setMoveMessage(std::string(Strings::Move::openItYourself()));
    }
}

} // namespace tallisk
