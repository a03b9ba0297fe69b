#include "AppModel/AppModel.h"

#include "AppModel/ModelRuntime.h"
#include "PageModels/LocalWordsModel.h"
#include "Records/Day.h"
#include "Storage/DataPaths.h"
#include "Strings/LocalWords.h"
#include "Work/ModelClock.h"

#include <QThreadPool>

namespace tallisk {

void AppModel::openLocalWords(std::optional<std::string> focus)
{
    if (m_localWordsOpener) {
        m_localWordsOpener();
        return;
    }
    if (!m_runtime) return;
    const auto product = shownProduct();
    auto sheet = std::make_shared<LocalWordsModel>(
        LocalWordsModel::Services::live(m_runtime), std::move(focus), shownProductApps(),
        product ? std::optional<std::string>(product->name) : std::nullopt);
    setLocalWords(sheet);
    static_cast<void>(sheet->load());
}

void AppModel::localWordsClosed(const std::shared_ptr<LocalWordsModel>& model)
{
    static_cast<void>(refresh());
    if (!model || model->usedCount() < 1) return;
    show(Strings::LocalWords::used(model->usedCount()));
    if (!m_runtime || DataPaths::isCopy(m_runtime->environment())) return;
    const auto today = Day::of(m_clock->now(), m_runtime->calendar());
    // Nothing waits for it: the service's failures are logged, and the next refresh shows what
    // it took back.
    QThreadPool::globalInstance()->start(
        [runtime = m_runtime, today] { static_cast<void>(runtime->takeBackPastDays(today)); });
}

} // namespace tallisk
