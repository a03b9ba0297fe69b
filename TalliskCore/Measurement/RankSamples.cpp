#include "Measurement/MeasurementRunner.h"

namespace tallisk {

std::map<std::string, std::set<std::string>>
MeasurementRunner::takeSamples(Day, const std::vector<TrackingRow>&, std::int64_t, TimePoint,
                               RunReport&, std::stop_token)
{
    return {};
}

} // namespace tallisk
