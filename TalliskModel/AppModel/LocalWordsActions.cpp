/*
 * Opens the local words page and passes its closing and its notes to the page work.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

#include "Pages/LocalWords/LocalWordsModel.h"

namespace tallisk {

void AppModel::openLocalWords(std::optional<std::string> focus)
{
    // An opener that has been set takes over the request entirely; without one the page is shown
    // directly, with the same focus.
    if (m_localWordsOpener) {
        m_localWordsOpener(std::move(focus));
        return;
    }
    showLocalWords(std::move(focus));
}

void AppModel::showLocalWords(std::optional<std::string> focus)
{
    m_work->localWords.show(std::move(focus));
}

QCoro::Task<> AppModel::localWordsClosed(std::shared_ptr<LocalWordsModel> model)
{
    return m_work->localWords.closed(std::move(model));
}

std::optional<LocalWordNote> AppModel::localWordNote(const KeywordDetailModel& detail)
{
    return m_work->localWords.note(detail);
}

} // namespace tallisk
