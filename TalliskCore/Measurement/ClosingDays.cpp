#include "Measurement/MeasurementRunner.h"

#include "Storage/TalliskDatabase.h"

namespace tallisk {

std::vector<Day> MeasurementRunner::missedDays(Day, const std::vector<TrackingRow>&) const
{
    return {};
}

void MeasurementRunner::closePastDays(Day, const std::vector<TrackingRow>&, std::int64_t) {}

void MeasurementRunner::writeDayResults(Day day, const std::vector<TrackingRow>&)
{
    // The day's finals are built from these; a failed read ends the run.
    static_cast<void>(m_db.observations(day));
}

} // namespace tallisk
