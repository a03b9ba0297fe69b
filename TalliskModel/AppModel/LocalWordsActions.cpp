#include "AppModel/AppModel.h"

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "LocalWords/Vocabulary.h"
#include "Pages/LocalWords/LocalWordsModel.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/Day.h"
#include "Storage/DataPaths.h"
#include "Strings/LocalWords.h"
#include "Work/ModelClock.h"

#include <QPointer>
#include <QThreadPool>

namespace tallisk {

void AppModel::openLocalWords(std::optional<std::string> focus)
{
    if (m_localWordsOpener) {
        m_localWordsOpener(std::move(focus));
        return;
    }
    showLocalWords(std::move(focus));
}

void AppModel::showLocalWords(std::optional<std::string> focus)
{
    if (!m_runtime) return;
    const auto product = shownProduct();
    auto sheet = std::make_shared<LocalWordsModel>(
        LocalWordsModel::Services::live(m_runtime), std::move(focus), shownProductApps(),
        product ? std::optional<std::string>(product->name) : std::nullopt);
    setLocalWords(sheet);
    static_cast<void>(sheet->load());
}

QCoro::Task<> AppModel::localWordsClosed(std::shared_ptr<LocalWordsModel> model)
{
    auto refreshing = refreshAfterAction();
    if (model && model->usedCount() > 0) {
        show(Strings::LocalWords::used(model->usedCount()));
        if (m_runtime && !DataPaths::isCopy(m_runtime->environment())) {
            const auto today = Day::of(m_clock->now(), m_runtime->calendar());
            // Nothing waits for it: the service's failures are logged, and the next refresh
            // shows what it took back.
            QThreadPool::globalInstance()->start([runtime = m_runtime, today] {
                static_cast<void>(runtime->takeBackPastDays(today));
            });
        }
    }
    co_await std::move(refreshing);
}

std::optional<LocalWordNote> AppModel::localWordNote(const KeywordDetailModel& detail)
{
    if (!m_runtime || !detail.phrase.id) return std::nullopt;
    const auto phraseID = *detail.phrase.id;
    LocalWordNote note;
    note.key = std::to_string(phraseID) + "|" + (m_localWords ? "false" : "true");
    note.load = [runtime = m_runtime, phraseID] {
        return LocalWordNote::line(runtime->core().db(), phraseID, Vocabulary::system());
    };
    note.open = [guard = QPointer<AppModel>(this), concept_ = detail.concept_] {
        if (guard) guard->openLocalWords(concept_);
    };
    return note;
}

} // namespace tallisk
