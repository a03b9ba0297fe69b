/*
 * Passes each step of the keyword import, from choosing or reading an export to importing or
 * cancelling it, to the import object in the page work.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

namespace tallisk {

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::chooseAstroExport()
{
    return m_work->keywordImport.choose();
}

QCoro::Task<std::optional<AppModel::Outcome>> AppModel::readAstroExport(std::string path)
{
    return m_work->keywordImport.read(std::move(path));
}

QCoro::Task<AppModel::Outcome> AppModel::importAstro()
{
    return m_work->keywordImport.import();
}

void AppModel::cancelAstroImport()
{
    m_work->keywordImport.cancel();
}

} // namespace tallisk
