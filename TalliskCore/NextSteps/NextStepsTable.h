#pragma once

#include "NextSteps/NextStep.h"
#include "ReadModels/DataTable.h"
#include "Records/Day.h"

#include <vector>

namespace tallisk::DataTables {

// The steps as the copy and export commands hand them on, one row per step in the given order:
// app, store, countries, legend and title, evidence (read for `day`) and edit.
DataTable nextSteps(const std::vector<NextStep>& steps, Day day);

} // namespace tallisk::DataTables
