#include "Measurement/MeasurementRunner.h"

namespace tallisk {

void MeasurementRunner::name(const std::map<std::string, std::set<std::string>>&, Day,
                             std::stop_token)
{
}

} // namespace tallisk
