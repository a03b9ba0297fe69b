/*
 * Connects the local-words sheet with the window that owns it. Opening builds a sheet model from
 * the window's context, hands it to the owner and starts its load; closing refreshes the window
 * and follows up on words put in use; the keyword page gets a note that can open the sheet. The
 * owner is held by reference and must outlive this object.
 */
#include "Pages/LocalWords/LocalWordsActions.h"

#include "Agent/Runtime.h"
#include "LocalWords/Vocabulary.h"
#include "Pages/LocalWords/LocalWordsModel.h"
#include "ReadModels/KeywordDetail.h"
#include "Records/Day.h"
#include "Storage/DataPaths.h"
#include "Strings/LocalWords.h"
#include "Work/ModelClock.h"
#include "Work/PageContext.h"

#include <QPointer>
#include "Work/Worker.h"

#include <QThreadPool>

#include <utility>

namespace tallisk {

LocalWordsActions::LocalWordsActions(LocalWordsOwner& owner, QObject* parent)
    : QObject(parent), m_owner(owner)
{
}

void LocalWordsActions::show(std::optional<std::string> focus)
{
    const auto runtime = m_owner.context();
    if (!runtime) return;
    auto sheet = std::make_shared<LocalWordsModel>(LocalWordsModel::Services::live(runtime),
                                                   std::move(focus), m_owner.shownProductApps(),
                                                   m_owner.shownProductName());
    m_owner.setSheet(sheet);
    // The task runs on after its handle is dropped, and load reports a failed read through the
    // sheet's phase, so nothing here needs to wait.
    static_cast<void>(sheet->load());
}

QCoro::Task<> LocalWordsActions::closed(std::shared_ptr<LocalWordsModel> model)
{
    // The refresh is already under way while the message is shown and the past days are queued; it
    // is awaited last so that those steps are not held up by it.
    auto refreshing = m_owner.refreshAfterAction();
    if (model && model->usedCount() > 0) {
        m_owner.show(Strings::LocalWords::used(model->usedCount()));
        const auto runtime = m_owner.context();
        if (runtime && !DataPaths::isCopy(runtime->environment())) {
            const auto today = Day::of(m_owner.clock()->now(), runtime->calendar());
            // Nothing waits for it: the service's failures are logged, and the next refresh
            // shows what it took back.
            workPool().start(
                [runtime, today] { static_cast<void>(runtime->takeBackPastDays(today)); });
        }
    }
    co_await std::move(refreshing);
}

std::optional<LocalWordNote> LocalWordsActions::note(const KeywordDetailModel& detail)
{
    const auto runtime = m_owner.context();
    if (!runtime || !detail.phrase.id) return std::nullopt;
    const auto phraseID = *detail.phrase.id;
    LocalWordNote note;
    // Phrase 12 gives "12|true" while the sheet is closed and "12|false" while it is open, so a
    // reader that compares keys can tell that the note needs loading again.
    note.key = std::to_string(phraseID) + "|" + (m_owner.sheetOpen() ? "false" : "true");
    // Captures the context and the id but not this object, so the database stays alive for a load
    // that runs later or on another thread.
    note.load = [runtime, phraseID] {
        return LocalWordNote::line(runtime->core().db(), phraseID,
                                   Vocabulary::system(runtime->quitting()));
    };
    // The note may outlive these actions, hence the guarded pointer: after their end, opening does
    // nothing.
    note.open = [guard = QPointer<LocalWordsActions>(this), concept_ = detail.concept_] {
        if (guard) guard->m_owner.open(concept_);
    };
    return note;
}

} // namespace tallisk
