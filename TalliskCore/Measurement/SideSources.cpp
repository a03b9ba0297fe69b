#include "Measurement/MeasurementRunner.h"

namespace tallisk {

void MeasurementRunner::follow(SideOutcomes, Day, RunReport&) {}

} // namespace tallisk
