#include "Measurement/MeasurementRunner.h"

namespace tallisk {

void MeasurementRunner::runCanaries(Day, const std::vector<TrackingRow>&, RunReport&, SideOutcomes&,
                                    std::stop_token)
{
}

} // namespace tallisk
