#pragma once

#include "Navigation/PageDescriptor.h"
#include "Navigation/ReadSlot.h"

namespace tallisk {

struct CategoryChartsCard;
struct OverviewModel;
struct OverviewTrends;
struct TodayModel;

// The day pages' slots in the window model: the today page reads its trends and charts beside
// the today and overview read models; the keyword table needs only those two.
class DaySlots {
public:
    // Stores the read models of one load together, and only then tells of each that changed.
    virtual void setDayReads(ReadSlot<TodayModel> today, ReadSlot<OverviewModel> overview) = 0;
    virtual void setDayReads(ReadSlot<TodayModel> today, ReadSlot<OverviewModel> overview,
                             ReadSlot<CategoryChartsCard> charts,
                             ReadSlot<OverviewTrends> trends) = 0;
    virtual ReadSlot<TodayModel> today() const = 0;
    virtual ReadSlot<OverviewModel> overview() const = 0;

protected:
    ~DaySlots() = default;
};

namespace PageRows {

PageDescriptor today();
PageDescriptor keywordTable();

} // namespace PageRows

} // namespace tallisk
