#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The day pages' read models, which the window model keeps in slots: the today page reads its
// trends and charts beside the today and overview read models; the keyword table needs only those
// two.
struct CategoryChartsCard;
struct OverviewModel;
struct OverviewTrends;
struct TodayModel;

namespace PageRows {

PageDescriptor today();
PageDescriptor keywordTable();

} // namespace PageRows

} // namespace tallisk
