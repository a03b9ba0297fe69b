#include "AppModel/AppModel.h"

#include "Pages/Settings/SettingsPage.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Pages/NextSteps/NextStepsModel.h"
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
#include "Strings/Notice.h"
#include "Work/Worker.h"

#include <QPointer>

#include <exception>
#include <string>
#include <utility>

namespace tallisk {

QCoro::Task<> AppModel::startUp(RuntimeOpener open)
{
    const QPointer<AppModel> guard(this);
    if (!m_runtime) {
        std::exception_ptr failure;
        try {
            auto opened = co_await onWorker(this, std::move(open));
            // The model went away while the database opened.
            if (!opened) co_return;
            m_runtime = std::move(*opened);
            if (m_quitting) m_runtime->requestQuit();
            // The to-do model may have been made before: its count shows in the sidebar.
            if (m_nextSteps)
                m_nextSteps->attach(
                    m_runtime, DismissalStore::preferences(m_runtime, m_runtime->preferences()));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure || !m_runtime) {
            // There is no second attempt: the user quits, fixes the cause and starts again, and
            // until then every page says why.
            setProblems({{"database",
                          Strings::Notice::databaseUnreadable(Strings::Errors::plain(failure))}});
            // The agent and the install offer do not depend on the database.
            setUpAtLaunch();
            co_return;
        }
    }
    setUpAtLaunch();
    // Whether the first-run window opens rests on the stored progress and the apps tracked.
    static_cast<void>(onboarding().noteData());
    co_await refresh();
    // The program may have quit meanwhile, and its end resumed this with the model gone.
    if (!guard) co_return;
    fetchIcons();
}

void AppModel::becameActive()
{
    // The user may have fixed the cause meanwhile (background permission, a reinstall): a problem
    // on screen is looked at again; without one, nothing is asked.
    if (m_measuringProblem) static_cast<void>(checkBackground(true));
    if (m_settingsPage) m_settingsPage->becameActive();
    if (const auto window = m_settingsWindow.lock()) window->becameActive();
}

std::optional<AppModel::Outcome> AppModel::withoutDatabase() const
{
    if (m_runtime) return std::nullopt;
    return Outcome{std::string(Strings::Notice::noDatabase()), false};
}

} // namespace tallisk
