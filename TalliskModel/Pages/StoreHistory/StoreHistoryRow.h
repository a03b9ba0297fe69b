#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the store history page, which the window model keeps in a slot.
struct StoreHistoryModel;

namespace PageRows {

PageDescriptor storeHistory();

} // namespace PageRows

} // namespace tallisk
