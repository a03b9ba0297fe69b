/*
 * Builds a real core runtime over a temporary folder and offers short helpers that write apps,
 * tracked phrases and ranks through its database. The helpers build on each other: an app has to
 * be stored before a phrase can be tracked for it, and both are needed before a rank can be
 * recorded. After an action starts loads, settleModel runs workers and events until nothing more
 * turns up.
 */
#include "Model/Support/ModelDataFolder.h"
#include "Work/Worker.h"

#include "Records/RankObservation.h"
#include "Storage/DataPaths.h"
#include "Storage/TalliskDatabase.h"
#include "Agent/Runtime.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThreadPool>

#include <chrono>
#include <string>

namespace tallisk::testing {

namespace {

// The runtime's connectivity probe: it reports a connection without looking at the network.
bool modelDataFolderOnline(std::stop_token)
{
    return true;
}

} // namespace

// The runtime is given the clock, transport and marks members. It is declared after them, so it is
// built last and destroyed first.
ModelDataFolder::ModelDataFolder()
    : m_runtime(std::make_unique<Runtime>(DataPaths{folder / "data", folder / "logs"},
                                          Calendar::utc(), TalliskDatabase::windowBusyTimeout,
                                          m_clock, m_transport, modelDataFolderOnline, m_marks))
{
}

// Defined here because the header only declares Runtime, and the unique_ptr needs the complete
// type to delete it.
ModelDataFolder::~ModelDataFolder() = default;

Runtime& ModelDataFolder::core()
{
    return *m_runtime;
}

TalliskDatabase& ModelDataFolder::db()
{
    return m_runtime->db();
}

// Follows the system clock. The virtual m_clock goes to the runtime and plays no part here.
Day ModelDataFolder::today()
{
    return Day::of(std::chrono::system_clock::now(), Calendar::utc());
}

TrackedApp ModelDataFolder::app(Store store, std::string_view storeID, std::string_view name,
                                bool isMine)
{
    // Passed without an id. Use the returned app afterwards, since track() and rank() dereference
    // its id.
    return db().upsert(TrackedApp{std::nullopt, store, std::string(storeID), std::string(name),
                                  isMine, std::nullopt});
}

Phrase ModelDataFolder::track(const TrackedApp& app, std::string_view text, const Market& market)
{
    const auto concept_ = db().addConcept(text);
    const auto phrase = db().addPhrase(*concept_.id, market, text);
    // Tracking starts seven days back: on the 15th it begins on the 8th.
    db().track(*app.id, *phrase.id, today().adding(-7));
    return phrase;
}

void ModelDataFolder::rank(const TrackedApp& app, const Phrase& phrase, Day day, int rank)
{
    // The reading is stamped twelve hours after the day's start in UTC, which is noon of that same
    // day.
    const Instant at = day.startDate(Calendar::utc()) + std::chrono::hours(12);
    db().record(RankObservation{day, *app.id, *phrase.id, RankObservation::final,
                                ObservationStatus::measured(rank), std::nullopt, std::nullopt, at,
                                "native", std::nullopt, std::nullopt});
}

void settleModel()
{
    // Each round ends the workers' reads and resumes their coroutines, which may start the next;
    // a few quiet rounds in a row mean nothing is left.
    auto* dispatcher = QAbstractEventDispatcher::instance();
    for (int quiet = 0; quiet < 3;) {
        // Waiting for the workers first means that the resumptions they posted are already queued
        // when the next line delivers them.
        workPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        const bool busy = dispatcher->processEvents(QEventLoop::AllEvents);
        // Any busy round starts the count again: quiet, busy, quiet, quiet, quiet ends after the
        // fifth round.
        quiet = busy ? 0 : quiet + 1;
    }
}

} // namespace tallisk::testing
