#include "AppModel/AppModel.h"

namespace tallisk {

// Replaced by the real refresh.
QCoro::Task<> AppModel::refresh()
{
    co_return;
}

} // namespace tallisk
