/*
 * Passes follow and dismiss requests on to the page work's name watch; the forms without an
 * argument use the model's current detail and do nothing when there is none.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

#include "Competitors/NameWatchDetail.h"

namespace tallisk {

void AppModel::followNameWatch(const NameWatchDetail& detail)
{
    m_work->nameWatch.follow(detail);
}

void AppModel::dismissNameWatch(const NameWatchDetail& detail)
{
    m_work->nameWatch.dismiss(detail);
}

void AppModel::followNameWatch()
{
    if (const auto detail = nameWatch()) followNameWatch(*detail);
}

void AppModel::dismissNameWatch()
{
    if (const auto detail = nameWatch()) dismissNameWatch(*detail);
}

} // namespace tallisk
