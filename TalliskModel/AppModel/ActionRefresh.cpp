#include "AppModel/AppModel.h"

namespace tallisk {

// Every action that changes tracked apps or trackings, and the measuring that fills in readings,
// awaits a refresh before it answers; the count lets a test see it without the data refresh loads.
QCoro::Task<> AppModel::refreshAfterAction()
{
    ++m_refreshesAsked;
    co_await refresh();
}

} // namespace tallisk
