/*
 * Builds the alert settings model in two steps: names, markets and calendar are taken from the app
 * model first, then the stored settings and the email setup are opened on a worker. A null pointer
 * comes back without a runtime, its marks or a worker answer.
 */
#include "AppModel/AppModel.h"

#include "Work/PageContext.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/AlertSubjects.h"
#include "Pages/Settings/SettingsServices.h"
#include "Work/Worker.h"

#include <memory>
#include <utility>

namespace tallisk {

namespace {

using Opened = std::pair<AlertSettingsModel::Stored, std::shared_ptr<AlertEmailSetup>>;

// Made outside the coroutine: a lambda held in a coroutine's frame has no linkage.
QCoro::Task<std::optional<Opened>> openAlertSettings(const QObject* owner,
                                                     std::shared_ptr<PageContext> runtime)
{
    return onWorker(owner, [runtime] {
        return Opened{AlertSettingsModel::read(*runtime->marks()),
                      SettingsServices::alertEmailSetup(runtime)};
    });
}

} // namespace

QCoro::Task<std::unique_ptr<AlertSettingsModel>> AppModel::alertSettings()
{
    auto runtime = m_runtime;
    // The marks are checked here because the worker dereferences them unchecked.
    if (!runtime || !runtime->marks()) co_return std::unique_ptr<AlertSettingsModel>();
    auto subjects = AlertSubjects::of(products(), shownProduct(), trackedMarkets());
    const auto calendar = this->calendar();

    auto opened = co_await openAlertSettings(this, runtime);
    if (!opened) co_return std::unique_ptr<AlertSettingsModel>();
    // This shared pointer points at the marks but shares ownership of the runtime, so the marks
    // stay valid for as long as the settings model holds its storage.
    AlertSettingsModel::Storage storage{std::shared_ptr<HealthMarks>(runtime, runtime->marks()),
                                        std::move(opened->second)};
    co_return std::make_unique<AlertSettingsModel>(
        std::move(storage), std::move(opened->first), std::move(subjects.appNames),
        std::move(subjects.country), [] { return std::chrono::system_clock::now(); }, calendar);
}

} // namespace tallisk
